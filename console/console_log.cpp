// The console log file and the "log" command.

#include "console/console_log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "console/console.h"
#include "support/output_path.h"
#include "support/regular_file.h"

ConsoleLog consoleLog;

namespace {

char logFileName[kLogFileNameSize] = "console.txt";

// Creates or empties the file at `path` and returns it open for appending,
// or null with *error saying why. A FIFO, a folder or a device there is
// refused at once, never waited on or emptied.
FILE* OpenEmptied(const char* path, std::string* error) {
    const int fd = OpenEmptiedRegularFile(path, error);
    if (fd < 0) return nullptr;
    FILE* opened = fdopen(fd, "a");
    if (opened == nullptr) {
        *error = std::strerror(errno);
        close(fd);
    }
    return opened;
}

void CopyPath(char* destination, const std::string& source) {
    const size_t length = std::min(source.size(), static_cast<size_t>(kLogPathSize - 1));
    std::memcpy(destination, source.data(), length);
    destination[length] = '\0';
}

}  // namespace

ConsoleLog::~ConsoleLog() {
    SetEnabled(false);
}

void ConsoleLog::Write(const char* text) {
    if (file == nullptr || text == nullptr) {
        return;
    }
    // Written through at once, so a reader (or a crash) sees every line.
    if (std::fputs(text, file) >= 0 && std::fflush(file) == 0) {
        return;
    }
    const int reason = errno;
    std::fclose(file);
    file = nullptr;
    enabled = false;
    // The file is closed first, so this message reaches only the console.
    PrintAndStandardError("log: writing " + std::string(path) +
                          " failed: " + std::strerror(reason) + "; logging is off\n");
}

void ConsoleLog::SetEnabled(bool on) {
    if (on) {
        if (console != nullptr) {
            Printf("Logging Enabling...\n");
        }
        enabled = true;
        if (file == nullptr) {
            // A file-size limit then makes the write fail, which is reported,
            // instead of killing the program.
            std::signal(SIGXFSZ, SIG_IGN);
            // A relative name goes where the user's files go (the working
            // folder the program started in, else the state folder).
            std::string error;
            const std::string target = OutputPath(logFileName, &error);
            FILE* opened = nullptr;
            if (!target.empty()) {
                opened = OpenEmptied(target.c_str(), &error);
            }
            if (opened == nullptr) {
                enabled = false;
                // Said on standard error too: nobody may look at the console.
                PrintAndStandardError("log: cannot open " +
                                      (target.empty() ? std::string(logFileName) : target) + ": " +
                                      error + "; logging stays off\n");
                return;
            }
            CopyPath(path, target);
            // Said before the file takes the output, so the file stays a
            // copy of what follows.
            if (console != nullptr) Printf("Logging to %s\n", path);
            file = opened;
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

void RunLog(int argc, const char* const* argv) {
    if (argc > 1) {
        consoleLogSetFileName(argv[1]);
        Printf("changing console filename to %s\n", consoleLogFileName());
    }
    consoleLog.SetEnabled(!consoleLog.Enabled());
}
