// The console log file and the "log" command.

#include "console/console_log.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "support/output_path.h"

ConsoleLog consoleLog;

namespace {

char logFileName[kLogFileNameSize] = "console.txt";

// Creates or empties the named file and returns it open for appending, or
// null when either step fails.
FILE* OpenEmptied(const char* name) {
    FILE* created = std::fopen(name, "w");
    if (created == nullptr) {
        return nullptr;
    }
    std::fclose(created);
    return std::fopen(name, "a");
}

}  // namespace

ConsoleLog::~ConsoleLog() {
    SetEnabled(false);
}

void ConsoleLog::Write(const char* text) {
    if (file != nullptr && text != nullptr) {
        std::fputs(text, file);
        // Written through at once, so a reader (or a crash) sees every line.
        std::fflush(file);
    }
}

void ConsoleLog::SetEnabled(bool on) {
    if (on) {
        if (console != nullptr) {
            Printf("Logging Enabling...\n");
        }
        enabled = true;
        if (file == nullptr) {
            // A relative name goes where the user's files go (the working
            // folder the program started in, else the state folder).
            const std::string path = OutputPath(logFileName, nullptr);
            FILE* opened = path.empty() ? nullptr : OpenEmptied(path.c_str());
            // Said before the file takes the output, so the file stays a
            // copy of what follows.
            if (opened != nullptr && console != nullptr) Printf("Logging to %s\n", path.c_str());
            file = opened;
        }
        if (file == nullptr) {
            enabled = false;
        }
        return;
    }
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    enabled = false;
    if (console != nullptr) {
        Printf("Logging Disabled\n");
    }
}

const char* consoleLogFileName() {
    return logFileName;
}

void consoleLogSetFileName(const char* name) {
    if (name == nullptr) {
        return;
    }
    const size_t length = strnlen(name, kLogFileNameSize - 1);
    std::memcpy(logFileName, name, length);
    logFileName[length] = '\0';
}

void LogCommand(int argc, const char* const* argv) {
    if (argc > 1) {
        consoleLogSetFileName(argv[1]);
        Printf("changing console filename to %s\n", consoleLogFileName());
    }
    consoleLog.SetEnabled(!consoleLog.Enabled());
}
