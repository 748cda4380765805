/*
 * Turns key-downs, typed characters and pasted text into changes of the console's edit line, its
 * history and its scrolled view. The edit line lives in the console itself, as `lines[0]` with
 * `inputLength` and `cursor`; the functions here wrap those in a short-lived `EditLine`. A paste
 * goes through the same typing and submitting functions as the keyboard, so both follow the same
 * limits. One flag, the previous key's, outlives a call and decides whether Tab lists candidates.
 */
#include "console/console_edit_keys.h"

#include <cstring>
#include <string>

#include "console/command.h"
#include "console/completion.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "platform/clipboard.h"
#include "platform/key_codes.h"

namespace {

// Whether the previous key (modifiers aside) was Tab: a Tab right after
// another lists no candidates again.
bool previousKeyWasTab = false;

EditLine EditLineOf(Console* c) {
    return EditLine(c->lines[0], &c->inputLength, &c->cursor);
}

ArgumentChoices FontChoices(const std::string& partial) {
    return FileChoices(partial, {".bmp", ".tga"});
}
ArgumentChoices LogChoices(const std::string& partial) {
    return FileChoices(partial, {});
}

bool DrawableCharacter(unsigned char c) {
    return c >= 32 && c <= 126;
}

void PrintEditLineFull() {
    Printf("the edit line is full: it holds %d characters, the rest was not typed\n",
           kEditLineCapacity - 1);
}

void Paste(Console* c) {
    const std::string text = ClipboardText();
    PasteIntoConsole(c, text.c_str());
}

}  // namespace

// `KeyPress` drops these keys before it returns the view to the newest text, so pressing Control
// on the way to Ctrl+Home does not move a scrolled-back view.
bool IsModifierKey(int key) {
    switch (key) {
        case kKeyShift:
        case kKeyControl:
        case kKeyAlt:
        case kKeyLeftShift:
        case kKeyRightShift:
        case kKeyLeftControl:
        case kKeyRightControl:
        case kKeyLeftAlt:
        case kKeyRightAlt:
        case kKeyLeftSuper:
        case kKeyRightSuper:
        case kKeyCapsLock:
            return true;
        default:
            return false;
    }
}

void SubmitConsoleLine(Console* c) {
    // The ranges overlap, hence memmove: each line moves one place older, the oldest falls out,
    // and `lines[0]` keeps its text for the copy below.
    std::memmove(c->lines[1], c->lines[0], sizeof c->lines - sizeof c->lines[0]);
    // The line runs from a copy: the command may print or touch the console.
    char line[kConsoleLineSize];
    std::memcpy(line, c->lines[0], kConsoleLineSize);
    line[kConsoleLineSize - 1] = '\0';
    // Cleared before the command runs, so whatever the command puts into the edit line is not
    // wiped afterwards.
    EditLineOf(c).Clear();
    c->ScrollToNewest();
    Printf("]%s\n", line);
    cmdExecLine(line);
}

void TypeIntoEditLine(Console* c, char character) {
    if (EditLineOf(c).Insert(character)) {
        c->editLineFullShown = false;
        return;
    }
    if (c->editLineFullShown) return;
    c->editLineFullShown = true;
    PrintEditLineFull();
}

void PasteIntoConsole(Console* c, const char* text) {
    int entered = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char character = static_cast<unsigned char>(*p);
        if (character == '\n') {
            // Checked only at a line break: 64 breaks and a tail print no message, while a 65th
            // break stops the paste with that line unrun in the edit line.
            if (entered == kMaxPastedLines) {
                Printf("paste: only the first %d lines were entered\n", kMaxPastedLines);
                return;
            }
            SubmitConsoleLine(c);
            ++entered;
        } else if (DrawableCharacter(character)) {
            // A carriage return fails the test above, so "\r\n" enters a line once.
            TypeIntoEditLine(c, static_cast<char>(character));
        }
    }
}

void CompleteConsoleLine(Console* c, bool listCandidates) {
    EditLine line = EditLineOf(c);
    const Completion done = CompleteLine(line.Text(), line.Cursor());
    line.Set(done.line.c_str());
    if (done.line.size() >= static_cast<size_t>(kEditLineCapacity)) PrintEditLineFull();
    // A completion cut at the line's capacity keeps the cursor inside it.
    c->cursor = done.cursor < c->inputLength ? done.cursor : c->inputLength;
    if (!listCandidates) return;
    for (const std::string& candidate : done.candidates) Printf("  %s\n", candidate.c_str());
}

bool HandleConsoleEditKey(Console* c, int key, bool control, bool shift) {
    // Read before the next line overwrites the flag: of three Tabs in a row, only the first lists.
    const bool repeatedTab = previousKeyWasTab && key == kKeyTab;
    previousKeyWasTab = key == kKeyTab;
    EditLine line = EditLineOf(c);
    const int pageRows = kScrollStepRows;
    if (control) {
        // Letter keys have their capital's code.
        switch (key) {
            case kKeyLeft: line.WordLeft(); return true;
            case kKeyRight: line.WordRight(); return true;
            case kKeyHome: c->ScrollToOldest(); return true;
            case kKeyEnd: c->ScrollToNewest(); return true;
            case 'U': line.ClearBeforeCursor(); return true;
            case 'K': line.ClearAfterCursor(); return true;
            case 'V': Paste(c); return true;
            // Other control combinations fall through to the plain keys, so Ctrl+Delete acts as
            // Delete.
            default: break;
        }
    }
    if (shift && key == kKeyInsert) {
        Paste(c);
        return true;
    }
    switch (key) {
        case kKeyLeft: line.Left(); return true;
        case kKeyRight: line.Right(); return true;
        case kKeyHome: line.Home(); return true;
        case kKeyEnd: line.End(); return true;
        case kKeyDelete: line.Delete(); return true;
        case kKeyBackspace: line.Backspace(); return true;
        case kKeyTab: CompleteConsoleLine(c, !repeatedTab); return true;
        case kKeyPageUp: c->ScrollBy(pageRows); return true;
        case kKeyPageDown: c->ScrollBy(-pageRows); return true;
        default: return false;
    }
}

void InstallConsoleArgumentChoices() {
    SetArgumentChoices("ConsoleFont", FontChoices);
    SetArgumentChoices("log", LogChoices);
}
