#pragma once
// Shared set-up of the console UI tests: a live console, keyboard and timer
// behind the process-wide pointers, the console's commands installed, and a
// clock the test moves by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "console/command.h"
#include "console/console.h"
#include "console/console_commands.h"
#include "platform/key_codes.h"
#include "platform/keyboard_handler.h"
#include "platform/timer.h"
#include "tests/harness/console_capture.h"

// Milliseconds shown by the test clock; the timer counts 1000 ticks a second.
inline uint64_t& TestClockMillis() {
    static uint64_t millis = 0;
    return millis;
}
inline uint64_t ReadTestClock() {
    return TestClockMillis();
}

// The key code that types `c` (shift ignored).
inline int KeyOf(char c) { return KeyScanChar(c) & 0xFF; }

// A queued key-down of `code` with `modifiers`; its position is the
// code itself, as on a US layout.
inline KeyEvent KeyDownEvent(int code, int modifiers = 0) {
    KeyEvent e = {};
    e.type = KeyEventType::KeyDown;
    e.code = static_cast<uint8_t>(code);
    e.position = static_cast<uint8_t>(code);
    e.modifiers = static_cast<uint8_t>(modifiers);
    return e;
}
// A queued character of the text input.
inline KeyEvent TextEvent(uint32_t character, int modifiers = 0) {
    KeyEvent e = {};
    e.type = KeyEventType::Text;
    e.character = character;
    e.modifiers = static_cast<uint8_t>(modifiers);
    return e;
}

class ConsoleUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestClockMillis() = 0;
        testTimer_ = new Timer(ReadTestClock, 1000);
        testTimer_->GetTime();  // the first reading defines time 0
        timer = testTimer_;
        keyboard = new KeyboardHandler;
        keyboard->SetBindingCallback(cmdExecLine);
        capture_.emplace();
        // The geometry Init would set, without loading a font.
        console->width = 80;
        console->height = 50;
        console->dropType = 3;
        console->dropTime = 0.5;
        console->idleDrop = 4;
        console->idleVisible = true;
        InstallConsoleCommands();
    }

    void TearDown() override {
        capture_.reset();
        delete keyboard;
        keyboard = nullptr;
        timer = nullptr;
        delete testTimer_;
    }

    // Everything printed since the last call, then forgets it.
    std::string TakeText() {
        std::string printed = capture_->Text();
        capture_->Clear();
        return printed;
    }

    void SetClock(double seconds) {
        TestClockMillis() = static_cast<uint64_t>(seconds * 1000.0 + 0.5);
    }

    // Types `characters` as a US keyboard delivers them: each one's key-down,
    // then the character.
    void Type(const char* characters) {
        for (const char* c = characters; *c != '\0'; ++c) {
            console->HandleKeyEvent(KeyDownEvent(*c == ' ' ? kKeySpace : KeyOf(*c)));
            console->HandleKeyEvent(TextEvent(static_cast<unsigned char>(*c)));
        }
    }

    void Submit(const char* line) {
        Type(line);
        console->HandleKeyEvent(KeyDownEvent(kKeyEnter));
    }

  private:
    std::optional<ConsoleCapture> capture_;
    Timer* testTimer_ = nullptr;
};
