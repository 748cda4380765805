#include "platform/keyboard_handler.h"

#include <cstring>

KeyboardHandler* keyboard = nullptr;

namespace {

bool IsKeyCode(int vk) {
    return vk >= 0 && vk < kKeyCodeCount;
}

}  // namespace

KeyboardHandler::KeyboardHandler() {
    Clear();
}

void KeyboardHandler::Clear() {
    std::memset(state, 0, sizeof(state));
    std::memset(queue, 0, sizeof(queue));
    readIndex = 0;
    writeIndex = 0;
    std::memset(down, 0, sizeof(down));
    std::memset(prevDown, 0, sizeof(prevDown));
    bindingCallback = nullptr;
    std::memset(bindings, 0, sizeof(bindings));
}

// At a full ring the code lands in the one free slot, which readers never
// reach, and writeIndex stays: the event is dropped, the oldest ones stay.
void KeyboardHandler::OnKeyDown(int vk) {
    if (!IsKeyCode(vk)) return;
    queue[writeIndex] = vk;
    int next = (writeIndex + 1) % kQueueSize;
    if (next != readIndex) writeIndex = next;
    down[vk] = 1;
}

void KeyboardHandler::OnKeyUp(int vk) {
    if (!IsKeyCode(vk)) return;
    down[vk] = 0;
}

void KeyboardHandler::Update() {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        state[i] = static_cast<unsigned char>(KeyStateFrom(down[i] != 0, prevDown[i] != 0));
        if (bindingCallback == nullptr || bindings[i][state[i]][0] == '\0') continue;
        // The command may rebind this very slot while it runs: hand it a copy.
        char command[kBindingLength];
        std::memcpy(command, bindings[i][state[i]], sizeof(command));
        command[kBindingLength - 1] = '\0';
        bindingCallback(command);
    }
    std::memcpy(prevDown, down, sizeof(prevDown));
}

void KeyboardHandler::EndFrame() {
    readIndex = writeIndex;
}

void KeyboardHandler::SetBinding(char key, int state, const char* command) {
    int vk = KeyScanChar(key) & 0xFF;
    int slot = ((state % kKeyStateCount) + kKeyStateCount) % kKeyStateCount;
    char* text = bindings[vk][slot];
    size_t n = command == nullptr ? 0 : strnlen(command, kBindingLength - 1);
    if (n > 0) std::memcpy(text, command, n);
    text[n] = '\0';
}

void KeyboardHandler::SetBindingCallback(BindingCallback callback) {
    bindingCallback = callback;
}
