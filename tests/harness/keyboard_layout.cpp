#include "tests/harness/keyboard_layout.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstring>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// How long a connection to the server is tried for, and how often.
constexpr std::chrono::seconds kConnectSeconds{20};
constexpr std::chrono::milliseconds kConnectRetry{50};

// Runs setxkbmap with one argument and waits for it; true when it
// succeeded. The server has the new map when it returns.
bool RunSetXkbMap(const std::string& layout) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp("setxkbmap", "setxkbmap", layout.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string KeyboardLayout::Current() {
    std::FILE* query = popen("setxkbmap -query 2>/dev/null", "r");
    if (query == nullptr) return "";
    std::string layout;
    char line[256];
    while (std::fgets(line, sizeof line, query) != nullptr) {
        char value[200];
        if (std::sscanf(line, "layout: %199s", value) == 1) layout = value;
    }
    pclose(query);
    return layout;
}

KeyboardLayout::KeyboardLayout(const std::string& layout) {
    // A server that is just resetting refuses the connection for a moment.
    const auto deadline = std::chrono::steady_clock::now() + kConnectSeconds;
    while (connection_ == nullptr && std::chrono::steady_clock::now() < deadline) {
        connection_ = XOpenDisplay(nullptr);
        if (connection_ == nullptr) std::this_thread::sleep_for(kConnectRetry);
    }
    if (connection_ == nullptr) return;
    previous_ = Current();
    loaded_ = !previous_.empty() && RunSetXkbMap(layout);
    // A client keeps the key map it found when it connected: a new
    // connection, made before the old one closes, knows the loaded layout.
    if (loaded_) {
        void* fresh = XOpenDisplay(nullptr);
        if (fresh != nullptr) {
            XCloseDisplay(static_cast<::Display*>(connection_));
            connection_ = fresh;
        }
    }
}

KeyboardLayout::~KeyboardLayout() {
    if (loaded_) RunSetXkbMap(previous_);
    if (connection_ != nullptr) XCloseDisplay(static_cast<::Display*>(connection_));
}

int KeyboardLayout::CharacterOfKey(int keycode, int level) const {
    if (connection_ == nullptr) return 0;
    auto* x = static_cast<::Display*>(connection_);
    const KeySym symbol = XkbKeycodeToKeysym(x, static_cast<KeyCode>(keycode), 0, level);
    // The Latin-1 key symbols are their character codes.
    return symbol >= 32 && symbol < 127 ? static_cast<int>(symbol) : 0;
}
