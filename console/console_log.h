#pragma once
// The console log file: a plain copy of everything the console prints while
// logging is on. Off at start; the "log" command toggles it and can change
// the file name first. Switching on always empties the named file.
//
// Where it goes: a relative name (the default "console.txt") is written in
// the working folder when that folder is writable, else in the user's state
// folder (support/output_path.h); an absolute name as it is.
//
// Only a regular file is logged to: a FIFO would hold the program, in the
// open while it has no reader and in a write once its reader stops reading,
// and a device (a terminal) can hold a write as well.
//
// Every text is flushed to the system as it is written (about 2 us a line
// here), so a crash or SIGKILL loses nothing that was printed. A failure to
// open or to write is said on the console and on standard error, with the
// file and the system's reason, and logging is then off: the log never fails
// in silence.

#include <cstdio>

// Bytes of the log file name, terminating NUL included: a longer name is cut
// to its first 127 characters (a command word is never longer).
constexpr int kLogFileNameSize = 128;
// Bytes of the path the open log was found at, terminating NUL included
// (the state folder's path and the name); a longer path is cut in messages.
constexpr int kLogPathSize = 4096;

class ConsoleLog {
  public:
    constexpr ConsoleLog() : enabled(false), file(nullptr), path{} {}
    // Switches logging off (closes the file; prints only while a console
    // exists).
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // Writes `text` unchanged and flushes it when a file is open; nothing
    // otherwise. A failed write (disk full, file-size limit, device error)
    // closes the file, switches logging off and prints "log: writing <path>
    // failed: <reason>; logging is off" once. Called by the console's print
    // under its lock.
    void Write(const char* text);

    // On: prints "Logging Enabling..." (before the file opens, so not into
    // it), then empties the named file (a relative name in OutputPath's
    // folder) and keeps it open for appending, after printing "Logging to
    // <full path>" (so not into it). When it cannot be created or opened, or
    // is not a regular file (a FIFO, a folder, a device: refused at once,
    // never waited on), "log: cannot open <file>: <reason>; logging stays
    // off" follows and logging stays off. Off: closes the file, then prints
    // "Logging Disabled" (so not into it). Switching on while a file is open keeps
    // that file.
    void SetEnabled(bool on);

    bool Enabled() const { return enabled; }

  private:
    bool enabled;
    FILE* file;
    char path[kLogPathSize];  // where the open file is, for messages
};

// The one log.
extern ConsoleLog consoleLog;

// The file name the next switch-on opens; "console.txt" until renamed.
const char* consoleLogFileName();
// Sets that name, cut to 127 characters; null is ignored.
void consoleLogSetFileName(const char* name);

// Handler of "log": with a word after the name, renames the file first and
// prints "changing console filename to <name>" (which still reaches the
// open file when logging is on); then toggles logging.
void RunLog(int argc, const char* const* argv);
