// Pause and single step over the real motion state and the console commands.

#include "console/command.h"
#include "surface/objects/motion_pause.h"
#include "tests/surface/surface_fixture.h"

namespace {

class MotionPauseTest : public SurfaceTest {
  protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        cmdInit();
        // The world's pause state outlives a single test, so it is set to running here and again
        // in TearDown; a test that ended paused would otherwise hold the objects still in the next
        // one.
        SetMotionPaused(&WorldMotionPause(), false);
        // One moving object, well inside the walls for a few steps.
        PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
        surfObjs[0].velocity = {1.0f, 0.0f, 0.0f};
        ClearText();
    }
    void TearDown() override {
        SetMotionPaused(&WorldMotionPause(), false);
        SurfaceTest::TearDown();
    }
    float X() const { return surfObjs[0].position.x; }
};

TEST_F(MotionPauseTest, PauseHoldsTheObjectsAndKeepsTheirSpeed) {
    StepWorldMotion();
    const float moved = X();
    EXPECT_GT(moved, 0.0f);

    cmdExecLine("pause");
    EXPECT_EQ(ConsoleText(), "Motion paused (step advances one frame)\n");
    for (int frame = 0; frame < 5; ++frame) StepWorldMotion();
    // The comparison is exact because a held frame must not touch the position at all.
    EXPECT_EQ(X(), moved);
    EXPECT_EQ(surfObjs[0].velocity.x, 1.0f);
    EXPECT_EQ(VelScalar, 0.005f);

    ClearText();
    cmdExecLine("pause");
    EXPECT_EQ(ConsoleText(), "Motion resumed\n");
    StepWorldMotion();
    // The speed was kept through the pause, so one more step adds the same distance again: 0.005,
    // then 0.01.
    EXPECT_FLOAT_EQ(X(), 2.0f * moved);
}

TEST_F(MotionPauseTest, EachStepLetsExactlyOneMotionStepThrough) {
    cmdExecLine("pause 1");
    const float start = X();
    cmdExecLine("step");
    StepWorldMotion();
    const float once = X();
    EXPECT_FLOAT_EQ(once, start + VelScalar);
    // The single request was used up by the step above, so this one holds the object still.
    StepWorldMotion();
    EXPECT_EQ(X(), once);

    // Two requests in one frame are two frames of motion, one per frame.
    cmdExecLine("step");
    cmdExecLine("step");
    StepWorldMotion();
    StepWorldMotion();
    StepWorldMotion();
    EXPECT_FLOAT_EQ(X(), once + 2.0f * VelScalar);
}

TEST_F(MotionPauseTest, StepIsRefusedWhileRunningAndWhenTooManyWait) {
    cmdExecLine("step");
    EXPECT_EQ(ConsoleText(), "step: the motion is running; type pause first\n");
    // A local state keeps the limit checks apart from the world's pause, which the command above
    // goes through.
    MotionPause state;
    SetMotionPaused(&state, true);
    for (int i = 0; i < kMaxPendingSteps; ++i) EXPECT_TRUE(RequestMotionStep(&state));
    EXPECT_FALSE(RequestMotionStep(&state));
    // Resuming drops the steps that were still waiting.
    SetMotionPaused(&state, false);
    SetMotionPaused(&state, true);
    EXPECT_FALSE(TakeMotionStep(&state));
}

TEST_F(MotionPauseTest, ObjectsCreatedWhilePausedStillBoundTheWorld) {
    cmdExecLine("pause 1");
    PlaceSurfObjs({{0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}});
    // Emptying the box first proves that the paused step fills it again: centres at -0.5 and 0.5,
    // with bounds reaching 1 to either side, give -1.5 to 1.5.
    Box3SetEmpty(&worldBounds);
    StepWorldMotion();
    EXPECT_EQ(worldBounds.min.x, -1.5f);
    EXPECT_EQ(worldBounds.max.x, 1.5f);
}

}  // namespace
