// The console habits of engine-console users, in the real program under the
// X display with real key events through XTEST: Tab completion, pasting
// from the clipboard another program owns, editing inside a typed line,
// a half-typed line kept while the console is closed, paging through the
// scrollback, and the history kept from one run to the next. Every wait is for the program's own progress (its log, its window's
// pixels, its exit) with a generous deadline.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness/program_run.h"
#include "tests/harness/typist.h"
#include "tests/harness/x_window.h"
#include "tests/harness/file_text.h"
#include "tests/harness/polling.h"

// Xlib's macros (None, Bool, True...) would break the test framework's
// headers, so the key symbols come last.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

constexpr double kWindowSeconds = 60.0;
constexpr double kExitSeconds = 60.0;
// How long the window may take to show a change (or to settle) once the
// key causing it was sent: many frames even under the sanitizers on a
// loaded machine.
constexpr double kPixelSeconds = 60.0;
// Captures in a row that must agree before a picture counts as settled.
constexpr int kSettledCaptures = 5;
const char kWindowTitle[] = "Z_Uzovar3A";
const char kClipboardTool[] = "/usr/bin/xclip";

// What another program has put on the clipboard, as xclip prints it.
std::string ClipboardNow() {
    std::FILE* pipe = popen("/usr/bin/xclip -o -selection clipboard 2>/dev/null", "r");
    if (pipe == nullptr) return std::string();
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text;
}

class ConsoleHabits : public ::testing::Test {
  protected:
    void SetUp() override {
        workDir_ = fs::temp_directory_path() / ("uz_console_habits_" + std::to_string(getpid()));
        fs::remove_all(workDir_);
        fs::create_directories(workDir_);
        fs::copy(UZ_TEST_DATA_DIR, workDir_ / "data", fs::copy_options::recursive);
        stateDir_ = workDir_ / "state";
    }
    void TearDown() override {
        program_.reset();
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    // Starts the program logging from the start, with its state folder in
    // the test's folder and `arguments` after "+log"; waits for its window
    // and opens the console.
    void Start(const std::vector<std::string>& arguments = {}) {
        probe_ = std::make_unique<XWindowProbe>();
        if (!probe_->Connected()) GTEST_SKIP() << "no X display";
        program_ = std::make_unique<ProgramRun>();
        ProgramRun::Options options;
        options.arguments = {"+log"};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.setVariables = {{"XDG_STATE_HOME", stateDir_.string()}};
        const fs::path data = workDir_ / "data";
        fs::remove(data / "console.txt");
        ASSERT_TRUE(program_->StartWith(UZ_PROGRAM, data.string(), options));
        ASSERT_TRUE(probe_->WaitForWindow(kWindowTitle, program_->Pid(), kWindowSeconds))
            << "no window titled " << kWindowTitle << "\n"
            << program_->ErrorOutput();
        if (!probe_->Focus()) GTEST_SKIP() << "display has no XTEST extension";
        typist_ = std::make_unique<Typist>(probe_.get(), (data / "console.txt").string());
        typist_->ToggleConsole();
    }

    void Quit() {
        ASSERT_TRUE(typist_->TypeLine("quit")) << typist_->Failure();
        int exitCode = -1;
        ASSERT_TRUE(program_->WaitForExit(kExitSeconds, &exitCode))
            << "program did not end\n" << program_->ErrorOutput() << typist_->Log();
        EXPECT_EQ(exitCode, 0);
    }

    // Presses `keysym` with `modifier` (a modifier's keysym) held around it.
    void Chord(unsigned long modifier, unsigned long keysym) {
        probe_->Focus();
        probe_->Key(modifier, true);
        typist_->Tap(keysym);
        probe_->Key(modifier, false);
    }

    std::vector<unsigned char> Capture() {
        int width = 0, height = 0;
        return probe_->Capture(&width, &height);
    }
    // Waits until kSettledCaptures captures in a row agree and differ from
    // `unlike` (when given), and returns that picture; empty when it never
    // settles. A picture that must differ from the one before a change
    // cannot be an old frame the program was late to replace.
    std::vector<unsigned char> SettledCapture(const std::vector<unsigned char>& unlike = {}) {
        std::vector<unsigned char> last;
        int same = 0;
        const bool settled = WaitUntil(
            [&] {
                std::vector<unsigned char> now = Capture();
                if (now.empty() || now == unlike) {
                    same = 0;
                } else {
                    same = now == last ? same + 1 : 1;
                }
                last = std::move(now);
                return same >= kSettledCaptures;
            },
            kPixelSeconds);
        return settled ? last : std::vector<unsigned char>();
    }

    // Where two captures of the window differ, for a failure message.
    std::string Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int width = 0, height = 0;
        probe_->Capture(&width, &height);
        if (a.size() != b.size() || width <= 0) return "captures of different sizes";
        int count = 0, minX = width, maxX = -1, minY = height, maxY = -1;
        for (size_t i = 0; i < a.size(); i += 3) {
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            const int pixel = static_cast<int>(i / 3), x = pixel % width, y = pixel / width;
            ++count;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        std::ostringstream out;
        out << count << " pixels differ, in x " << minX << ".." << maxX << ", y " << minY << ".."
            << maxY << " of " << width << " x " << height;
        return out.str();
    }

    std::unique_ptr<XWindowProbe> probe_;
    std::unique_ptr<Typist> typist_;
    std::unique_ptr<ProgramRun> program_;
    fs::path workDir_;
    fs::path stateDir_;
};

TEST_F(ConsoleHabits, TabCompletesANameAndAddsASpace) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->Type("SurfObjC"));
    ASSERT_TRUE(typist_->Tap(XK_Tab));
    ASSERT_TRUE(typist_->Type("3"));
    ASSERT_TRUE(typist_->Tap(XK_Return));
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 3\n")) << typist_->Failure();
    ASSERT_TRUE(typist_->WaitForLog("SurfObjCount := 3\n")) << typist_->Failure();
    Quit();
}

TEST_F(ConsoleHabits, HomeACharacterAndEndEditATypedLine) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->Type("urfObjCount 2"));
    ASSERT_TRUE(typist_->Tap(XK_Home));
    ASSERT_TRUE(typist_->Type("S"));
    ASSERT_TRUE(typist_->Tap(XK_End));
    ASSERT_TRUE(typist_->Type("0"));
    ASSERT_TRUE(typist_->Tap(XK_Return));
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 20\n")) << typist_->Failure();
    Quit();
}

// A slip onto the console's key (with shift, reaching for '~') closes the
// console; the line being typed is there again at the next opening.
TEST_F(ConsoleHabits, ClosingKeepsTheHalfTypedLineForTheNextOpening) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->Type("SurfObjC"));
    Chord(XK_Shift_L, XK_grave);
    typist_->ToggleConsole();
    ASSERT_TRUE(typist_->Type("ount 3"));
    ASSERT_TRUE(typist_->Tap(XK_Return));
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 3\n")) << typist_->Failure();
    ASSERT_TRUE(typist_->WaitForLog("SurfObjCount := 3\n")) << typist_->Failure();
    Quit();
}

TEST_F(ConsoleHabits, PasteInsertsTheClipboardAndEntersEachFinishedLine) {
    if (access(kClipboardTool, X_OK) != 0) GTEST_SKIP() << "xclip is not installed";
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    const fs::path pasted = workDir_ / "pasted.txt";
    const std::string text = "SurfObjCount 4\nSurfObjCount 6";
    std::ofstream(pasted, std::ios::binary) << text;
    // xclip stays in the foreground owning the clipboard until it is ended.
    ProgramRun owner;
    ProgramRun::Options options;
    options.arguments = {"-quiet", "-selection", "clipboard", "-i", pasted.string()};
    ASSERT_TRUE(owner.StartWith(kClipboardTool, workDir_.string(), options));
    ASSERT_TRUE(WaitUntil([&] { return ClipboardNow() == text; }, kPixelSeconds))
        << "xclip did not take the clipboard\n" << owner.ErrorOutput();

    Chord(XK_Control_L, XK_v);
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 4\n")) << typist_->Failure();
    ASSERT_TRUE(typist_->Tap(XK_Return));  // the pasted rest waited in the edit line
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 6\n")) << typist_->Failure();

    ASSERT_TRUE(typist_->Type("listcmds "));
    Chord(XK_Shift_L, XK_Insert);
    ASSERT_TRUE(typist_->WaitForLog("]listcmds SurfObjCount 4\n")) << typist_->Failure();
    Chord(XK_Control_L, XK_u);  // the pasted rest goes again
    Quit();
}

TEST_F(ConsoleHabits, PageUpShowsOlderRowsAndPageDownComesBack) {
    // A still scene and no opening animation, so that only the keys change
    // the picture; a text longer than the window.
    Start({"+SurfObjCount", "0", "+Console", "droptime", "0", "+listcmds", "+listcmds"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->Type("cameraKeys"));
    const std::vector<unsigned char> typed = SettledCapture();
    ASSERT_FALSE(typed.empty()) << "the window never showed a still picture";
    ASSERT_TRUE(typist_->Tap(XK_Return));
    ASSERT_TRUE(typist_->WaitForLog("]cameraKeys\n")) << typist_->Failure();
    const std::vector<unsigned char> newest = SettledCapture(typed);
    ASSERT_FALSE(newest.empty()) << "the entered line never showed";

    ASSERT_TRUE(typist_->Tap(XK_Page_Up));
    EXPECT_TRUE(WaitUntil([&] { return Capture() != newest; }, kPixelSeconds))
        << "PageUp did not change the console";
    ASSERT_TRUE(typist_->Tap(XK_Page_Down));
    EXPECT_TRUE(WaitUntil([&] { return Capture() == newest; }, kPixelSeconds))
        << "PageDown did not bring the newest rows back: " << Difference(newest, Capture());
    Quit();
}

TEST_F(ConsoleHabits, HistoryOfOneRunIsRecalledInTheNext) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(typist_->TypeLine("SurfObjCount 7")) << typist_->Failure();
    Quit();
    if (HasFatalFailure()) return;
    EXPECT_EQ(FileText(stateDir_ / "uzovar" / "history.txt"), "SurfObjCount 7\nquit\n");

    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    // The newest line is "quit"; the one before it is the setting.
    ASSERT_TRUE(typist_->Tap(XK_Up));
    ASSERT_TRUE(typist_->Tap(XK_Up));
    ASSERT_TRUE(typist_->Tap(XK_Return));
    ASSERT_TRUE(typist_->WaitForLog("]SurfObjCount 7\n")) << typist_->Failure();
    Quit();
}

}  // namespace
