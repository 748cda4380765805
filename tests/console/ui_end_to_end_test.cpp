// Runs the real program under the X display and types into its console with
// real key events sent through the XTEST extension, at full speed, then
// checks what arrived in the log file the program writes and how it ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/harness/keyboard_layout.h"
#include "tests/harness/program_run.h"
#include "tests/harness/typist.h"
#include "tests/harness/x_window.h"

// Xlib's macros (None, Bool, True...) would break the test framework's
// headers, so the key symbols come last.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

// How long the program may take to show its window, and to end when asked.
constexpr double kWindowSeconds = 60.0;
constexpr double kExitSeconds = 60.0;

const char kWindowTitle[] = "Z_Uzovar3A";

// A scene that makes every frame slow, so that whole lines fall into one
// frame: many SurfObjs and a fine crawl.
const std::vector<std::string> kHeavyScene = {"+SurfObjCount", "50", "+SurfStepSize", "0.05"};

// Every printable ASCII character but the two the toggle key types on a US
// layout (the backquote, and the tilde with shift), in a few lines, and
// cvar names in mixed case with what the program answers to them.
const std::vector<std::string> kPrintableLines = {
    " !\"#$%&'()*+,-./0123456789:;<=>?@",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
    "abcdefghijklmnopqrstuvwxyz{|} ",
};
const std::vector<std::pair<std::string, std::string>> kCvarLines = {
    {"UseBlend 1", "UseBlend := 1\n"},
    {"CamZNear 0.02", "CamZNear := 0.020000\n"},
    {"SurfObjCount 25", "SurfObjCount := 25\n"},
};

class ConsoleEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        workDir_ = fs::temp_directory_path() / ("uz_console_e2e_" + std::to_string(getpid()));
        fs::remove_all(workDir_);
        fs::copy(UZ_TEST_DATA_DIR, workDir_, fs::copy_options::recursive);
    }

    void TearDown() override {
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    // Starts the program logging from the start with `arguments` after
    // "+log", waits for its window and gives it the keyboard focus. The
    // probe is made here, so that it reads the layout the server has now.
    void Start(const std::vector<std::string>& arguments) {
        probe_ = std::make_unique<XWindowProbe>();
        if (!probe_->Connected()) GTEST_SKIP() << "no X display";
        ProgramRun::Options options;
        options.arguments = {"+log"};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        // The user's own config (bindings, settings) stays out of the test.
        options.setVariables = {{"XDG_CONFIG_HOME", (workDir_ / "config").string()},
                                {"XDG_STATE_HOME", (workDir_ / "state").string()},
                                {"HOME", (workDir_ / "home").string()}};
        ASSERT_TRUE(program_.StartWith(UZ_PROGRAM, workDir_.string(), options));
        ASSERT_TRUE(probe_->WaitForWindow(kWindowTitle, program_.Pid(), kWindowSeconds))
            << "no window titled " << kWindowTitle << "\n"
            << program_.ErrorOutput();
        if (!probe_->Focus()) GTEST_SKIP() << "display has no XTEST extension";
        typist_ = std::make_unique<Typist>(probe_.get(), (workDir_ / "console.txt").string());
    }

    // Types "quit" and expects the program to end with exit code 0.
    void Quit() {
        ASSERT_TRUE(typist_->TypeLine("quit")) << typist_->Failure();
        ExpectExit();
    }

    void ExpectExit() {
        int exitCode = -1;
        ASSERT_TRUE(program_.WaitForExit(kExitSeconds, &exitCode))
            << (program_.Running() ? "program did not end\n" : "program ended abnormally\n")
            << program_.ErrorOutput() << typist_->Log();
        EXPECT_EQ(exitCode, 0) << program_.ErrorOutput();
    }

    std::unique_ptr<XWindowProbe> probe_;
    std::unique_ptr<Typist> typist_;
    ProgramRun program_;
    fs::path workDir_;
};

TEST_F(ConsoleEndToEnd, TypedLinesRunAndReachTheLogFile) {
    Start({});
    if (IsSkipped() || HasFatalFailure()) return;
    typist_->ToggleConsole();
    ASSERT_TRUE(typist_->TypeLine("SurfObjCount 25")) << typist_->Failure();
    ASSERT_TRUE(typist_->WaitForLog("SurfObjCount := 25\n")) << typist_->Failure();
    Quit();
}

// Every typed character arrives as typed, whether frames come slowly (a
// whole line within one frame) or as fast as the machine allows.
class TypedTextArrivesExactly : public ConsoleEndToEnd,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(TypedTextArrivesExactly, EchoEqualsWhatWasTyped) {
    const bool slowFrames = GetParam();
    Start(slowFrames ? kHeavyScene : std::vector<std::string>{});
    if (IsSkipped() || HasFatalFailure()) return;
    typist_->ToggleConsole();
    for (const std::string& line : kPrintableLines) {
        EXPECT_TRUE(typist_->TypeLine(line)) << typist_->Failure();
    }
    for (const auto& [line, answer] : kCvarLines) {
        EXPECT_TRUE(typist_->TypeLine(line)) << typist_->Failure();
        EXPECT_TRUE(typist_->WaitForLog(answer)) << typist_->Failure();
    }
    Quit();
}

INSTANTIATE_TEST_SUITE_P(Frames, TypedTextArrivesExactly, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Slow" : "FullRate");
                         });

// Down and up between two frames still counts as a press.
TEST_F(ConsoleEndToEnd, QuickTapOfAKeyBoundToQuitEndsTheProgram) {
    Start({"+bind", "q", "quit"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->Tap(XK_q)) << typist_->Failure();
    ExpectExit();
}

// A key bound to "quit" types into the open console instead of quitting.
TEST_F(ConsoleEndToEnd, BoundKeysTypeIntoTheOpenConsole) {
    Start({"+bind", "q", "quit"});
    if (IsSkipped() || HasFatalFailure()) return;
    typist_->ToggleConsole();
    ASSERT_TRUE(typist_->TypeLine("quiet q")) << typist_->Failure();
    EXPECT_TRUE(program_.Running());
    Quit();
}

// On a German layout the key left of 1 types a dead caret and the backquote
// is elsewhere: the console still opens with it, and text follows the
// layout (Y and Z trade places).
TEST_F(ConsoleEndToEnd, KeyLeftOfOneOpensTheConsoleOnAGermanLayout) {
    KeyboardLayout german("de");
    if (!german.Loaded()) GTEST_SKIP() << "setxkbmap cannot load the German layout";
    Start({});
    if (IsSkipped() || HasFatalFailure()) return;
    typist_->ToggleConsole();
    ASSERT_TRUE(typist_->TypeLine("CamZNear 0.5")) << typist_->Failure();
    ASSERT_TRUE(typist_->WaitForLog("CamZNear := 0.500000\n")) << typist_->Failure();
    Quit();
}

}  // namespace
