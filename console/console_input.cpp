// The console's input step: the toggle key, the edit line with its history,
// and the keyboard snapshot that hides every key from the rest of the frame
// while the console is open. Characters come from the keyboard's text
// events; key-downs carry the editing and command keys.

#include <cstdint>
#include <cstring>

#include "console/command.h"
#include "console/console.h"
#include "console/console_edit_keys.h"
#include "console/edit_line.h"
#include "console/key_bindings.h"
#include "platform/key_codes.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/timer.h"

namespace {

// The physical key that opens and closes the console: the one left of 1,
// whatever the layout types on it and whatever modifiers are held.
constexpr int kTogglePosition = kKeyBackquote;

// Characters the edit line accepts: printable ASCII, the ones the console
// font draws. Everything else typed is dropped.
constexpr uint32_t kFirstTypedCharacter = 32;
constexpr uint32_t kLastTypedCharacter = 126;

// The keyboard as it was when the open console hid it this frame.
KeyboardHandler keyboardSnapshot;
bool snapshotTaken = false;

// Wheel units of one notch, as the mouse counts them.
constexpr int kWheelUnitsPerNotch = 120;

// Set by the toggle's key-down: the text that key types (a backquote, a
// caret, a tilde with shift...) follows it and must not reach the edit
// line. The next key-down ends it.
bool swallowToggleText = false;

bool IsToggle(const KeyEvent& event) {
    return event.type == KeyEventType::KeyDown && event.position == kTogglePosition;
}

bool ClosesConsole(const KeyEvent& event) {
    return event.type == KeyEventType::KeyDown && event.code == kKeyEscape;
}

// Keys the open console uses itself: everything that types a character,
// the editing and movement keys, Enter, Escape and the toggle. Function
// keys, modifiers and the like stay with their bindings.
bool IsConsoleKey(int code) {
    if (code >= kKey0 && code <= kKey9) return true;
    if (code >= kKeyA && code <= kKeyZ) return true;
    if (code >= kKeyPad0 && code <= kKeyPadDivide) return true;
    if (code >= kKeySemicolon && code <= kKeyBackquote) return true;
    if (code >= kKeyLeftBracket && code <= kKeyQuote) return true;
    if (code >= kKeySpace && code <= kKeyDownArrow) return true;  // space, paging, arrows
    switch (code) {
        case kKeyBackspace:
        case kKeyTab:
        case kKeyEnter:
        case kKeyEscape:
        case kKeyInsert:
        case kKeyDelete:
        case kKeyExtra102:
            return true;
        default:
            return false;
    }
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

void Console::Toggle() {
    open = !open;
    // The edit line is kept as it is: a line half typed when the console
    // closed (a slip onto the toggle, reaching for the tilde) is there at
    // the next opening.
    if (open) {
        ScrollToNewest();
        dropType %= 4;
        dropStart = timer != nullptr ? timer->GetTime() : 0.0;
    }
}

void Console::KeyPress(int key, int modifiers) {
    if (!open) return;
    if (key != kKeyUpArrow && key != kKeyDownArrow) historyCursor = 0;
    if (IsModifierKey(key)) return;

    const bool control = (modifiers & kModControl) != 0;
    const bool scrollKey = key == kKeyPageUp || key == kKeyPageDown ||
                           (control && (key == kKeyHome || key == kKeyEnd));
    // Anything but scrolling brings the newest text back into view.
    if (!scrollKey) ScrollToNewest();
    if (HandleConsoleEditKey(this, key, control, (modifiers & kModShift) != 0)) return;

    if (key == kKeyEnter) {
        SubmitConsoleLine(this);
    } else if (key == kKeyUpArrow) {
        if (historyCursor < kConsoleLineCount - 1) ++historyCursor;
        Recall(this, historyCursor);
    } else if (key == kKeyDownArrow) {
        if (historyCursor > 0) --historyCursor;
        Recall(this, historyCursor);
    }
}

void Console::TypeCharacter(uint32_t character) {
    if (!open) return;
    if (character < kFirstTypedCharacter || character > kLastTypedCharacter) return;
    historyCursor = 0;
    ScrollToNewest();
    TypeIntoEditLine(this, static_cast<char>(character));
}

void Console::HandleKeyEvent(const KeyEvent& event) {
    if (event.type == KeyEventType::Text) {
        if (!swallowToggleText) TypeCharacter(event.character);
        return;
    }
    if (event.type != KeyEventType::KeyDown) return;
    swallowToggleText = IsToggle(event);
    if (swallowToggleText) {
        Toggle();
    } else if (open && ClosesConsole(event)) {
        open = false;
    } else {
        KeyPress(event.code, event.modifiers);
    }
}

void Console::ProcessKeys() {
    snapshotTaken = false;
    if (keyboard == nullptr) return;
    if (keyboard->droppedEvents > 0) {
        Printf("KeyboardHandler: %d key events dropped this frame, the queue holds %d\n",
               keyboard->droppedEvents, KeyboardHandler::kQueueSize - 1);
    }
    keyboard->ForEachEvent([this](const KeyEvent& event) { HandleKeyEvent(event); });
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

// Bindings run in the keyboard's Update, before this frame's events reach
// the console, so whether the console is open when a key went down follows
// from the events queued before that key-down. A key that did not go down
// this frame (held, or released) goes by the console as it is.
bool ConsoleClaimsKey(int code) {
    if (console == nullptr) return false;
    if (code == kTogglePosition) return true;
    if (!IsConsoleKey(code)) return false;
    bool openAtKey = console->open;
    bool found = false;
    if (keyboard != nullptr) {
        keyboard->ForEachEvent([&](const KeyEvent& event) {
            if (found || event.type != KeyEventType::KeyDown) return;
            if (event.code == code) {
                found = true;
            } else if (IsToggle(event)) {
                openAtKey = !openAtKey;
            } else if (ClosesConsole(event)) {
                openAtKey = false;
            }
        });
    }
    return openAtKey;
}
