/*
 * Feeds key events to a real keyboard handler and checks the camera pose that the free-fly step
 * makes of them. Most tests go through Frame, which must update the handler before the step reads
 * it and end the keyboard frame afterwards; one calls the reading and applying functions directly.
 * The step takes its camera, keyboard, on/off switch, speed and turn angle from globals, so tests
 * steer it by assigning those.
 */
#include "camera/free_fly.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/camera.h"
#include "console/command.h"
#include "console/console_cvars.h"
#include "math/math3d.h"
#include "platform/key_codes.h"
#include "platform/keyboard_handler.h"

namespace {

// The process-wide camera and keyboard at their start-up values, with the
// free-fly keys switched on; frames are run as the application runs them.
class FreeFlyTest : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        camera = &cam;
        keyboard = &keys;
        Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
        cam.BindCvars();
        cameraKeys = 1;
        // Speed is in world units per step and camRot in degrees per step: one frame of 'e' takes
        // x from -5 to -4.9.
        camSpeed = 0.1f;
        camRot = 3.0f;
    }
    // The globals point at members of the fixture, which is destroyed after each test, so they
    // must not outlive it.
    void TearDown() override {
        camera = nullptr;
        keyboard = nullptr;
        cameraKeys = 0;
    }

    // One frame with exactly the characters in `held` down.
    void Frame(const std::string& held) {
        // Releasing every code first gives a key that was held in the last frame, but is not in
        // `held`, its key-up event.
        for (int vk = 0; vk < kKeyCodeCount; ++vk) keys.OnKeyUp(vk);
        for (char c : held) keys.OnKeyDown(KeyScanChar(c) & 0xFF);
        keys.Update();
        StepFreeFlyCamera();
        keys.EndFrame();
    }

    Camera cam;
    KeyboardHandler keys;
};

TEST_F(FreeFlyTest, ForwardMovesAlongTheViewingDirection) {
    Frame("e");
    EXPECT_FLOAT_EQ(cam.position.x, -4.9f);
    EXPECT_EQ(cam.position.y, 0.0f);
    EXPECT_EQ(cam.position.z, 0.0f);

    // Turned 90 degrees to the left, forward is world +Y.
    Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
    QuatFromAxisAngle(0, 0, 1, 90, &cam.orientation);
    // Drops what the first frame left in the handler, so this 'e' starts from a clean keyboard.
    keys.Clear();
    Frame("e");
    EXPECT_NEAR(cam.position.x, -5.0f, 1e-6f);
    EXPECT_NEAR(cam.position.y, 0.1f, 1e-6f);
    EXPECT_NEAR(cam.position.z, 0.0f, 1e-6f);
}

TEST_F(FreeFlyTest, EachKeyMovesOrTurnsAboutItsAxis) {
    struct Case {
        char key;
        float dx, dy, dz;  // movement in world units
        float ax, ay, az;  // expected turn axis (sign gives direction)
    };
    const Case cases[] = {
        {'e', 0.1f, 0, 0, 0, 0, 0},  {'d', -0.1f, 0, 0, 0, 0, 0}, {'s', 0, 0.1f, 0, 0, 0, 0},
        {'f', 0, -0.1f, 0, 0, 0, 0}, {'r', 0, 0, 0.1f, 0, 0, 0},  {'v', 0, 0, -0.1f, 0, 0, 0},
        {'o', 0, 0, 0, 1, 0, 0},     {'u', 0, 0, 0, -1, 0, 0},    {'i', 0, 0, 0, 0, 1, 0},
        {'k', 0, 0, 0, 0, -1, 0},    {'j', 0, 0, 0, 0, 0, 1},     {'l', 0, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts at the origin with the identity orientation, where camera axes and
        // world axes coincide, so the table can give world values.
        Vec3Set(&cam.position, 0, 0, 0);
        Vec4Set(&cam.orientation, 0, 0, 0, 1);
        FreeFlyKeys active{};
        FreeFlyKeys none{};
        keys.Clear();
        keys.OnKeyDown(KeyScanChar(c.key) & 0xFF);
        keys.Update();
        active = ReadFreeFlyKeys(keys);
        ApplyFreeFlyStep(&cam, active, 0.1f, 3.0f);
        // A step without keys must add nothing, so the expected values are still those of a single
        // step.
        ApplyFreeFlyStep(&cam, none, 0.1f, 3.0f);
        EXPECT_NEAR(cam.position.x, c.dx, 1e-6f);
        EXPECT_NEAR(cam.position.y, c.dy, 1e-6f);
        EXPECT_NEAR(cam.position.z, c.dz, 1e-6f);
        // A 3-degree turn has vector part sin(1.5 degrees) times the axis.
        const float s = 0.02617695f;
        EXPECT_NEAR(cam.orientation.x, c.ax * s, 1e-6f);
        EXPECT_NEAR(cam.orientation.y, c.ay * s, 1e-6f);
        EXPECT_NEAR(cam.orientation.z, c.az * s, 1e-6f);
    }
}

TEST_F(FreeFlyTest, PitchDownTipsTheForwardAxisDown) {
    camRot = 90.0f;
    Frame("i");
    // A turn of +90 degrees about +Y carries +X to -Z, so a positive pitch looks down.
    Vec3 forward{1, 0, 0};
    QuatRotateVec3(&forward, &cam.orientation, &forward);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

TEST_F(FreeFlyTest, OppositeKeysCancel) {
    cmdExecLine("CamAngle 0 0 0 2");  // non-unit, as typed on the console
    // All twelve keys are down, which makes six opposite pairs, three for movement and three for
    // turning.
    Frame("edsfrvuokijl");
    EXPECT_FLOAT_EQ(cam.position.x, -5.0f);
    EXPECT_EQ(cam.position.y, 0.0f);
    EXPECT_EQ(cam.position.z, 0.0f);
    EXPECT_EQ(cam.orientation.w, 2.0f);  // no turn: left unnormalised
}

TEST_F(FreeFlyTest, NonUnitOrientationIsNormalisedOnTheFirstTurn) {
    cmdExecLine("CamAngle 0 0 0 2");
    Frame("");
    EXPECT_EQ(cam.orientation.w, 2.0f);
    Frame("j");
    EXPECT_NEAR(Vec4Length(&cam.orientation), 1.0f, 1e-6f);
    // This is sin(1.5 degrees). Without normalising, the starting length of 2 would carry over and
    // give about 0.052.
    EXPECT_NEAR(cam.orientation.z, 0.02617695f, 1e-6f);
}

TEST_F(FreeFlyTest, MovementUsesTheOrientationBeforeThisFramesTurn) {
    camRot = 90.0f;
    // Turning first would make forward +Y and end at y = 0.1; x = -4.9 shows that the move comes
    // first.
    Frame("ej");
    EXPECT_NEAR(cam.position.x, -4.9f, 1e-6f);
    EXPECT_NEAR(cam.position.y, 0.0f, 1e-6f);
}

TEST_F(FreeFlyTest, TappedKeyActsWhenPressedAndWhenReleased) {
    Frame("e");
    Frame("");
    Frame("");
    // The press and the release count one step each, -5 + 0.1 + 0.1 = -4.8, and the third frame
    // adds nothing.
    EXPECT_NEAR(cam.position.x, -4.8f, 1e-6f);
}

TEST_F(FreeFlyTest, SwitchedOffOrWithoutObjectsNothingChanges) {
    cameraKeys = 0;
    Frame("ej");
    EXPECT_EQ(cam.position.x, -5.0f);
    EXPECT_EQ(cam.orientation.z, 0.0f);

    cameraKeys = 1;
    // The two pointers are cleared one at a time, so each null check is exercised alone.
    keyboard = nullptr;
    StepFreeFlyCamera();
    keyboard = &keys;
    camera = nullptr;
    StepFreeFlyCamera();
    EXPECT_EQ(cam.position.x, -5.0f);
}

}  // namespace
