#pragma once
// The script files run at start-up, after the defaults and before the
// command line's '+' lines: the user's config file, then "autoexec.cfg"
// from the data folder, each only when it is there. Running one prints
// "exec: ran <n> lines of <file>", so the console shows which ran.

#include <string>

// Name of the start-up script in the data folder.
extern const char kAutoexecFileName[];

// The path of `name` in the data folder the run chose (support/data_folder.h);
// `name` itself, relative to the working folder, before a choice.
std::string DataFilePath(const std::string& name);

// Runs the user's config file, then the data folder's autoexec.cfg, each when
// it exists. Missing files print nothing.
void RunStartupScripts();
