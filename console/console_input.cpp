// The console's input step: the toggle key, the edit line with its history,
// and the keyboard snapshot that hides every key from the rest of the frame
// while the console is open.

#include <cstring>

#include "console/command.h"
#include "console/console.h"
#include "console/console_edit_keys.h"
#include "console/edit_line.h"
#include "platform/key_codes.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/timer.h"

namespace {

// The character whose key opens and closes the console.
constexpr char kToggleCharacter = '`';

// Printable characters the edit line can receive, in the order the key
// translation tries them.
constexpr int kFirstTypedCharacter = 32;
constexpr int kLastTypedCharacter = 127;

// The keyboard as it was when the open console hid it this frame.
KeyboardHandler keyboardSnapshot;
bool snapshotTaken = false;

bool Held(int a, int b, int c) {
    if (keyboard == nullptr) return false;
    return keyboard->state[a] != KeyUp || keyboard->state[b] != KeyUp ||
           keyboard->state[c] != KeyUp;
}

bool ShiftHeld() {
    return Held(kKeyShift, kKeyLeftShift, kKeyRightShift);
}

bool ControlHeld() {
    return Held(kKeyControl, kKeyLeftControl, kKeyRightControl);
}

// Wheel units of one notch, as the mouse counts them.
constexpr int kWheelUnitsPerNotch = 120;

// The character typed by `key` with the current shift state, or 0 when the
// key types none of the printable characters.
char TypedCharacter(int key) {
    const int wanted = key + (ShiftHeld() ? kKeyShiftFlag : 0);
    for (int c = kFirstTypedCharacter; c <= kLastTypedCharacter; ++c) {
        if (KeyScanChar(static_cast<char>(c)) == wanted) return static_cast<char>(c);
    }
    return 0;
}

EditLine EditLineOf(Console* c) {
    return EditLine(c->lines[0], &c->inputLength, &c->cursor);
}

// Makes history line `index` the edit line, cursor at its end.
void Recall(Console* c, int index) {
    if (index != 0) EditLineOf(c).Set(c->lines[index]);
    EditLineOf(c).End();
}

}  // namespace

void Console::KeyPress(int key) {
    if (key == KeyScanChar(kToggleCharacter)) {
        open = !open;
        if (open) {
            EditLineOf(this).Clear();
            ScrollToNewest();
            dropType %= 4;
            dropStart = timer != nullptr ? timer->GetTime() : 0.0;
        }
        return;
    }
    if (!open) return;
    if (key != kKeyUpArrow && key != kKeyDownArrow) historyCursor = 0;
    if (IsModifierKey(key)) return;

    const bool control = ControlHeld();
    const bool scrollKey = key == kKeyPageUp || key == kKeyPageDown ||
                           (control && (key == kKeyHome || key == kKeyEnd));
    // Anything but scrolling brings the newest text back into view.
    if (!scrollKey) ScrollToNewest();
    if (HandleConsoleEditKey(this, key, control, ShiftHeld())) return;

    if (key == kKeyEnter) {
        SubmitConsoleLine(this);
    } else if (key == kKeySpace) {
        EditLineOf(this).Insert(' ');
    } else if (key == kKeyUpArrow) {
        if (historyCursor < kConsoleLineCount - 1) ++historyCursor;
        Recall(this, historyCursor);
    } else if (key == kKeyDownArrow) {
        if (historyCursor > 0) --historyCursor;
        Recall(this, historyCursor);
    } else if (!control) {
        const char typed = TypedCharacter(key);
        if (typed != 0) EditLineOf(this).Insert(typed);
    }
}

void Console::ProcessKeys() {
    snapshotTaken = false;
    if (keyboard == nullptr) return;
    const int size = KeyboardHandler::kQueueSize;
    for (int i = keyboard->readIndex % size; i != keyboard->writeIndex % size; i = (i + 1) % size) {
        KeyPress(keyboard->queue[i]);
    }
    if (open && mouse != nullptr && mouse->wheel != 0) {
        // Away from the user (positive) shows older text.
        ScrollBy(mouse->wheel * kScrollStepRows / kWheelUnitsPerNotch);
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
