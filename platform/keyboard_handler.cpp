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
    droppedEvents = 0;
    std::memset(down, 0, sizeof(down));
    std::memset(prevDown, 0, sizeof(prevDown));
    std::memset(pendingChanges, 0, sizeof(pendingChanges));
    bindingCallback = nullptr;
    bindingFilter = nullptr;
    std::memset(bindings, 0, sizeof(bindings));
}

// At a full ring the event is dropped and counted; the oldest ones stay.
void KeyboardHandler::Queue(const KeyEvent& event) {
    const int next = (writeIndex + 1) % kQueueSize;
    if (next == readIndex % kQueueSize) {
        ++droppedEvents;
        return;
    }
    queue[writeIndex % kQueueSize] = event;
    writeIndex = next;
}

// Every flip of the down flag is one change to report. At the cap the count
// steps back instead, which drops a press-release pair but keeps the parity,
// so the reported state still ends where the key is.
void KeyboardHandler::NoteChange(int vk) {
    if (pendingChanges[vk] < kMaxPendingChanges) {
        ++pendingChanges[vk];
    } else {
        --pendingChanges[vk];
    }
}

void KeyboardHandler::OnKeyDown(int vk, int modifiers, int position) {
    if (!IsKeyCode(vk)) return;
    KeyEvent event = {};
    event.type = KeyEventType::KeyDown;
    event.modifiers = static_cast<uint8_t>(modifiers);
    event.code = static_cast<uint8_t>(vk);
    event.position = static_cast<uint8_t>(IsKeyCode(position) ? position : 0);
    Queue(event);
    if (down[vk] == 0) NoteChange(vk);
    down[vk] = 1;
}

void KeyboardHandler::OnKeyUp(int vk) {
    if (!IsKeyCode(vk)) return;
    if (down[vk] != 0) NoteChange(vk);
    down[vk] = 0;
}

void KeyboardHandler::OnText(uint32_t character, int modifiers) {
    if (character == 0) return;
    KeyEvent event = {};
    event.type = KeyEventType::Text;
    event.modifiers = static_cast<uint8_t>(modifiers);
    event.character = character;
    Queue(event);
}

void KeyboardHandler::Update() {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const bool before = prevDown[i] != 0;
        bool now = before;
        if (pendingChanges[i] > 0) {
            now = !before;
            --pendingChanges[i];
        }
        state[i] = static_cast<unsigned char>(KeyStateFrom(now, before));
        prevDown[i] = now ? 1 : 0;
        if (bindingCallback == nullptr || bindings[i][state[i]][0] == '\0') continue;
        if (bindingFilter != nullptr && bindingFilter(i)) continue;
        // The command may rebind this very slot while it runs: hand it a copy.
        char command[kBindingLength];
        std::memcpy(command, bindings[i][state[i]], sizeof(command));
        command[kBindingLength - 1] = '\0';
        bindingCallback(command);
    }
}

void KeyboardHandler::EndFrame() {
    readIndex = writeIndex;
    droppedEvents = 0;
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

void KeyboardHandler::SetBindingFilter(BindingFilter filter) {
    bindingFilter = filter;
}
