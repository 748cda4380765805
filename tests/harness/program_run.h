#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// The real program started as a child process in the data folder, with its
// standard output and error captured to a file. The destructor kills it if
// it still runs, and so does the end of the test process.
class ProgramRun {
  public:
    // How to start the program beyond its binary and working folder.
    struct Options {
        std::vector<std::string> arguments;       // argv[1] onward
        std::vector<std::string> unsetVariables;  // removed from its environment
        // Set in its environment (after the removals), as name and value.
        std::vector<std::pair<std::string, std::string>> setVariables;
        // Standard output to a file of its own (StandardOutput) instead of
        // with standard error.
        bool separateStandardOutput = false;
        // Runs as this user and group when not -1 (the test must run as
        // root): root writes into read-only folders, another user does not.
        long userId = -1;
        long groupId = -1;
    };

    // Starts `binary` in `workingDir`; `unsetVariables` are removed from its
    // environment. False when the process could not be started.
    bool Start(const std::string& binary, const std::string& workingDir,
               const std::vector<std::string>& unsetVariables);
    bool StartWith(const std::string& binary, const std::string& workingDir,
                   const Options& options);
    ~ProgramRun();

    // Waits up to `seconds` for the exit; true with *exitCode set when the
    // program exited normally in time.
    bool WaitForExit(double seconds, int* exitCode);
    // Whether the program still runs.
    bool Running();
    // Sends a signal to the program.
    void Signal(int signalNumber);
    // The process id; -1 before Start.
    long Pid() const { return pid; }
    // Everything written to standard error so far, and to standard output
    // unless it was started with separateStandardOutput.
    std::string ErrorOutput() const;
    // What it wrote to standard output, when started with
    // separateStandardOutput; empty otherwise.
    std::string StandardOutput() const;

  private:
    pid_t pid = -1;
    bool exited = false;
    int status = 0;
    std::string errorFile;
    std::string outputFile;
};
