#include "platform/display.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/error_box.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/window_proc.h"

namespace {

// Kept at file level because the capture callback is a plain function pointer and has no object to
// write to.
std::vector<std::string> errors;
void CaptureError(const char* text) {
    errors.push_back(text);
}

// Handles every pending event, as the main loop does before a frame.
void DrainEvents() {
    // Ends on the first result other than Handled, whatever that result is.
    while (PumpEvent() == PumpResult::Handled) {
    }
}

// The window system applies a mode change in its own time: handles events
// until the client width is (or, with `equal` false, is no longer) `width`,
// or a few seconds have passed.
void DrainEventsUntilWidth(const Display& screen, int width, bool equal) {
    // Running out of time is not reported here, so callers have to check the width themselves
    // afterwards.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((screen.clientWidth == width) != equal && std::chrono::steady_clock::now() < deadline) {
        DrainEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

GLint ViewportWidth() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL_VIEWPORT returns x, y, width and height in that order.
    return viewport[2];
}

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        errors.clear();
        // Installed before InitDisplay, so an error during start-up is captured and no box blocks
        // the test run.
        SetErrorCapture(CaptureError);
        QuitRequested = 0;
        // A skip in SetUp leaves out the test body but not TearDown, so Shutdown also runs on a
        // display that did not open.
        if (!screen.InitDisplay()) GTEST_SKIP() << "no display";
        DrainEvents();
    }
    void TearDown() override {
        screen.Shutdown();
        SetErrorCapture(nullptr);
        QuitRequested = 0;
    }

    Display screen;
};

TEST_F(DisplayTest, OpensTheTitledWindowWithItsClientSizeAndViewport) {
    EXPECT_STREQ(screen.Title(), "Z_Uzovar3A");
    EXPECT_EQ(screen.clientWidth, Display::kWindowWidth);
    EXPECT_EQ(screen.clientHeight, Display::kWindowHeight);
    EXPECT_EQ(screen.GL().ViewportWidth(), Display::kWindowWidth);
    EXPECT_EQ(screen.GL().ViewportHeight(), Display::kWindowHeight);
    EXPECT_EQ(ViewportWidth(), Display::kWindowWidth);
    EXPECT_TRUE(screen.HasExtension(""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DisplayTest, ClearUsesTheClearFlagsAndSwapPresents) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    screen.Clear();
    unsigned char pixel[4] = {};
    // Read before Swap, because the content of the back buffer is undefined once it has been
    // swapped.
    glReadBuffer(GL_BACK);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    // With the flag off, the red clear colour must not reach the buffer: the pixel stays blue from
    // the first Clear and its red part stays 0.
    screen.clearColour = false;
    screen.Clear();
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    screen.Swap();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

std::vector<std::string> notices;
void CaptureNotice(const char* line) {
    notices.push_back(line);
}

TEST_F(DisplayTest, FullScreenAndBackKeepClientViewportAndTheirNoticeTogether) {
    notices.clear();
    screen.SetNoticeHandler(CaptureNotice);
    const bool taken = screen.SetMode(true, 0, 0, 0);
    DrainEvents();
    // The size is the one the window has, not the one asked for; without a
    // window manager (a bare Xvfb) nobody resizes the window: the display
    // says so, goes back to the window and the change failed.
    EXPECT_EQ(screen.fullScreen, taken);
    EXPECT_EQ(screen.GL().ViewportWidth(), screen.drawableWidth);
    EXPECT_EQ(ViewportWidth(), screen.drawableWidth);
    EXPECT_EQ(screen.drawableWidth, screen.clientWidth);  // no scaling under X11
    if (!taken) {
        EXPECT_EQ(screen.clientWidth, Display::kWindowWidth);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind("Display: the window is 640x480, not the ", 0), 0u)
            << notices[0];
    } else {
        EXPECT_NE(screen.clientWidth, Display::kWindowWidth);
        EXPECT_TRUE(notices.empty());
    }

    notices.clear();
    EXPECT_TRUE(screen.SetMode(false, 0, 0, 0));
    DrainEventsUntilWidth(screen, Display::kWindowWidth, true);
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_EQ(screen.clientWidth, Display::kWindowWidth);
    EXPECT_EQ(screen.clientHeight, Display::kWindowHeight);
    EXPECT_EQ(ViewportWidth(), Display::kWindowWidth);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(errors.empty());
    screen.SetNoticeHandler(nullptr);
}

TEST_F(DisplayTest, RefusedModeIsReportedAndChangesNothing) {
    // The refusal must leave both the mode flag and the client size as they were, with exactly one
    // error reported.
    EXPECT_FALSE(screen.SetMode(true, 1, 2, 3));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Could not change video mode to 1x2x3");
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_EQ(screen.clientWidth, Display::kWindowWidth);
    // Going back to a window while windowed changes nothing.
    EXPECT_TRUE(screen.SetMode(false, 0, 0, 0));
    EXPECT_EQ(screen.clientWidth, Display::kWindowWidth);
}

TEST_F(DisplayTest, CloseRequestOnlySetsTheQuitFlag) {
    PostWindowCloseRequest();
    int turns = 0;
    // Other events may be queued ahead of the close request, so several turns are allowed. The
    // bound makes a lost request fail the test instead of hanging it.
    while (QuitRequested == 0 && turns < 1000) {
        PumpEvent();
        ++turns;
    }
    EXPECT_EQ(QuitRequested, 1);
    // The window is still there: the event only raises the flag, and the shutdown is left to
    // whoever reads it.
    EXPECT_NE(screen.Window(), nullptr);
}

TEST_F(DisplayTest, HandOversRouteEventsAndShutdownEndsThem) {
    KeyboardHandler keys;
    MouseHandler pointer;
    screen.HandOverKeyboard(&keys);
    screen.HandOverMouse(&pointer);
    EXPECT_EQ(WindowTargets().keyboard, &keys);
    EXPECT_EQ(WindowTargets().mouse, &pointer);
    EXPECT_EQ(WindowTargets().display, &screen);
    // The cursor is sampled in client pixels wherever it is.
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen.CursorInClient(&x, &y));
    // The handlers are locals that die before TearDown runs, so the routing has to be ended here.
    // TearDown then calls Shutdown a second time.
    screen.Shutdown();
    EXPECT_EQ(WindowTargets().keyboard, nullptr);
    EXPECT_EQ(WindowTargets().display, nullptr);
    EXPECT_FALSE(screen.CursorInClient(&x, &y));
}

}  // namespace
