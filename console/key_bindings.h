#pragma once
// The "bind" command: attaches a command line to a key and one of its four
// states. The keyboard stores the bindings and runs them through the command
// interpreter at the start of every frame. "listbinds", "unbind" and
// "unbindall" list and remove them; bindings are listed as the "bind" lines
// that make them, so a listing (and a saved configuration) reads back
// through "bind" to the same bindings.

#include <string>
#include <vector>

// The key state named by the second character of a bind word: "0"/"U"/"u"
// up, "1"/"D"/"d" down (held), "2"/"P"/"p" pressed, "3"/"R"/"r" released;
// any other character, or none (the terminator), means pressed.
int BindStateFromChar(char state);

// The text a binding stores from what follows the key word on a "bind"
// line: without the spaces around it, then without one pair of double
// quotes around the whole, so 'bind x SurfObjCount 20' and
// 'bind x "SurfObjCount 20"' store the same text, and '"a"' with its quotes
// comes from '""a""'. Empty when nothing but spaces (or "") follows.
std::string BindingText(const std::string& rest);

// Runs "bind" with the words of its line: argv[1] is the key character
// followed by an optional state character, the rest of the line (see
// cmdRestOfLine and BindingText) the command line it runs; an empty one
// removes the binding. Fewer than three words print the usage line. A line
// longer than a binding holds (KeyboardHandler::kBindingLength - 1
// characters) is refused with a message and the key keeps its binding.
// Without a keyboard nothing is stored.
void RunBind(int argc, const char* const* argv);

// Whether the console takes key `code` for itself this frame, so that its
// bindings do not run: while the console is open (as it is when the key
// went down, following the toggles queued before it) every key that types a
// character, the editing and movement keys, Enter and Escape; the toggle
// key always. Function keys and the like keep their bindings.
bool ConsoleClaimsKey(int code);

// Installs RunBind as the handler of the registered "bind" command, and
// ConsoleClaimsKey as the keyboard's binding filter.
void InstallBindCommand();

// Listing and removing.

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
