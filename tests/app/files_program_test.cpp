// The real program and the files it keeps: what stands in place of the
// history does not hold start-up, and a config that cannot be saved at exit
// is reported on standard error, which the user still sees once the window
// is gone. Every run works in a copy of the data folder, with the user's
// folders in the test's own.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/harness/file_text.h"
#include "tests/harness/program_run.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/x_window.h"

namespace {

namespace fs = std::filesystem;

// Generous bounds: a sanitizer build on a loaded machine starts slowly.
constexpr double kRunSeconds = 60.0;

class FilesProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        fs::copy(UZ_DATA_DIR, dataFolder, fs::copy_options::recursive);
        fs::create_directories(configFolder);
        fs::create_directories(stateFolder);
    }

    // Runs the program with `arguments` to its exit; true when it exited in
    // time, with *code set.
    bool RunToExit(ProgramRun& program, const std::vector<std::string>& arguments, int* code) {
        ProgramRun::Options options;
        options.arguments = arguments;
        options.separateStandardOutput = true;
        options.setVariables = {{"XDG_CONFIG_HOME", folder.Path("config")},
                                {"XDG_STATE_HOME", folder.Path("state")},
                                {"HOME", folder.Path("home")}};
        if (!program.StartWith(UZ_PROGRAM, dataFolder, options)) return false;
        return program.WaitForExit(kRunSeconds, code);
    }

    TestFolder folder;
    const std::string dataFolder = folder.Path("data");
    const std::string configFolder = folder.Path("config") + "/uzovar";
    const std::string configFile = configFolder + "/config.cfg";
    const std::string stateFolder = folder.Path("state") + "/uzovar";
    XWindowProbe probe;
};

// Before, a FIFO there held the program in open() before its first frame.
TEST_F(FilesProgramTest, WhatStandsInPlaceOfTheHistoryDoesNotHoldStartUp) {
    const std::string history = stateFolder + "/history.txt";
    for (const OddFileCase& odd : OddFiles()) {
        ASSERT_TRUE(PutOddFile(odd.kind, history)) << odd.name;
        ProgramRun program;
        int code = -1;
        EXPECT_TRUE(RunToExit(program, {"+quit"}, &code)) << odd.name << "\n"
                                                          << program.ErrorOutput();
        EXPECT_EQ(code, 0) << odd.name;
        EXPECT_FALSE(fs::is_regular_file(history)) << odd.name << ": replaced";
    }
}

TEST_F(FilesProgramTest, AConfigNotSavedAtExitIsReportedOnStandardError) {
    ProgramRun program;
    int code = -1;
    // A folder where the config file should be.
    fs::create_directories(configFile);
    ASSERT_TRUE(RunToExit(program, {"+autoSaveConfig", "1", "+quit"}, &code))
        << program.ErrorOutput();
    EXPECT_EQ(code, 0);
    EXPECT_NE(program.ErrorOutput().find("saveConfig: " + configFile + " not saved: cannot replace " +
                                         configFile + ": Is a directory; nothing there changed\n"),
              std::string::npos)
        << program.ErrorOutput();
}

TEST_F(FilesProgramTest, AConfigOnAFullFileSystemIsKeptAndReportedOnStandardError) {
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, configFolder);
    std::ofstream(configFile) << "// kept\n";
    small.FillUp();
    ProgramRun program;
    int code = -1;
    ASSERT_TRUE(RunToExit(program, {"+autoSaveConfig", "1", "+SurfObjCount", "9", "+quit"}, &code))
        << program.ErrorOutput();
    EXPECT_EQ(code, 0);
    const std::string temporary = configFile + "." + std::to_string(program.Pid()) + ".tmp";
    EXPECT_NE(program.ErrorOutput().find("saveConfig: " + configFile + " not saved: cannot write " +
                                         temporary +
                                         ": No space left on device; nothing there changed\n"),
              std::string::npos)
        << program.ErrorOutput();
    EXPECT_EQ(FileText(configFile), "// kept\n");
    EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
