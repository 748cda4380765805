// The console's input step: the toggle key, the edit line with its history,
// and the keyboard snapshot that hides every key from the rest of the frame
// while the console is open.

#include <cstring>

#include "console/command.h"
#include "console/console.h"
#include "platform/key_codes.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"
#include "platform/timer.h"

namespace {

// The character whose key opens and closes the console.
constexpr char kToggleCharacter = '`';

// Printable characters the edit line can receive, in the order the key
// translation tries them.
constexpr int kFirstTypedCharacter = 32;
constexpr int kLastTypedCharacter = 127;

// Most characters the edit line holds; further ones are ignored.
constexpr int kEditLineMax = kConsoleLineSize - 1;

// The keyboard as it was when the open console hid it this frame.
KeyboardHandler keyboardSnapshot;
bool snapshotTaken = false;

bool ShiftHeld() {
    if (keyboard == nullptr) return false;
    return keyboard->state[kKeyShift] != KeyUp || keyboard->state[kKeyLeftShift] != KeyUp ||
           keyboard->state[kKeyRightShift] != KeyUp;
}

// The character typed by `key` with the current shift state, or 0 when the
// key types none of the printable characters.
char TypedCharacter(int key) {
    const int wanted = key + (ShiftHeld() ? kKeyShiftFlag : 0);
    for (int c = kFirstTypedCharacter; c <= kLastTypedCharacter; ++c) {
        if (KeyScanChar(static_cast<char>(c)) == wanted) return static_cast<char>(c);
    }
    return 0;
}

void ClearEditLine(Console* c) {
    std::memset(c->lines[0], 0, kConsoleLineSize);
    c->inputLength = 0;
}

void Append(Console* c, char character) {
    if (c->inputLength < 0 || c->inputLength >= kEditLineMax) return;
    c->lines[0][c->inputLength++] = character;
    c->lines[0][c->inputLength] = '\0';
}

// Makes history line `index` the edit line.
void Recall(Console* c, int index) {
    if (index != 0) std::memcpy(c->lines[0], c->lines[index], kConsoleLineSize);
    c->lines[0][kEditLineMax] = '\0';
    c->inputLength = static_cast<int32_t>(std::strlen(c->lines[0]));
}

// Pushes the edit line into the history, echoes it and runs it.
void Submit(Console* c) {
    std::memmove(c->lines[1], c->lines[0], sizeof c->lines - sizeof c->lines[0]);
    // The line runs from a copy: the command may print or touch the console.
    char line[kConsoleLineSize];
    std::memcpy(line, c->lines[0], kConsoleLineSize);
    line[kEditLineMax] = '\0';
    ClearEditLine(c);
    Printf("]%s\n", line);
    cmdExecLine(line);
}

}  // namespace

void Console::KeyPress(int key) {
    if (key == KeyScanChar(kToggleCharacter)) {
        open = !open;
        if (open) {
            ClearEditLine(this);
            dropType %= 4;
            dropStart = timer != nullptr ? timer->GetTime() : 0.0;
        }
        return;
    }
    if (!open) return;
    if (key != kKeyUpArrow && key != kKeyDownArrow) historyCursor = 0;

    if (key == kKeyEnter) {
        Submit(this);
    } else if (key == kKeySpace) {
        Append(this, ' ');
    } else if (key == kKeyBackspace) {
        if (inputLength > 0) lines[0][--inputLength] = '\0';
    } else if (key == kKeyUpArrow) {
        if (historyCursor < kConsoleLineCount - 1) ++historyCursor;
        Recall(this, historyCursor);
    } else if (key == kKeyDownArrow) {
        if (historyCursor > 0) --historyCursor;
        Recall(this, historyCursor);
    } else {
        const char typed = TypedCharacter(key);
        if (typed != 0) Append(this, typed);
    }
}

void Console::ProcessKeys() {
    snapshotTaken = false;
    if (keyboard == nullptr) return;
    const int size = KeyboardHandler::kQueueSize;
    for (int i = keyboard->readIndex % size; i != keyboard->writeIndex % size; i = (i + 1) % size) {
        KeyPress(keyboard->queue[i]);
    }
    if (open) {
        keyboardSnapshot = *keyboard;
        snapshotTaken = true;
        keyboard->Clear();
    }
}

void Console::RestoreKeys() {
    if (!snapshotTaken || keyboard == nullptr) return;
    *keyboard = keyboardSnapshot;
    snapshotTaken = false;
}
