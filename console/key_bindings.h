#pragma once
// The "bind" command: attaches a one-word command line to a key and one of
// its four states. The keyboard stores the bindings and runs them through the
// command interpreter at the start of every frame.

// The key state named by the second character of a bind word: "0"/"U"/"u"
// up, "1"/"D"/"d" down (held), "2"/"P"/"p" pressed, "3"/"R"/"r" released;
// any other character, or none (the terminator), means pressed.
int BindStateFromChar(char state);

// Runs "bind" with the words of its line: argv[1] is the key character
// followed by an optional state character, argv[2] the command (words after
// it are ignored; an empty one removes the binding). Fewer than three words
// print the usage line. Without a keyboard nothing is stored.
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
