#pragma once
// Kept settings: "saveConfig [FILE]" writes every setting whose value
// differs from its default and every key binding as console lines that
// "exec" reads back to the same state; "autoSaveConfig 1" saves to the
// user's config file at exit. Nothing is written unless one of them asks.

#include <cstdint>
#include <string>

// Variable behind "autoSaveConfig": 0 (the default) saves nothing at exit;
// any other value saves to UserConfigFile() at exit.
extern int32_t autoSaveConfig;

// Name of the user's config file inside the user's config folder.
extern const char kUserConfigFileName[];

// The user's config file: config.cfg in UserConfigFolder(). Empty when no
// user folder is known.
std::string UserConfigFile();

// The text saveConfig writes: a comment line, then "<name> <value>" for each
// registered variable whose ValueText differs from its DefaultText, in
// registration order (read-only variables, the statistics the program
// writes itself, are left out), then "unbindall" and one "bind" line per
// binding, so that running it also removes bindings made since.
std::string ConfigText();

// Writes ConfigText() to `path` as a whole (see WriteFileAtomically),
// creating the user's config folder first when `path` is the user's config
// file. False, with *error set, when it could not; the old file is then as
// it was.
bool SaveConfigFile(const std::string& path, std::string* error);

// Handler of "saveConfig": to argv[1] when given (a relative name goes where
// OutputPath puts it), else to UserConfigFile(). Prints the file written, or
// why nothing was.
void RunSaveConfig(int argc, const char* const* argv);

// Saves to UserConfigFile() when autoSaveConfig is non-zero; nothing
// otherwise. Called once at exit, while the cvars and bindings still exist.
// A failure is printed to the console and to standard error.
void SaveConfigAtExit();

// Registers "saveConfig" and "autoSaveConfig" (again, after the registry was
// emptied). Safe to call more than once.
void RegisterConfigCommands();
