#pragma once
// The console log file: a plain copy of everything the console prints while
// logging is on. Off at start; the "log" command toggles it and can change
// the file name first. Switching on always empties the named file. Text
// reaches the disk when the stream's buffer fills and when the file closes.

#include <cstdio>

// Bytes of the log file name, terminating NUL included: a longer name is cut
// to its first 127 characters (a command word is never longer).
constexpr int kLogFileNameSize = 128;

class ConsoleLog {
  public:
    constexpr ConsoleLog() : enabled(false), file(nullptr) {}
    // Switches logging off (closes the file; prints only while a console
    // exists).
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // Writes `text` unchanged when a file is open; nothing otherwise. Write
    // errors are ignored. Called by the console's print under its lock.
    void Write(const char* text);

    // On: prints "Logging Enabling..." (before the file opens, so not into
    // it), then empties the named file (a relative name in OutputPath's
    // folder) and keeps it open for appending, after printing "Logging to
    // <full path>" (so not into it); if it cannot be created or reopened, logging stays off
    // without another message. Off: closes the file, then prints "Logging Disabled" (so not
    // into it). Switching on while a file is open keeps that file.
    void SetEnabled(bool on);

    bool Enabled() const { return enabled; }

  private:
    bool enabled;
    FILE* file;
};

// The one log.
extern ConsoleLog consoleLog;

// The file name the next switch-on opens; "console.txt" (relative to the
// working directory) until renamed.
const char* consoleLogFileName();
// Sets that name, cut to 127 characters; null is ignored.
void consoleLogSetFileName(const char* name);

// Handler of "log": with a word after the name, renames the file first and
// prints "changing console filename to <name>" (which still reaches the
// open file when logging is on); then toggles logging.
void LogCommand(int argc, const char* const* argv);
