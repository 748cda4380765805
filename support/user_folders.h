#pragma once
// The per-user folders of the XDG base-directory rules, each with a
// subfolder named after the program. Only absolute values of the variables
// count (the rules say a relative one is to be ignored); without them the
// folders fall back to $HOME. Nothing here creates a folder: call
// MakeFolders before writing into one.

#include <string>

// Name of the program's subfolder in every user folder.
extern const char kProgramFolderName[];

// $XDG_STATE_HOME/uzovar, else $HOME/.local/state/uzovar: history, logs and
// other files the program keeps for itself. Empty when neither variable
// gives an absolute folder.
std::string UserStateFolder();

// $XDG_CONFIG_HOME/uzovar, else $HOME/.config/uzovar: settings the user
// keeps. Empty when neither variable gives an absolute folder.
std::string UserConfigFolder();

// Creates `path` and any missing parent folders (mode 0700 for the new
// ones, as the rules ask). True when the folder exists afterwards; on
// failure *error (when not null) holds the system's reason.
bool MakeFolders(const std::string& path, std::string* error);
