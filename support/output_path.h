#pragma once
// Where the program writes the files a user asks for (the log, screenshots,
// exported meshes, saved settings given by a bare name): the working folder
// when it is writable, else the user's state folder (see user_folders.h).

#include <string>

// Makes `folder` the one OutputPath calls the working folder, in place of
// the current one: the program sets the folder it was started in, before it
// moves into its data folder, so the user's files land where the user
// started it. Empty: the current working folder again.
void SetOutputFolder(const std::string& folder);

// The full path for writing `name`. An absolute name is returned as it is.
// A relative name goes into the working folder when that folder is
// writable, else into the user's state folder, which is created when
// missing. Empty, with *error set (when not null), when neither folder can
// take it.
std::string OutputPath(const std::string& name, std::string* error);

// The full path of `name` as the current working folder sees it (for messages that
// name a file the program opened by a relative name).
std::string FullPath(const std::string& name);

// The process's current working folder as a full path; empty when the
// system cannot say (the folder was removed).
std::string CurrentFolder();
