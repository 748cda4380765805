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

    // The key code that types `c` (shift ignored).
    static int KeyOf(char c) { return KeyScanChar(c) & 0xFF; }

    // Presses the keys that type `characters` (letters in lower case).
    void Type(const char* characters) {
        for (const char* c = characters; *c != '\0'; ++c) {
            console->KeyPress(*c == ' ' ? kKeySpace : KeyOf(*c));
        }
    }

    void Submit(const char* line) {
        Type(line);
        console->KeyPress(kKeyEnter);
    }

  private:
    std::optional<ConsoleCapture> capture_;
    Timer* testTimer_ = nullptr;
};
