#include "tests/harness/typist.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "tests/harness/x_window.h"

#include <X11/keysym.h>

namespace {

// X key code of the key left of 1 in the evdev numbering of the X server:
// a physical place, whatever the layout types there.
constexpr int kKeyLeftOfOneKeycode = 49;

// How often the log is looked at while waiting.
constexpr auto kLogPollInterval = std::chrono::milliseconds(20);

// The key symbol of a printable ASCII character: Latin-1 symbols are their
// character codes.
unsigned long KeysymOf(char c) {
    return static_cast<unsigned char>(c);
}

}  // namespace

Typist::Typist(XWindowProbe* probe, std::string logPath)
    : probe_(probe), logPath_(std::move(logPath)) {}

void Typist::Press(int keycode, int level, bool down) {
    // Modifiers go down before the key and come up after it.
    const int shift = probe_->KeycodeOf(XK_Shift_L);
    const int thirdLevel = probe_->KeycodeOf(XK_ISO_Level3_Shift);
    if (down) {
        if ((level & 1) != 0) probe_->PressKeycode(shift, true);
        if ((level & 2) != 0) probe_->PressKeycode(thirdLevel, true);
        probe_->PressKeycode(keycode, true);
    } else {
        probe_->PressKeycode(keycode, false);
        if ((level & 2) != 0) probe_->PressKeycode(thirdLevel, false);
        if ((level & 1) != 0) probe_->PressKeycode(shift, false);
    }
}

void Typist::ToggleConsole() {
    probe_->Focus();
    probe_->PressKeycode(kKeyLeftOfOneKeycode, true);
    probe_->PressKeycode(kKeyLeftOfOneKeycode, false);
}

bool Typist::Tap(unsigned long keysym) {
    int keycode = 0;
    int level = 0;
    if (!probe_->FindKey(keysym, &keycode, &level)) {
        failure_ = "no key types key symbol " + std::to_string(keysym);
        return false;
    }
    Press(keycode, level, true);
    Press(keycode, level, false);
    return true;
}

bool Typist::Type(const std::string& text) {
    probe_->Focus();
    for (char c : text) {
        if (!Tap(KeysymOf(c))) {
            failure_ = std::string("no key types '") + c + "'";
            return false;
        }
    }
    return true;
}

bool Typist::TypeLine(const std::string& line, double seconds) {
    if (!Type(line) || !Tap(XK_Return)) return false;
    return WaitForLog("]" + line + "\n", seconds);
}

bool Typist::WaitForLog(const std::string& text, double seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const std::string log = Log();
        const size_t at = log.find(text, searchFrom_);
        if (at != std::string::npos) {
            searchFrom_ = at + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            const size_t tail = log.size() > 2000 ? log.size() - 2000 : 0;
            failure_ = "no \"" + text + "\" in the log within " + std::to_string(seconds) +
                       " s; it ends with:\n" + log.substr(tail);
            return false;
        }
        std::this_thread::sleep_for(kLogPollInterval);
    }
}

std::string Typist::Log() const {
    std::ifstream in(logPath_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}
