// Runs the real program under the X display, opens its console with real key
// events sent through the XTEST extension, types command lines and checks the
// log file the program writes and its exit code.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"

// Xlib's macros (None, Bool, True...) would break the test framework's
// headers, so the key symbols come last.
#include <X11/keysym.h>
#include <X11/Xlib.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// How long the program may take to show its window, and to end after "quit".
constexpr double kWindowSeconds = 30.0;
constexpr double kExitSeconds = 30.0;
// Time for the start-up to finish and the first frames to run before typing.
constexpr auto kStartUpPause = 1500ms;
// Pause between two key events, so that frames run between them.
constexpr auto kKeyPause = 20ms;
// Shift is read from the key states of the frame that handles the key, so it
// stays down until that frame has surely run; and the console counts shift
// as held for the whole frame in which it was released, so the next key must
// land in a later frame. Frames take 40 ms under the sanitizers and several
// times that on a loaded machine.
constexpr auto kShiftHoldPause = 400ms;
constexpr auto kShiftReleasePause = 400ms;
// Pause after a line, so that its command has run before the next one.
constexpr auto kLinePause = 400ms;

const char kWindowTitle[] = "Z_Uzovar3A";

// Types through the program's window, taking the keyboard focus back before
// every key in case another window on the same display took it.
class Typist {
  public:
    explicit Typist(XWindowProbe* probe) : probe_(probe) {}

    // One press and release of the key that types `keysym`, with shift held
    // around it when `shift` is set.
    void Tap(unsigned long keysym, bool shift) {
        probe_->Focus();
        if (shift) Press(XK_Shift_L, true);
        Press(keysym, true);
        Press(keysym, false);
        if (shift) {
            std::this_thread::sleep_for(kShiftHoldPause);
            Press(XK_Shift_L, false);
            std::this_thread::sleep_for(kShiftReleasePause);
        }
    }

    // Types `line` (letters, digits and spaces) followed by Return.
    void Line(const std::string& line) {
        for (char c : line) {
            if (c == ' ') {
                Tap(XK_space, false);
                continue;
            }
            const unsigned char u = static_cast<unsigned char>(c);
            const char lower[2] = {static_cast<char>(std::tolower(u)), 0};
            Tap(XStringToKeysym(lower), std::isupper(u) != 0);
        }
        Tap(XK_Return, false);
        std::this_thread::sleep_for(kLinePause);
    }

  private:
    void Press(unsigned long keysym, bool down) {
        probe_->Key(keysym, down);
        std::this_thread::sleep_for(kKeyPause);
    }

    XWindowProbe* probe_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class ConsoleEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!probe_.Connected()) GTEST_SKIP() << "no X display";
        workDir_ = fs::temp_directory_path() / ("uz_console_e2e_" + std::to_string(getpid()));
        fs::remove_all(workDir_);
        fs::copy(UZ_TEST_DATA_DIR, workDir_, fs::copy_options::recursive);
    }

    void TearDown() override {
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    XWindowProbe probe_;
    ProgramRun program_;
    fs::path workDir_;
};

TEST_F(ConsoleEndToEnd, TypedLinesRunAndReachTheLogFile) {
    ASSERT_TRUE(program_.Start(UZ_PROGRAM_PATH, workDir_.string(), {}));
    ASSERT_TRUE(probe_.WaitForWindow(kWindowTitle, program_.Pid(), kWindowSeconds))
        << "no window titled " << kWindowTitle << "\n"
        << program_.ErrorOutput();
    std::this_thread::sleep_for(kStartUpPause);
    if (!probe_.Focus()) GTEST_SKIP() << "display has no XTEST extension";

    // Logging is switched on first: it empties the file and records only
    // what is printed after it.
    Typist typist(&probe_);
    typist.Tap(XK_grave, false);  // open the console
    typist.Line("log");
    typist.Line("SurfObjCount 25");
    typist.Line("quit");

    int exitCode = -1;
    ASSERT_TRUE(program_.WaitForExit(kExitSeconds, &exitCode)) << "program did not end after quit\n"
                                                               << program_.ErrorOutput();
    EXPECT_EQ(exitCode, 0);

    const std::string log = ReadFile(workDir_ / "console.txt");
    EXPECT_NE(log.find("]SurfObjCount 25\n"), std::string::npos) << log;
    EXPECT_NE(log.find("SurfObjCount := 25\n"), std::string::npos) << log;
    EXPECT_NE(log.find("]quit\n"), std::string::npos) << log;
    // The log was switched on by the "log" line itself, after its echo.
    EXPECT_EQ(log.find("]log\n"), std::string::npos) << log;
}

}  // namespace
