// Keys and mouse given through the window system reach the handed-over
// keyboard and mouse with the system's key codes.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/key_codes.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/window_proc.h"
#include "tests/harness/x_window.h"

namespace {

void IgnoreError(const char*) {}

// Handles events until `done` holds or a few seconds have passed.
template <typename Condition>
void PumpUntil(Condition done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        while (PumpEvent() == PumpResult::Handled) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<int> Queued(const KeyboardHandler& k) {
    std::vector<int> codes;
    k.ForEachEvent([&](const KeyEvent& e) {
        if (e.type == KeyEventType::KeyDown) codes.push_back(e.code);
    });
    return codes;
}

class InputRoutingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetErrorCapture(IgnoreError);
        if (!probe.Connected() || !screen.InitDisplay()) GTEST_SKIP() << "no display";
        screen.HandOverKeyboard(keys.get());
        screen.HandOverMouse(&pointer);
        ASSERT_TRUE(probe.WaitForWindow("Z_Uzovar3A", getpid(), 5.0));
        // Let the window settle (mapped, exposed) before input goes to it.
        auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        PumpUntil([&] { return std::chrono::steady_clock::now() > settled; });
        if (!probe.Focus()) GTEST_SKIP() << "no XTEST extension";
    }
    void TearDown() override {
        screen.Shutdown();
        SetErrorCapture(nullptr);
    }

    XWindowProbe probe;
    Display screen;
    std::unique_ptr<KeyboardHandler> keys = std::make_unique<KeyboardHandler>();
    MouseHandler pointer;
};

TEST_F(InputRoutingTest, KeysArriveWithTheirCodes) {
    const unsigned long typed[] = {XK_a, XK_Shift_L, XK_grave, XK_Up, XK_Return, XK_1};
    for (unsigned long keysym : typed) {
        probe.Key(keysym, true);
        probe.Key(keysym, false);
    }
    const std::vector<int> expected = {kKeyA,       kKeyShift, kKeyBackquote,
                                       kKeyUpArrow, kKeyEnter, kKey0 + 1};
    PumpUntil([&] { return Queued(*keys).size() >= expected.size(); });
    EXPECT_EQ(Queued(*keys), expected);
    for (int code : expected) EXPECT_EQ(keys->down[code], 0) << code;

    // The code a key event delivers is the one the character translation
    // names, so bindings and typed text meet.
    EXPECT_EQ(KeyScanChar('`'), kKeyBackquote);
    EXPECT_EQ(KeyScanChar('a') & 0xFF, kKeyA);
}

// Typed text comes from the text input, right after the key-down that typed
// it, and every event carries the modifiers held at that moment, even when
// all of them arrive within one frame.
TEST_F(InputRoutingTest, TextAndModifiersArriveWithEachKey) {
    probe.Key(XK_Shift_L, true);
    probe.Key(XK_a, true);
    probe.Key(XK_a, false);
    probe.Key(XK_Shift_L, false);
    probe.Key(XK_b, true);
    probe.Key(XK_b, false);
    probe.Key(XK_grave, true);  // the console key reports its place
    probe.Key(XK_grave, false);
    struct Seen {
        KeyEventType type;
        int modifiers;
        int code;
        uint32_t character;
        bool operator==(const Seen& o) const {
            return type == o.type && modifiers == o.modifiers && code == o.code &&
                   character == o.character;
        }
    };
    const std::vector<Seen> expected = {
        {KeyEventType::KeyDown, kModShift, kKeyShift, 0},
        {KeyEventType::KeyDown, kModShift, kKeyA, 0},
        {KeyEventType::Text, kModShift, 0, 'A'},
        {KeyEventType::KeyDown, 0, kKeyA + 1, 0},
        {KeyEventType::Text, 0, 0, 'b'},
        {KeyEventType::KeyDown, 0, kKeyBackquote, 0},
        {KeyEventType::Text, 0, 0, '`'},
    };
    std::vector<Seen> seen;
    int backquotePosition = -1;
    PumpUntil([&] {
        seen.clear();
        keys->ForEachEvent([&](const KeyEvent& e) {
            seen.push_back({e.type, e.modifiers, e.code, e.character});
            if (e.code == kKeyBackquote) backquotePosition = e.position;
        });
        return seen.size() >= expected.size();
    });
    EXPECT_TRUE(seen == expected) << seen.size() << " events";
    EXPECT_EQ(backquotePosition, kKeyBackquote);
}

TEST_F(InputRoutingTest, ButtonsAndWheelReachTheMouse) {
    probe.MovePointer(20, 30);
    probe.Button(1, true);
    PumpUntil([&] { return pointer.buttonDown[MouseHandler::kLeft] == 1; });
    EXPECT_EQ(pointer.buttonDown[MouseHandler::kLeft], 1);
    EXPECT_EQ(pointer.buttonDown[MouseHandler::kRight], 0);

    probe.Button(1, false);
    probe.Button(4, true);  // one wheel notch away from the user
    probe.Button(4, false);
    PumpUntil([&] { return pointer.wheelAccum != 0; });
    EXPECT_EQ(pointer.buttonDown[MouseHandler::kLeft], 0);
    EXPECT_EQ(pointer.wheelAccum, 120);

    // The frame's sample sees the cursor where it is, y counted upward.
    display = &screen;
    pointer.Update();
    display = nullptr;
    EXPECT_EQ(pointer.x, 20);
    EXPECT_EQ(pointer.y, screen.clientHeight - 30 - 1);
    EXPECT_EQ(pointer.wheel, 120);
}

}  // namespace
