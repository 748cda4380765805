#pragma once
// Listing and removing key bindings: "listbinds", "unbind" and "unbindall".
// Bindings are listed as the "bind" lines that make them, so a listing (and
// a saved configuration) reads back through "bind" to the same bindings.

#include <string>
#include <vector>

class KeyboardHandler;

// The key character that "bind" turns into key code `code` on the current
// layout: a printable character when one types the key (unshifted preferred,
// so letters are lower case), else a control character that translates to
// it (Tab, Escape, Backspace; DEL for code 255, where characters no key
// types are kept). 0 when no character leads to the code.
char BindKeyCharacter(int code);

// The letter "bind" reads as `state`: U, D, P or R.
char BindStateLetter(int state);

// One "bind <key><state> <command>" line (without a line break) per
// non-empty binding of `keys`, in ascending key code and state order; a
// command holding a space or a double quote is written in double quotes
// ('bind xP "SurfObjCount 20"'), which "bind" takes off again. A binding
// that no key character reaches is written as a "//" comment, which exec
// skips.
std::vector<std::string> BindingLines(const KeyboardHandler& keys);

// "listbinds": prints BindingLines, one a line, or "no key bindings".
void RunListBinds(int argc, const char* const* argv);
// "unbind <key>[<state>]": removes the binding of that key in that state, or
// in every state when only the key is given. Says so when there was none.
void RunUnbind(int argc, const char* const* argv);
// "unbindall": removes every binding.
void RunUnbindAll(int argc, const char* const* argv);

// Registers the three commands (again, after the registry was emptied).
// Safe to call more than once.
void RegisterBindingCommands();
