// Runs the real program under the X display, opens its console with real key
// events sent through the XTEST extension, types command lines and checks the
// log file the program writes and its exit code.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// Xlib's macros (None, Bool, True...) would break the test framework's
// headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// How long the program may take to show its window, and to end after "quit".
constexpr auto kWindowTimeout = 30s;
constexpr auto kExitTimeout = 30s;
// Pause between two key events, so that frames run between them.
constexpr auto kKeyPause = 20ms;
// Pause after shift comes up: the console counts shift as held for the whole
// frame in which it was released, so the next key must land in a later frame
// (frames are slow under the sanitizers).
constexpr auto kShiftReleasePause = 300ms;

const char kWindowTitle[] = "Z_Uzovar3A";

// Finds a window titled kWindowTitle below `root`, depth first; 0 if none.
Window FindWindow(Display* x, Window root) {
  char* name = nullptr;
  if (XFetchName(x, root, &name) && name != nullptr) {
    const bool match = std::strcmp(name, kWindowTitle) == 0;
    XFree(name);
    if (match) return root;
  }
  Window parent = 0, rootReturn = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x, root, &rootReturn, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindWindow(x, children[i]);
  if (children != nullptr) XFree(children);
  return found;
}

// The program's window: it gets the keyboard focus back before every key, in
// case another program on the same display took it.
Window target = 0;

// Sends one press and release of the key with `keysym`, with shift held
// around it when `shift` is set.
void TapKey(Display* x, KeySym keysym, bool shift) {
  if (target != 0) XSetInputFocus(x, target, RevertToParent, CurrentTime);
  const KeyCode shiftCode = XKeysymToKeycode(x, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(x, keysym);
  ASSERT_NE(code, 0) << "no key types keysym " << keysym;
  if (shift) {
    XTestFakeKeyEvent(x, shiftCode, True, CurrentTime);
    XFlush(x);
    std::this_thread::sleep_for(kKeyPause);
  }
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XFlush(x);
  std::this_thread::sleep_for(kKeyPause);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  XFlush(x);
  std::this_thread::sleep_for(kKeyPause);
  if (shift) {
    XTestFakeKeyEvent(x, shiftCode, False, CurrentTime);
    XFlush(x);
    std::this_thread::sleep_for(kShiftReleasePause);
  }
}

// Types `line` (letters, digits and spaces) followed by Return.
void TypeLine(Display* x, const std::string& line) {
  for (char c : line) {
    if (c == ' ') {
      TapKey(x, XK_space, false);
    } else {
      const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 0};
      TapKey(x, XStringToKeysym(lower), std::isupper(static_cast<unsigned char>(c)) != 0);
    }
  }
  TapKey(x, XK_Return, false);
}

// Waits up to `timeout` for the child to end; returns its wait status or -1.
int WaitForExit(pid_t child, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class ConsoleEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = XOpenDisplay(nullptr);
    if (x_ == nullptr) GTEST_SKIP() << "no X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x_, &event, &error, &major, &minor))
      GTEST_SKIP() << "display has no XTEST extension";
    workDir_ = fs::temp_directory_path() / ("uz_console_e2e_" + std::to_string(getpid()));
    fs::remove_all(workDir_);
    fs::copy(UZ_TEST_DATA_DIR, workDir_, fs::copy_options::recursive);
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (x_ != nullptr) XCloseDisplay(x_);
    if (!workDir_.empty()) fs::remove_all(workDir_);
  }

  // Starts the program in the work folder and waits for its window, which
  // then gets the keyboard focus.
  Window StartProgram() {
    child_ = fork();
    if (child_ == 0) {
      if (chdir(workDir_.c_str()) != 0) _exit(127);
      execl(UZ_PROGRAM_PATH, UZ_PROGRAM_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + kWindowTimeout;
    Window window = 0;
    while (window == 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(100ms);
      window = FindWindow(x_, DefaultRootWindow(x_));
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = 0;
        ADD_FAILURE() << "program ended during start-up, status " << status;
        return 0;
      }
    }
    if (window == 0) return 0;
    // Let the start-up finish and the first frames run before typing.
    std::this_thread::sleep_for(1500ms);
    target = window;
    XSetInputFocus(x_, window, RevertToParent, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(200ms);
    return window;
  }

  Display* x_ = nullptr;
  fs::path workDir_;
  pid_t child_ = 0;
};

TEST_F(ConsoleEndToEnd, TypedLinesRunAndReachTheLogFile) {
  ASSERT_NE(StartProgram(), 0u) << "no window titled " << kWindowTitle;

  TapKey(x_, XK_grave, false);  // open the console
  std::this_thread::sleep_for(300ms);
  TypeLine(x_, "log");
  std::this_thread::sleep_for(300ms);
  TypeLine(x_, "SurfObjCount 25");
  std::this_thread::sleep_for(500ms);
  TypeLine(x_, "quit");

  const int status = WaitForExit(child_, kExitTimeout);
  ASSERT_NE(status, -1) << "program did not end after quit";
  child_ = 0;
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string log = ReadFile(workDir_ / "console.txt");
  EXPECT_NE(log.find("]SurfObjCount 25\n"), std::string::npos) << log;
  EXPECT_NE(log.find("SurfObjCount := 25\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]quit\n"), std::string::npos) << log;
  // The log was switched on by the "log" line itself, after its echo.
  EXPECT_EQ(log.find("]log\n"), std::string::npos) << log;
}

}  // namespace
