/*
 * Runs a child process with fork and execv and sends its output to temporary files, which can be
 * read back while it still runs. StartWith records the pid and the file names; Running collects
 * the exit status, and WaitForExit polls Running before decoding it. Once the child is reaped, its
 * pid may be given to another process, so `exited` keeps Signal and the destructor from using it.
 * Use one object per run, because a second start overwrites the pid and file names.
 */
#include "tests/harness/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

bool ProgramRun::Start(const std::string& binary, const std::string& workingDir,
                       const std::vector<std::string>& unsetVariables) {
    Options options;
    options.unsetVariables = unsetVariables;
    return StartWith(binary, workingDir, options);
}

bool ProgramRun::StartWith(const std::string& binary, const std::string& workingDir,
                           const Options& options) {
    // Built before the fork: the child only calls async-signal-safe functions.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& argument : options.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    char path[] = "/tmp/uzovar_stderr_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return false;
    // Recorded at once, so the destructor removes the file even if a later step fails.
    errorFile = path;
    int outFd = fd;
    if (options.separateStandardOutput) {
        char outPath[] = "/tmp/uzovar_stdout_XXXXXX";
        outFd = mkstemp(outPath);
        if (outFd < 0) {
            close(fd);
            return false;
        }
        outputFile = outPath;
    }
    pid = fork();
    if (pid < 0) {
        close(fd);
        if (outFd != fd) close(outFd);
        return false;
    }
    if (pid == 0) {
        // The group changes first, since setgid would be refused once setuid has given up root.
        // The parent's StartWith still returns true on failure here; only exit code 126 shows it.
        if (options.groupId != -1 && setgid(static_cast<gid_t>(options.groupId)) != 0) _exit(126);
        if (options.userId != -1 && setuid(static_cast<uid_t>(options.userId)) != 0) _exit(126);
        // The program ends with the test, and holds none of its output pipes.
        // (Set after the change of user, which clears it.)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const std::string& name : options.unsetVariables) unsetenv(name.c_str());
        for (const auto& [name, value] : options.setVariables) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        // Without separate output both descriptors share one file offset, so the two streams
        // append in write order instead of overwriting each other.
        dup2(outFd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        if (outFd != fd) close(outFd);
        if (chdir(workingDir.c_str()) != 0) _exit(127);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(fd);
    if (outFd != fd) close(outFd);
    return true;
}

ProgramRun::~ProgramRun() {
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (!errorFile.empty()) unlink(errorFile.c_str());
    if (!outputFile.empty()) unlink(outputFile.c_str());
}

bool ProgramRun::Running() {
    if (pid <= 0 || exited) return false;
    // With WNOHANG, waitpid returns 0 while the child runs. It yields the status only once, hence
    // the flag.
    if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
    return !exited;
}

bool ProgramRun::WaitForExit(double seconds, int* exitCode) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal, such as SIGKILL, gives false and leaves *exitCode untouched.
    if (!exited || !WIFEXITED(status)) return false;
    *exitCode = WEXITSTATUS(status);
    return true;
}

void ProgramRun::Signal(int signalNumber) {
    if (pid > 0 && !exited) kill(pid, signalNumber);
}

namespace {

std::string FileText(const std::string& path) {
    if (path.empty()) return std::string();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ProgramRun::ErrorOutput() const {
    return FileText(errorFile);
}

std::string ProgramRun::StandardOutput() const {
    return FileText(outputFile);
}
