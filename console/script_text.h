#pragma once
// Script files: text files of console lines, run by "exec" as if each line
// were typed and entered. This part only reads and checks a file and splits
// it into the lines to run; running them is exec's job.

#include <cstddef>
#include <string>
#include <vector>

#include "console/console.h"

// Largest script file, in bytes. A larger file is refused as a whole and
// nothing of it runs: a script is a page of settings, not data.
constexpr size_t kScriptMaxBytes = 64 * 1024;
// Longest line that runs, in characters: what the console's edit line holds.
// A longer line is refused with its line number instead of being cut.
constexpr size_t kScriptMaxLineLength = kConsoleLineSize - 1;

// One line of a script that is to run (blank and comment lines are left out).
struct ScriptLine {
    int number = 0;        // 1 for the file's first line
    std::string text;      // without its line break (and a '\r' before it)
    bool tooLong = false;  // longer than kScriptMaxLineLength; text is empty then
};

// Splits a script's bytes into the lines to run. Lines end at "\n"; a '\r'
// before it is dropped, so files written on Windows run the same. Lines that
// hold only spaces and tabs, and lines whose first other character starts
// "//", are left out. False, with *error set to a short reason and *lines
// empty, for text that must not run at all: more than kScriptMaxBytes bytes
// or a NUL byte anywhere.
bool SplitScriptText(const char* data, size_t size, std::vector<ScriptLine>* lines,
                     std::string* error);

// Reads the script at `path` and splits it as SplitScriptText does. False,
// with *error set to a short reason ("no such file", "it is a folder", ...)
// and *lines empty, when the file cannot be read or must not run. Only
// regular files are read, so a FIFO or a device never blocks or floods.
bool ReadScriptFile(const std::string& path, std::vector<ScriptLine>* lines, std::string* error);
