// Mode changes in the real program on a private X server, with and without
// a window manager: what the program reports, the X window's real geometry
// and the GL viewport must agree, through setMode, Alt+Enter (back to the
// window) and F11 (desktop full screen).

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/private_screen.h"
#include "tests/app/viewing_support.h"
#include "tests/harness/program_run.h"
#include "tests/harness/typist.h"
#include "tests/harness/x_window.h"

namespace {

// Further log lines with this start are the tests' sign that frames are going by.
const char kFrameLine[] = "CamPos := ";
const char kInfoLine[] = "Display: window ";
const char kMismatchLine[] = "Display: the window is ";

// The private screen's size.
constexpr int kScreenWidth = 1280;
// The same size as the +setMode request, so setMode and F11 must both end at 1280x1024 when a
// window manager is there.
constexpr int kScreenHeight = 1024;

// The three sizes read from one displayInfo line, width at index 0 and height at index 1.
struct Sizes {
    int window[2] = {0, 0};
    int drawable[2] = {0, 0};
    int viewport[2] = {0, 0};
};

// The parameter says whether the private screen has a window manager. Each test gets a freshly
// started program, is driven by key events and judged by the console log and the X window's
// geometry.
class DisplayModeProgramTest : public testing::TestWithParam<bool> {
  protected:
    bool WithWindowManager() const { return GetParam(); }

    void SetUp() override {
        screen = std::make_unique<PrivateScreen>(WithWindowManager());
        if (!screen->Started()) GTEST_SKIP() << "no Xvfb or openbox to run a private screen on";
        probe = std::make_unique<XWindowProbe>();
        ASSERT_TRUE(probe->Connected());
        ProgramRun::Options options;
        options.setVariables = {{"DISPLAY", screen->Name()}};
        // Binding displayInfo to m lets a test ask for the sizes again later. The +displayInfo
        // here already logs one such line, so later checks count from what is there.
        options.arguments = {"+log", "+bind xU CamPos", "+bind m displayInfo",
                             "+setMode 1280 1024 24", "+displayInfo"};
        ASSERT_TRUE(program.StartWith(UZ_PROGRAM, folder.Path(), options));
        ASSERT_TRUE(probe->WaitForWindow(kTitle, program.Pid(), kStartSeconds))
            << program.ErrorOutput();
        // The window can exist before the program has settled, so frames are awaited as well.
        ASSERT_TRUE(log.WaitForCount(kFrameLine, kSettleFrames, kStartSeconds))
            << program.ErrorOutput();
    }

    void TearDown() override {
        // TearDown also runs after a skip or a failed start, when there is no program to close and
        // probe may still be null.
        if (program.Pid() < 0) return;
        probe->RequestClose();
        // Starts at -1 so that a run that never reports an exit code cannot pass as 0.
        int code = -1;
        EXPECT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
        EXPECT_EQ(code, 0);
    }

    void Frames() {
        ASSERT_TRUE(log.WaitForMore(kFrameLine, kSettleFrames, kWaitSeconds))
            << program.ErrorOutput();
    }

    // Presses and releases one key, with a modifier held around it unless modifier is 0. Frames
    // pass between press and release so that the program can see the key down. A timeout in Frames
    // returns only from Frames, so the releases are still sent.
    void Keys(unsigned long modifier, unsigned long key) {
        ASSERT_TRUE(probe->Focus());
        if (modifier != 0) probe->Key(modifier, true);
        probe->Key(key, true);
        Frames();
        probe->Key(key, false);
        if (modifier != 0) probe->Key(modifier, false);
        Frames();
    }

    // Asks for displayInfo and checks that its sizes, the X window's
    // geometry and the viewport agree; returns the X window's size.
    void ExpectAgreement(const char* step, int* width, int* height) {
        // Counted before the key press, so that an older line is not taken for the answer.
        const size_t before = log.LinesStarting(kInfoLine).size();
        Keys(0, XK_m);
        ASSERT_TRUE(log.WaitForCount(kInfoLine, before + 1, kWaitSeconds)) << step;
        Sizes s;
        const std::string line = log.Last(kInfoLine);
        // All six numbers must be read: "Display: window 640x480, drawable 640x480, viewport
        // 640x480" gives 6, while a line that breaks off early gives fewer and stops the check.
        ASSERT_EQ(std::sscanf(line.c_str(), "Display: window %dx%d, drawable %dx%d, viewport %dx%d",
                              &s.window[0], &s.window[1], &s.drawable[0], &s.drawable[1],
                              &s.viewport[0], &s.viewport[1]),
                  6)
            << line;
        int x = 0;
        int y = 0;
        // The X server's answer is the yardstick, since the program's own three sizes could agree
        // with each other and still be wrong.
        ASSERT_TRUE(probe->Geometry(&x, &y, width, height)) << step;
        EXPECT_EQ(s.window[0], *width) << step << ": " << line;
        EXPECT_EQ(s.window[1], *height) << step << ": " << line;
        EXPECT_EQ(s.viewport[0], *width) << step << ": " << line;
        EXPECT_EQ(s.viewport[1], *height) << step << ": " << line;
        EXPECT_EQ(s.drawable[0], *width) << step << ": " << line;
        EXPECT_EQ(s.drawable[1], *height) << step << ": " << line;
    }

    std::unique_ptr<PrivateScreen> screen;
    std::unique_ptr<XWindowProbe> probe;
    // Members are built in this order: log needs folder's path, and program, declared last, is
    // destroyed first, while its folder still exists.
    WorkingFolder folder{UZ_DATA_DIR};
    ConsoleLog log{folder.Path()};
    ProgramRun program;
};

TEST_P(DisplayModeProgramTest, ReportedSizeRealGeometryAndViewportAgree) {
    int width = 0;
    int height = 0;
    ExpectAgreement("setMode", &width, &height);
    if (WithWindowManager()) {
        // The window manager carries the full-screen request out.
        EXPECT_EQ(log.Last("SetMode: "), "SetMode: sucessfully set to 1280x1024x24");
        EXPECT_EQ(width, kScreenWidth);
        EXPECT_EQ(height, kScreenHeight);
    } else {
        // Nobody resizes the window: the program says so instead of
        // drawing for a size it does not have, and the change failed.
        const std::vector<std::string> lines = log.Lines();
        const std::string mismatch =
            "Display: the window is 640x480, not the 1280x1024 asked for; the picture follows "
            "the window";
        size_t at = 0;
        while (at < lines.size() && lines[at] != mismatch) ++at;
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at + 1], "SetMode: failed");
        EXPECT_TRUE(log.LinesStarting("SetMode: sucessfully").empty());
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }

    // Alt+Enter: from the mode back to the window; from the window (where a
    // failed change left it) to the desktop's full screen, which without a
    // window manager does not take either.
    const size_t mismatches = log.LinesStarting(kMismatchLine).size();
    Keys(XK_Alt_L, XK_Return);
    ExpectAgreement("Alt+Enter", &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(log.LinesStarting(kMismatchLine).size(), mismatches + (WithWindowManager() ? 0 : 1));

    // F11: to the desktop's full screen, or back from it to the window.
    Keys(0, XK_F11);
    ExpectAgreement("F11", &width, &height);
    if (WithWindowManager()) {
        EXPECT_EQ(width, kScreenWidth);
        EXPECT_EQ(height, kScreenHeight);
    } else {
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
}

// A mode change typed into the console leaves the keyboard with the window,
// whether the change took or not.
TEST_P(DisplayModeProgramTest, TheWindowKeepsTheKeyboardFocusThroughModeChanges) {
    ASSERT_TRUE(probe->Focus());
    Typist typist(probe.get(), folder.Path() + "/console.txt");
    typist.ToggleConsole();
    for (const char* line : {"setMode", "setMode 1280 1024 24", "setMode"}) {
        ASSERT_TRUE(typist.TypeLine(line)) << typist.Failure();
        // The command has run, its window moves included, once it reports.
        ASSERT_TRUE(typist.WaitForLog("SetMode: ")) << typist.Failure();
        EXPECT_TRUE(probe->HasFocus()) << line;
    }
    // And the keys still reach it.
    ASSERT_TRUE(typist.TypeLine("displayInfo")) << typist.Failure();
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayModeProgramTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Becomes the end of the test's name, where GoogleTest accepts no
                             // spaces or dashes.
                             return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

}  // namespace
