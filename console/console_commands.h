#pragma once
// The console's own commands: "Console" shows and changes the grid size and
// the drop settings, "ConsoleFont" reloads the font image; and the one
// installer of every handler the console UI library gives the console's own
// cvars (InstallConsoleCommands).
//
// Kept apart from builtin_commands.h, the application's commands (window
// mode, CD, GL render state), and key_bindings.h: these two work on the
// Console object itself.

// Runs "Console" with the words of its line: with a setting word (width,
// height, droptime, droptype, idlevis, idledrop; any case) and a value the
// setting changes; an unknown word changes nothing. Width and height take 1
// to 4096, idledrop 0 to 4096, droptype 0 to 3 (whole numbers), droptime 0
// to 3600 seconds and idlevis 0, 1, false or true: any other word is refused
// with a message and the setting keeps its value.
// Always prints the six current settings, one per line. Nothing happens
// without a console.
void RunConsole(int argc, const char* const* argv);

// Runs "ConsoleFont" with the words of its line: loads argv[1] (mipmapped,
// format from the image, no border) and makes it the font. Nothing happens
// without a file word, a console or a font; a file that cannot be read keeps
// the font in use (the reader reports why, then "ConsoleFont: keeping the
// current font").
void RunConsoleFont(int argc, const char* const* argv);

// Installs the handlers of every command and change callback this library
// provides ("Console", "ConsoleFont", "bind" and the built-in commands) on
// the registered cvars. The application calls it before it creates the
// console; calling it again is harmless.
void InstallConsoleCommands();
