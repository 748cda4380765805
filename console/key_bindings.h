#pragma once
// The "bind" command: attaches a command line to a key and one of its four
// states. The keyboard stores the bindings and runs them through the command
// interpreter at the start of every frame.

#include <string>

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
