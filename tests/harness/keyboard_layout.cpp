#include "tests/harness/keyboard_layout.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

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

KeyboardLayout::KeyboardLayout(const std::string& layout) : previous_(Current()) {
    loaded_ = !previous_.empty() && RunSetXkbMap(layout);
}

KeyboardLayout::~KeyboardLayout() {
    if (loaded_) RunSetXkbMap(previous_);
}

int KeyboardLayout::CharacterOfKey(int keycode, int level) {
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return 0;
    const KeySym symbol = XkbKeycodeToKeysym(x, static_cast<KeyCode>(keycode), 0, level);
    XCloseDisplay(x);
    // The Latin-1 key symbols are their character codes.
    return symbol >= 32 && symbol < 127 ? static_cast<int>(symbol) : 0;
}
