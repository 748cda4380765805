/*
 * Checks how Camera::Track brings a camera to the position and orientation its target pointers
 * name. Each test sets a method, the fractions and the pointers on a camera standing at x = -5,
 * calls Track and compares the pose. Method 1 takes the targets over in one call, method 2 covers
 * a fraction of the way to a goal shifted by the camera's offsets, and methods 0 and 3 leave the
 * pose alone.
 */
#include <gtest/gtest.h>

#include "camera/camera.h"
#include "math/math3d.h"

namespace {

class TrackTest : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
        Vec3Set(&targetPosition, 10.0f, 20.0f, 30.0f);
        // 90 degrees about Z gives z = w = 0.7071, unlike the 0 and 1 of an unturned camera, so a
        // copied orientation can be told from an untouched one.
        QuatFromAxisAngle(0, 0, 1, 90, &targetOrientation);
    }

    Camera cam;
    Vec3 targetPosition;
    Quat targetOrientation;
};

TEST_F(TrackTest, SnapWithOnlyAPositionKeepsTheOrientation) {
    cam.trackMethod = 1;
    cam.trackPosition = &targetPosition;
    Quat before = cam.orientation;
    cam.Track();
    EXPECT_EQ(cam.position.x, 10.0f);
    EXPECT_EQ(cam.position.y, 20.0f);
    EXPECT_EQ(cam.position.z, 30.0f);
    EXPECT_EQ(cam.orientation.w, before.w);
    EXPECT_EQ(cam.orientation.z, before.z);
}

TEST_F(TrackTest, SnapIgnoresTheOffsets) {
    cam.trackMethod = 1;
    cam.trackPosition = &targetPosition;
    cam.trackOrientation = &targetOrientation;
    cam.Track();
    EXPECT_EQ(cam.position.x, 10.0f);
    EXPECT_EQ(cam.orientation.z, targetOrientation.z);
    EXPECT_EQ(cam.orientation.w, targetOrientation.w);
}

TEST_F(TrackTest, FullFollowStepReachesTheOffsetGoal) {
    cam.trackMethod = 2;
    cam.trackLerpC = 1.0f;
    cam.trackSlerpC = 1.0f;
    // Turns about different axes do not commute, so this offset also pins the order of the product
    // below: target first, then offset.
    QuatFromAxisAngle(0, 1, 0, 30, &cam.offsetAngle);
    cam.trackPosition = &targetPosition;
    cam.trackOrientation = &targetOrientation;
    cam.Track();

    Quat goal;
    QuatMul(&targetOrientation, &cam.offsetAngle, &goal);
    EXPECT_NEAR(cam.orientation.x, goal.x, 1e-5f);
    EXPECT_NEAR(cam.orientation.y, goal.y, 1e-5f);
    EXPECT_NEAR(cam.orientation.z, goal.z, 1e-5f);
    EXPECT_NEAR(cam.orientation.w, goal.w, 1e-5f);

    // The offset (-25, 0, 5) is placed with the turned camera.
    Vec3 offset;
    QuatRotateVec3(&cam.offsetPos, &goal, &offset);
    EXPECT_NEAR(cam.position.x, 10.0f + offset.x, 1e-4f);
    EXPECT_NEAR(cam.position.y, 20.0f + offset.y, 1e-4f);
    EXPECT_NEAR(cam.position.z, 30.0f + offset.z, 1e-4f);
}

TEST_F(TrackTest, FollowCoversTheFractionOfTheRemainingDistance) {
    cam.trackMethod = 2;
    cam.trackLerpC = 0.5f;
    // With no offset the goal is the target itself: x goes from -5 by half of 15 to 2.5, then by
    // half of 7.5 to 6.25, while z goes 0, 15, 22.5.
    Vec3Set(&cam.offsetPos, 0.0f, 0.0f, 0.0f);
    cam.trackPosition = &targetPosition;
    cam.Track();
    EXPECT_FLOAT_EQ(cam.position.x, 2.5f);
    cam.Track();
    EXPECT_FLOAT_EQ(cam.position.x, 6.25f);
    EXPECT_FLOAT_EQ(cam.position.z, 22.5f);
}

TEST_F(TrackTest, StepsThatDoNotMoveTheCamera) {
    struct Case {
        int method;
        float lerp, slerp;
        bool withTargets;
    };
    const Case cases[] = {
        {2, 0.0f, 0.0f, true},                          // zero fractions
        {2, 1.0f, 1.0f, false},                         // no targets
        {1, 1.0f, 1.0f, false}, {0, 1.0f, 1.0f, true},  // tracking off
        {3, 1.0f, 1.0f, true},                          // unknown method
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A new camera hides the fixture's, so no case starts from the pose or pointers an earlier
        // one left.
        Camera cam;
        Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
        cam.trackMethod = c.method;
        cam.trackLerpC = c.lerp;
        cam.trackSlerpC = c.slerp;
        if (c.withTargets) {
            cam.trackPosition = &targetPosition;
            cam.trackOrientation = &targetOrientation;
        }
        cam.Track();
        EXPECT_EQ(cam.position.x, -5.0f);
        EXPECT_EQ(cam.position.y, 0.0f);
        EXPECT_EQ(cam.position.z, 0.0f);
        EXPECT_FLOAT_EQ(cam.orientation.w, 1.0f);
        EXPECT_EQ(cam.orientation.z, 0.0f);
    }
}

}  // namespace
