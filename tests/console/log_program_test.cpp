// The log file of the real program when the system refuses it: a folder it
// cannot create files in, a full file system, a file-size limit, something
// not a regular file in its place; and a killed program keeps every line it
// logged.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/program_run.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/x_window.h"
#include "tests/harness/file_text.h"

namespace {

namespace fs = std::filesystem;

// Generous bounds: a sanitizer build on a loaded machine starts slowly.
constexpr double kRunSeconds = 60.0;

class LogProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        fs::create_directories(work);
    }

    // Runs the program in the work folder with `arguments` (through
    // `shellPrefix`, a /bin/sh command line run before it, when given) and
    // waits for its exit; returns the exit code.
    int RunToExit(const std::vector<std::string>& arguments, const std::string& shellPrefix = "") {
        return RunToExit(program, arguments, shellPrefix);
    }
    int RunToExit(ProgramRun& run, const std::vector<std::string>& arguments,
                  const std::string& shellPrefix = "") {
        Start(run, arguments, shellPrefix);
        int code = -1;
        EXPECT_TRUE(run.WaitForExit(kRunSeconds, &code)) << run.ErrorOutput();
        return code;
    }

    void Start(ProgramRun& run, const std::vector<std::string>& arguments,
               const std::string& shellPrefix = "") {
        ProgramRun::Options options;
        options.setVariables = {{"XDG_STATE_HOME", folder.Path("state")},
                                {"XDG_CONFIG_HOME", folder.Path("config")}};
        if (shellPrefix.empty()) {
            options.arguments = arguments;
            ASSERT_TRUE(run.StartWith(UZ_PROGRAM, work, options));
            return;
        }
        options.arguments = {"-c", shellPrefix + " && exec \"$0\" \"$@\"", UZ_PROGRAM};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(run.StartWith("/bin/sh", work, options));
    }

    TestFolder folder;
    const std::string work = folder.Path("work");
    XWindowProbe probe;
    ProgramRun program;
};

TEST_F(LogProgramTest, AFileThatCannotBeCreatedIsNamedWithTheReasonAndLoggingStaysOff) {
    const std::string locked = folder.Path("locked");
    fs::create_directories(locked);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    // The superuser writes into any folder whatever its mode; a folder of
    // the kernel's takes no new files from anyone.
    const std::string target =
        access(locked.c_str(), W_OK) == 0 ? "/sys/uzovar_console.txt" : locked + "/console.txt";
    EXPECT_EQ(RunToExit({"+log", target, "+SurfObjCount", "5", "+quit"}), 0);
    EXPECT_NE(program.ErrorOutput().find("log: cannot open " + target +
                                         ": Permission denied; logging stays off\n"),
              std::string::npos)
        << program.ErrorOutput();
    EXPECT_FALSE(fs::exists(target));
    chmod(locked.c_str(), 0755);
}

TEST_F(LogProgramTest, AFullFileSystemIsSaidOnceAndLoggingSwitchesOff) {
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, work);
    small.FillUp();
    EXPECT_EQ(RunToExit({"+log", "+SurfObjCount", "5", "+listcmds", "+quit"}), 0);
    const std::string expected = "log: writing " + work +
                                 "/console.txt failed: No space left on device; logging is off\n";
    const std::string errors = program.ErrorOutput();
    ASSERT_NE(errors.find(expected), std::string::npos) << errors;
    EXPECT_EQ(errors.find(expected), errors.rfind(expected)) << "said more than once";
}

// Before, a FIFO nobody read held the program in the log's open for ever.
TEST_F(LogProgramTest, WhatStandsInPlaceOfTheLogDoesNotHoldTheProgram) {
    const std::string log = work + "/console.txt";
    for (const OddFileCase& odd : OddFiles()) {
        ASSERT_TRUE(PutOddFile(odd.kind, log)) << odd.name;
        ProgramRun run;
        EXPECT_EQ(RunToExit(run, {"+log", "+quit"}), 0) << odd.name;
        EXPECT_NE(run.ErrorOutput().find("log: cannot open " + log + ": " + odd.reason +
                                         "; logging stays off\n"),
                  std::string::npos)
            << odd.name << "\n"
            << run.ErrorOutput();
        EXPECT_FALSE(fs::is_regular_file(log)) << odd.name << ": replaced";
    }
}

TEST_F(LogProgramTest, AFileSizeLimitIsSaidOnceAndWhatFitsStays) {
    // 'ulimit -f 1' allows 512 bytes (dash counts 512-byte blocks); with
    // SIGXFSZ ignored a write past it fails instead of killing the program.
    EXPECT_EQ(RunToExit({"+log", "+SurfObjCount", "5", "+listcmds", "+help", "+quit"},
                        "ulimit -f 1 && trap '' XFSZ"),
              0);
    const std::string errors = program.ErrorOutput();
    const std::string expected =
        "log: writing " + work + "/console.txt failed: File too large; logging is off\n";
    ASSERT_NE(errors.find(expected), std::string::npos) << errors;
    EXPECT_EQ(errors.find(expected), errors.rfind(expected));
    const std::string logged = FileText(work + "/console.txt");
    EXPECT_LE(logged.size(), 512u);
    EXPECT_EQ(logged.rfind("SurfObjCount := 5\n", 0), 0u) << logged;
}

TEST_F(LogProgramTest, AKilledProgramKeepsEveryLineItLogged) {
    Start(program, {"+log", "+SurfObjCount", "5", "+help", "SurfObjCount"});
    const std::string log = work + "/console.txt";
    const std::string last = "  range:   0 to 100\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRunSeconds);
    // Waits for the program's own progress: the last line the start-up logs.
    while (FileText(log).find(last) == std::string::npos) {
        ASSERT_TRUE(program.Running()) << program.ErrorOutput();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << FileText(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    program.Signal(SIGKILL);
    int code = 0;
    EXPECT_FALSE(program.WaitForExit(kRunSeconds, &code));  // killed, not exited
    const std::string logged = FileText(log);
    EXPECT_EQ(logged.rfind("SurfObjCount := 5\nSurfObjCount - number of SurfObjs", 0), 0u)
        << logged;
    EXPECT_NE(logged.find(last), std::string::npos);
}

}  // namespace
