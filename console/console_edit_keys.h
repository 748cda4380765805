#pragma once
// What the open console does with its editing, scrolling and completion
// keys, and with pasted text. Plain typing, the toggle and the history keys
// stay with the console's input step (console_input.cpp), which hands every
// other key-down here.

class Console;

// Rows one PageUp or PageDown, or one notch of the mouse wheel, moves the
// scrollback.
constexpr int kScrollStepRows = 4;
// Lines of one paste that run as if entered; the rest of a longer paste is
// dropped with a message, so a stray paste cannot run a whole file.
constexpr int kMaxPastedLines = 64;

// Handles `key` (a key code) held with control and/or shift, when it is an
// editing, scrolling, completion or paste key: Left, Right, Home, End,
// Delete, Backspace, Ctrl+Left/Right (by word), Ctrl+U, Ctrl+K, Tab,
// PageUp, PageDown, Ctrl+Home, Ctrl+End, Ctrl+V and Shift+Insert. Returns
// false for any other key, which the caller then handles.
bool HandleConsoleEditKey(Console* target, int key, bool control, bool shift);

// Inserts the typed character `c` at the cursor. A full edit line takes
// nothing and says so, once until a character goes in again, so a held key
// does not fill the console with the message.
void TypeIntoEditLine(Console* target, char c);

// Inserts `text` at the cursor as if typed: characters the font cannot draw
// (outside 32 to 126) are dropped, and every line break enters the line so
// far, as Enter does; the text after the last line break stays in the edit
// line. At most kMaxPastedLines lines are entered.
void PasteIntoConsole(Console* target, const char* text);

// Completes the edit line at its cursor (see completion.h) and, when
// `listCandidates` is set, prints the candidates of several matches, one
// per line. The Tab key lists them once: a Tab right after another Tab
// lists nothing. A completed line longer than the edit line holds is cut,
// with the full edit line's message.
void CompleteConsoleLine(Console* target, bool listCandidates);

// Pushes the edit line into the history, echoes it ("]<line>") and runs it;
// the edit line is then empty and the view returns to the newest text.
void SubmitConsoleLine(Console* target);

// Whether `key` is a modifier (shift, control, alt, super), which changes
// nothing on its own.
bool IsModifierKey(int key);

// Gives "Console", "cdAudio", "ConsoleFont" and "log" their argument
// choices for completion. Calling it again is harmless.
void InstallConsoleArgumentChoices();
