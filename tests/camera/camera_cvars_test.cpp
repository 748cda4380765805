/*
 * Drives a camera's console variables with typed lines and checks both sides of them: the text
 * that is printed and the camera fields that change. A bare name prints a value, and a name with
 * arguments writes it. The variables act on whichever camera called BindCvars last, so the fixture
 * binds its own camera before each test. Tests that rebind or remove variables rely on that next
 * binding to put things right again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "camera/camera.h"
#include "console/command.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "console/cvar.h"
#include "math/math3d.h"
#include "tests/harness/console_capture.h"

namespace {

// A console that collects what is printed, and a camera with the start-up
// values, its cvars bound.
class CameraCvarsTest : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        // The expected texts below spell out these start values, -5 for the position and 0.01 and
        // 100 for the clip planes, so a change here has to be made there too.
        Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
        cam.zNear = 0.01f;
        cam.zFar = 100.0f;
        cam.BindCvars();
    }

    ConsoleCapture text;
    Camera cam;
};

TEST_F(CameraCvarsTest, RegisteredRightAfterTheConsolesOwn) {
    const char* const names[] = {
        "CamPos",         "CamAngle",       "CamTrackMethod", "CamTrackLerpC",
        "CamTrackSlerpC", "CamOffsetPos",   "CamOffsetAngle", "CamZNear",
        "CamZFar",        "CamAdjustRatio", "CamHalfWidth",   "CamHalfHeight",
    };
    // Start one past the console's help cvar, so the test fixes the order of the twelve names and
    // their place after it, not an absolute index.
    int first = 0;
    while (first < cvarCount() && cvarAt(first) != &consoleCvars().helpCommand) ++first;
    ++first;
    for (int i = 0; i < 12; ++i) {
        Cvar* cvar = cvarAt(first + i);
        ASSERT_NE(cvar, nullptr);
        EXPECT_STREQ(cvar->Name(), names[i]);
    }
}

TEST_F(CameraCvarsTest, PrintFormsOfTheStartUpValues) {
    struct Case {
        const char* line;
        const char* printed;
    };
    // Position, CamZNear and CamZFar come from SetUp; the other values are those a new Camera
    // starts with.
    const Case cases[] = {
        {"CamPos", "CamPos := -5.000000 0.000000 0.000000\n"},
        {"CamZNear", "CamZNear := 0.010000\n"},
        {"CamZFar", "CamZFar := 100.000000\n"},
        {"CamAngle", "CamAngle := 0.000000 0.000000 0.000000 1.000000\n"},
        {"CamAdjustRatio", "CamAdjustRatio := 1\n"},
        {"CamTrackMethod", "CamTrackMethod := 0\n"},
        {"CamOffsetPos", "CamOffsetPos := -25.000000 0.000000 5.000000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(text.Run(c.line), c.printed);
}

TEST_F(CameraCvarsTest, WritesReachTheFieldsAsTyped) {
    // The quaternion is stored with its typed length of 2, not normalised.
    text.Run("CamAngle 0 0 0 2");
    EXPECT_EQ(cam.orientation.w, 2.0f);
    text.Run("CamHalfWidth 0.5");
    EXPECT_EQ(cam.halfWidth, 0.5f);
    text.Run("CamTrackMethod 2");
    EXPECT_EQ(cam.trackMethod, 2);
    // Two of three components are enough for a write; z is 0 afterwards, as it was before.
    text.Run("CamPos 1 2");
    EXPECT_EQ(cam.position.x, 1.0f);
    EXPECT_EQ(cam.position.y, 2.0f);
    EXPECT_EQ(cam.position.z, 0.0f);
}

TEST_F(CameraCvarsTest, ValuesThatLeaveNothingToDrawAreRefusedAndTheOldOnesStay) {
    struct Case {
        const char* line;
        const char* message;
    };
    // CamZNear 100 equals the far plane, so the case shows that equal planes are refused as well
    // as crossed ones.
    const Case cases[] = {
        {"CamZNear 100", "CamZNear 100 refused: it must stay below CamZFar (100); CamZNear stays 0.01\n"},
        {"CamZFar 0.005", "CamZFar 0.005 refused: it must stay above CamZNear (0.01); CamZFar stays 100\n"},
        {"CamAngle 0 0 0 0",
         "CamAngle refused: a rotation needs a quaternion of non-zero length; CamAngle stays 0 0 0 1\n"},
        {"CamOffsetAngle 0 0 0 0",
         "CamOffsetAngle refused: a rotation needs a quaternion of non-zero length; "
         "CamOffsetAngle stays 0 0 0 1\n"},
    };
    const Quat offsetAngle = cam.offsetAngle;
    for (const Case& c : cases) EXPECT_EQ(text.Run(c.line), c.message);
    EXPECT_EQ(cam.zNear, 0.01f);
    EXPECT_EQ(cam.zFar, 100.0f);
    EXPECT_EQ(cam.orientation.w, 1.0f);
    EXPECT_EQ(cam.offsetAngle.w, offsetAngle.w);

    // Moving both apart in the right order is taken.
    text.Run("CamZFar 500");
    // 200 lies beyond the old far plane of 100 and is taken only because CamZFar was raised to 500
    // first.
    text.Run("CamZNear 200");
    EXPECT_EQ(cam.zNear, 200.0f);
    EXPECT_EQ(cam.zFar, 500.0f);
}

TEST_F(CameraCvarsTest, RebindingMovesTheCvarsToAnotherCamera) {
    Camera other;
    other.BindCvars();
    other.BindCvars();  // a second call changes nothing
    text.Run("CamZFar 55");
    EXPECT_EQ(other.zFar, 55.0f);
    EXPECT_EQ(cam.zFar, 100.0f);
}

TEST_F(CameraCvarsTest, BindingAgainRegistersWhatTheRegistryNoLongerHolds) {
    // As after cvarRemoveAll, which would also take this binary's other
    // static commands with it.
    const char* const dropped[] = {"CamZNear", "CamZFar", "CamHalfHeight"};
    for (const char* name : dropped) cvarRemove(cvarFind(name));
    ASSERT_EQ(cvarFind("CamZFar"), nullptr);
    const int count = cvarCount();
    text.Clear();
    cam.BindCvars();
    // Only the three removed names are added back; the ones still registered are neither
    // duplicated nor reported.
    EXPECT_EQ(cvarCount(), count + 3);
    EXPECT_EQ(text.Text(), "");
    text.Run("CamZFar 55");
    EXPECT_EQ(cam.zFar, 55.0f);
    EXPECT_NE(cvarFind("CamHalfHeight"), nullptr);
}

}  // namespace
