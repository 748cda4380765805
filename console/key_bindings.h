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

// Installs RunBind as the handler of the registered "bind" command.
void InstallBindCommand();
