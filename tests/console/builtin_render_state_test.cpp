// The render-state cvars applied to a real GL context.

#include "console/console_cvars.h"
#include "tests/console/ui_gl_support.h"

namespace {

// Runs console lines that set render variables, then queries the GL context or reads pixels back
// to confirm that the setting reached GL and not just the variable. The tables of cases are
// ordered: each line starts from the state the previous one left, so a refused value shows up as
// unchanged state.
GLint PolygonMode() {
    // GL_POLYGON_MODE returns two integers, front then back, so a single GLint would be overrun.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], modes[1]) << "front and back differ";
    return modes[0];
}

GLint CulledFace() {
    GLint face = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &face);
    return face;
}

TEST_F(ConsoleGlTest, PolygonModeSelectsPointsLinesOrFill) {
    const struct {
        const char* line;
        GLint mode;
        const char* printed;
    } cases[] = {
        {"polygonMode 1", GL_LINE, "polygonMode := 1\n"},
        {"polygonMode 0", GL_POINT, "polygonMode := 0\n"},
        {"polygonMode 7", GL_POINT,
         "polygonMode 7 refused: the range is 0 to 2; polygonMode stays 0\n"},
        {"polygonMode 1", GL_LINE, "polygonMode := 1\n"},
        {"polygonMode 2", GL_FILL, "polygonMode := 2\n"},
    };
    for (const auto& c : cases) {
        cmdExecLine(c.line);
        EXPECT_EQ(PolygonMode(), c.mode) << c.line;
        EXPECT_EQ(TakeText(), c.printed) << c.line;
    }
    // Naming the variable alone re-applies it.
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    // The direct GL call left the variable at 2 while GL draws points, so only a fresh application
    // can bring back GL_FILL.
    cmdExecLine("polygonMode");
    EXPECT_EQ(PolygonMode(), GL_FILL);
}

// Turning culling off leaves the selected face alone: after "cullFace 2", "cullFace 0" disables
// culling but GL_FRONT is still reported.
TEST_F(ConsoleGlTest, CullFaceChoosesTheCulledFace) {
    const struct {
        const char* line;
        bool enabled;
        GLint face;
    } cases[] = {
        {"cullFace 2", true, GL_FRONT}, {"cullFace 0", false, GL_FRONT},
        {"cullFace 5", false, GL_FRONT},  // refused: nothing changes
        {"cullFace 1", true, GL_BACK},  {"cullFace -1", true, GL_BACK},
        {"cullFace 0", false, GL_BACK},
    };
    for (const auto& c : cases) {
        cmdExecLine(c.line);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.enabled) << c.line;
        EXPECT_EQ(CulledFace(), c.face) << c.line;
    }
}

TEST_F(ConsoleGlTest, DepthTestSwitchesDepthTesting) {
    for (const char* line : {"depthTest 1", "depthTest 0", "depthTest 9"}) {
        cmdExecLine(line);
        // Compares GL with the variable itself, so the two must agree even after the 9, whatever
        // value the variable then holds.
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, depthTest != 0) << line;
    }
    cmdExecLine("depthTest 0");
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(ConsoleGlTest, ClearColorColoursTheNextClear) {
    cmdExecLine("clearColor 0.2 0.2 0.2 1");
    EXPECT_EQ(TakeText(), "clearColor := 0.200000 0.200000 0.200000 1.000000\n");
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char rgb[3];
    CellColour(10, 10, rgb);
    // 0.2 * 255 = 51; the tolerance of 1 allows for rounding in the framebuffer.
    EXPECT_NEAR(rgb[0], 51, 1);
    EXPECT_NEAR(rgb[2], 51, 1);

    // Only red and green are given, so blue must still read 51 from the earlier 0.2.
    cmdExecLine("clearColor 1 0");  // blue and alpha stay
    glClear(GL_COLOR_BUFFER_BIT);
    CellColour(10, 10, rgb);
    EXPECT_NEAR(rgb[0], 255, 1);
    EXPECT_NEAR(rgb[1], 0, 1);
    EXPECT_NEAR(rgb[2], 51, 1);
    cmdExecLine("clearColor 0 0 0 1");
}

}  // namespace
