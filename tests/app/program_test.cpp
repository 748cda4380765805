// The real program, started in the data folder.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"

namespace {

// Generous bounds: a sanitizer build starts slowly.
constexpr double kStartSeconds = 30.0;
constexpr double kExitSeconds = 20.0;

const char kTitle[] = "Z_Uzovar3A";

class ProgramTest : public ::testing::Test {
  protected:
    // Starts the program on the current display and waits for its window.
    // Skips the test when there is no display.
    void StartOnDisplay() {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(program.Start(UZ_PROGRAM, UZ_DATA_DIR, {}));
        ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds))
            << "no window; standard error:\n"
            << program.ErrorOutput();
    }

    void ExpectCleanExit() {
        int code = -1;
        ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << "did not exit; standard error:\n"
                                                              << program.ErrorOutput();
        EXPECT_EQ(code, 0) << program.ErrorOutput();
    }

    XWindowProbe probe;
    ProgramRun program;
};

TEST_F(ProgramTest, DrawsFramesAndExitsOnSigterm) {
    StartOnDisplay();
    // The SurfObjs move every frame, so two looks at the window differ.
    int width = 0;
    int height = 0;
    std::vector<unsigned char> first = probe.Capture(&width, &height);
    std::vector<unsigned char> later;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        later = probe.Capture(&width, &height);
        if (!first.empty() && later != first) break;
    }
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, later) << "the window never changed";
    EXPECT_TRUE(program.Running());
    program.Signal(SIGTERM);
    ExpectCleanExit();
}

TEST_F(ProgramTest, ExitsOnTheWindowsCloseRequest) {
    StartOnDisplay();
    probe.RequestClose();
    ExpectCleanExit();
}

TEST(ProgramWithoutDisplay, ReportsTheDisplayAndExitsOne) {
    ProgramRun program;
    ASSERT_TRUE(
        program.Start(UZ_PROGRAM, UZ_DATA_DIR, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, 1);
    EXPECT_NE(program.ErrorOutput().find("Failed to create display object"), std::string::npos)
        << program.ErrorOutput();
}

}  // namespace
