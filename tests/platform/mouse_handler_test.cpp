/*
 * Feeds a mouse handler hand-picked cursor positions, client sizes and button events, so the
 * per-frame results can be checked without a window. Events collect in the handler first, and
 * UpdateFrom then turns them, with the given position, into the frame's values, so each test
 * updates before it reads.
 */
#include "platform/mouse_handler.h"

#include <gtest/gtest.h>

#include "platform/window_proc.h"

namespace {

TEST(MouseHandler, FirstUpdateReportsThePositionAsTheChange) {
    MouseHandler m;
    m.UpdateFrom(100, 379, 400, 400);  // client y 379 is y 20 from the bottom
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 20);
    EXPECT_EQ(m.dx, 100);
    EXPECT_EQ(m.dy, 20);
    EXPECT_FLOAT_EQ(m.fx, 0.25f);
    EXPECT_FLOAT_EQ(m.fy, 0.05f);
    EXPECT_FLOAT_EQ(m.fdx, 0.25f);

    // The new y is 400 - 339 - 1 = 60, so dy is 60 - 20 = 40 and fdy is 40 / 400 = 0.1.
    m.UpdateFrom(80, 339, 400, 400);
    EXPECT_EQ(m.dx, -20);
    EXPECT_EQ(m.dy, 40);
    EXPECT_FLOAT_EQ(m.fdy, 0.1f);
}

TEST(MouseHandler, YCountsUpwardFromTheBottomRow) {
    MouseHandler m;
    m.UpdateFrom(0, 479, 640, 480);
    EXPECT_EQ(m.y, 0);
    m.UpdateFrom(0, 0, 640, 480);
    EXPECT_EQ(m.y, 479);
    m.UpdateFrom(-5, 500, 640, 480);  // outside the window
    EXPECT_EQ(m.x, -5);
    EXPECT_EQ(m.y, -21);
}

TEST(MouseHandler, ZeroClientSizeKeepsTheFractions) {
    MouseHandler m;
    m.UpdateFrom(32, 31, 64, 64);
    // A zero size cannot be divided by, so both fractions stay at 32 / 64 = 0.5 while x still
    // moves.
    m.UpdateFrom(10, 10, 0, 0);
    EXPECT_FLOAT_EQ(m.fx, 0.5f);
    EXPECT_FLOAT_EQ(m.fy, 0.5f);
    EXPECT_EQ(m.x, 10);
}

TEST(MouseHandler, WheelNotchesAreSummedPerFrame) {
    MouseHandler m;
    m.OnMouseEvent(false, false, false, 0, 0, 120);
    m.OnMouseEvent(false, false, false, 0, 0, 120);
    m.OnMouseEvent(false, false, false, 0, 0, -120);
    m.UpdateFrom(0, 0, 10, 10);
    EXPECT_EQ(m.wheel, 120);
    EXPECT_EQ(m.wheelAccum, 0);
    // The first update took the sum and zeroed it, so a frame without notches reports 0.
    m.UpdateFrom(0, 0, 10, 10);
    EXPECT_EQ(m.wheel, 0);
}

TEST(MouseHandler, ButtonsUseTheKeyStates) {
    MouseHandler m;
    m.OnMouseEvent(true, false, true, 0, 0, 0);
    m.UpdateFrom(0, 0, 10, 10);
    EXPECT_EQ(m.buttonState[MouseHandler::kLeft], KeyPressed);
    EXPECT_EQ(m.buttonState[MouseHandler::kRight], KeyUp);
    EXPECT_EQ(m.buttonState[MouseHandler::kMiddle], KeyPressed);
    // An event carries all three buttons, so middle is passed as held again or it would count as
    // released.
    m.OnMouseEvent(false, false, true, 0, 0, 0);
    m.UpdateFrom(0, 0, 10, 10);
    EXPECT_EQ(m.buttonState[MouseHandler::kLeft], KeyReleased);
    EXPECT_EQ(m.buttonState[MouseHandler::kMiddle], KeyDown);
}

TEST(ClassicWheelDelta, SignedUnitsOf120HeldWithin16Bits) {
    struct Case {
        int notches;
        bool flipped;
        int expected;
    };
    // 1000 notches would be 120000, which is held at 32767.
    const Case cases[] = {
        {1, false, 120}, {-2, false, -240},    {1, true, -120},
        {0, false, 0},   {1000, false, 32767}, {-1000, false, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassicWheelDelta(c.notches, c.flipped), c.expected) << c.notches;
    }
}

}  // namespace
