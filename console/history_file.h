#pragma once
// The console history kept across runs: a text file in the user's state
// folder, one history line per file line, oldest first. Reading is lenient:
// a missing or unreadable file is simply no history, and a line that the
// edit line could not have held (too long, or with a byte the font cannot
// draw) is skipped on its own.

#include <cstddef>
#include <string>

#include "console/console.h"

// History lines a console keeps (lines 1 to 31 of its input area).
constexpr int kHistoryLineCount = kConsoleLineCount - 1;
// Most bytes read from a history file; the rest of a longer file is
// ignored. A file the program wrote is at most 31 lines of 256 bytes.
constexpr size_t kHistoryFileMaxBytes = 64 * 1024;
// Name of the file inside the state folder.
extern const char kHistoryFileName[];

// The history lines of a file, most recent first (as the console keeps
// them): at most kHistoryLineCount entries, each 1 to 255 printable
// characters (32 to 126). Lines end at "\n"; a "\r" before it is dropped;
// empty lines and lines that break the rules are skipped. When the file has
// more valid lines, its last ones (the most recent) are kept.
struct HistoryLines {
    int count = 0;
    char lines[kHistoryLineCount][kConsoleLineSize] = {};
};
HistoryLines ParseHistory(const char* data, size_t size);

// The file text for the console's history: its non-empty history lines,
// oldest first, each ending in "\n".
std::string FormatHistory(const Console& source);

// Replaces the console's history by the lines read from `path` (never-used
// lines empty); the edit line stays. A file that cannot be read leaves the
// history empty; when it is there but is not a regular file (a FIFO, a
// folder, a device: never waited on) or cannot be read, *error (when not
// null) says why. No file at all is no error. Returns the number of lines
// read.
int ReadHistoryFile(const std::string& path, Console* target, std::string* error = nullptr);
// Writes the console's history to `path` through a temporary file renamed
// into place, so an interrupted write never leaves half a history. False
// with *error (when not null) holding the reason.
bool WriteHistoryFile(const std::string& path, const Console& source, std::string* error);

// The history file in UserStateFolder(); empty when there is no state
// folder.
std::string HistoryFilePath();
// Reads the history at start-up; silent when there is none, prints why when
// the file is there but cannot be read.
void LoadConsoleHistory(Console* target);
// Saves the history at exit, creating the state folder when needed; prints
// the reason to the console and to standard error when it cannot. A history
// that is still what LoadConsoleHistory read (or empty, before any load) is
// not written.
void SaveConsoleHistory(const Console& source);
