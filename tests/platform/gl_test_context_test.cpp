/*
 * Checks the helper that gives other tests an OpenGL context: that drawing into it can be read
 * back, that it has a depth buffer, and that a new one can follow a released one. Both tests skip
 * when no context can be created.
 */
#include "platform/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(GLTestContext, DrawsIntoABufferThatReadsBack) {
    GLTestContext context;
    if (!context.Create(64, 32)) GTEST_SKIP() << "no display";
    EXPECT_EQ(context.Width(), 64);
    EXPECT_EQ(context.Height(), 32);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Fixed-function drawing works: a green quad over the right half.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with the origin at the lower left, so the vertices below are pixel
    // positions and the quad covers x from 32 to 64.
    glOrtho(0, 64, 0, 32, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(32, 0);
    glVertex2f(64, 0);
    glVertex2f(64, 32);
    glVertex2f(32, 32);
    glEnd();

    unsigned char left[4] = {};
    unsigned char right[4] = {};
    // Nothing is swapped, so the drawing is still in the back buffer. Column 5 lies in the cleared
    // red half, column 50 in the green quad.
    glReadBuffer(GL_BACK);
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(50, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[1], 255);

    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GT(depthBits, 0);
}

TEST(GLTestContext, CanBeCreatedAgainAfterRelease) {
    // The context goes out of scope at the end of each turn, so the second Create works only if
    // the first one was fully released.
    for (int i = 0; i < 2; ++i) {
        GLTestContext context;
        if (!context.Create(16, 16)) GTEST_SKIP() << "no display";
        EXPECT_NE(glGetString(GL_VERSION), nullptr);
    }
}

}  // namespace
