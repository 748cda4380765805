// A console for tests that read back what the code printed: while it exists
// it is the process-wide console that Printf writes to.
#pragma once

#include <cstring>
#include <string>

#include "console/command.h"
#include "console/console.h"

class ConsoleCapture {
  public:
    ConsoleCapture() { console = &console_; }
    ~ConsoleCapture() { console = nullptr; }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything printed since the capture began or was last cleared.
    std::string Text() const { return console_.text; }
    void Clear() { std::memset(console_.text, 0, sizeof console_.text); }
    // Runs one command line and returns what it printed.
    std::string Run(const char* line) {
        Clear();
        cmdExecLine(line);
        return Text();
    }

  private:
    Console console_;
};
