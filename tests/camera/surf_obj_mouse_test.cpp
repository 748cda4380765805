// Shaping with the mouse and keys, frame by frame, against the pick maths:
// a click picks or drops the selection, a drag that starts on the selected
// SurfObj moves it (with Shift toward and away from the camera) and is not
// the orbit's, a drag from anywhere else is, and the keys edit through the
// console commands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/camera.h"
#include "camera/pick_ray.h"
#include "camera/surf_obj_mouse.h"
#include "camera/view_volume.h"
#include "console/command.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_edit.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/shaping_commands.h"
#include "surface/world/world_cvars.h"
#include "tests/harness/console_capture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class SurfObjMouseTest : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        ResetSurfaceSettings();
        InstallShapingCommands();
        ClearSceneHistory();
        SurfObjCount = 0;
        CreateSurfObjs();
        // Two SurfObjs on the line of sight, one beside it; the camera at
        // (-5, 0, 0) looks along +x.
        AddSurfObj({0.0f, 0.0f, 0.0f});
        AddSurfObj({0.8f, 0.0f, 0.0f});
        AddSurfObj({0.0f, -0.9f, 0.6f});
        ClearSurfObjSelection();
        cam.position = Vec3{-5.0f, 0.0f, 0.0f};
        cam.zNear = 1.0f;
        cam.zFar = 10000.0f;
    }
    void TearDown() override {
        ClearSceneHistory();
        DestroySurfObjs();
        ResetSurfaceSettings();
    }

    // One frame with the pointer at window pixel (x, y), y down from the
    // top, the left button as given and Shift held or not. True when the
    // frame's left drag was the SurfObj's.
    bool Frame(int x, int y, bool left, bool shift = false) {
        mouse.OnMouseEvent(left, false, false, 0, 0, 0);
        mouse.UpdateFrom(x, y, kWidth, kHeight);
        if (shift) {
            keys.OnKeyDown(kKeyShift, kModShift);
        } else {
            keys.OnKeyUp(kKeyShift);
        }
        keys.Update();
        ComputeViewVolume(&cam, EffectiveHalfExtents(cam, true, kWidth, kHeight), mouse.fx,
                          mouse.fy);
        const bool dragging = ApplySurfObjMouse(cam, mouse, &keys, kWidth, &state);
        keys.EndFrame();
        return dragging;
    }

    void Click(int x, int y) {
        Frame(x, y, false);
        Frame(x, y, true);
        Frame(x, y, false);
    }

    // A key press in a frame of its own.
    void Key(int code, int modifiers = 0) {
        keys.OnKeyDown(code, modifiers);
        Frame(lastX, lastY, false);
        keys.OnKeyUp(code);
        Frame(lastX, lastY, false);
    }

    PickRay RayAt(int x, int y) {
        Camera c = cam;
        const float fx = static_cast<float>(x) / kWidth;
        const float fy = static_cast<float>(kHeight - y - 1) / kHeight;
        ComputeViewVolume(&c, EffectiveHalfExtents(c, true, kWidth, kHeight), fx, fy);
        return PickRay{c.mouseRayOrigin, c.mouseRayDir};
    }

    ConsoleCapture capture;
    Camera cam;
    MouseHandler mouse;
    KeyboardHandler keys;
    SurfObjMouseState state;
    int lastX = kWidth / 2;
    int lastY = kHeight / 2;
};

TEST_F(SurfObjMouseTest, ClicksPickTheNearestAndDropTheSelectionOverNothing) {
    Click(kWidth / 2, kHeight / 2);
    EXPECT_EQ(SelectedSurfObj(), 0);  // the nearer of the two in line
    Click(kWidth / 2 + 57, kHeight / 2 - 38);  // on the one beside the line
    EXPECT_EQ(SelectedSurfObj(), 2);
    Click(20, 20);
    EXPECT_EQ(SelectedSurfObj(), -1);
    EXPECT_NE(capture.Text().find("No SurfObj is selected"), std::string::npos);
}

TEST_F(SurfObjMouseTest, DragMovesTheSelectedInTheFacingPlaneAndOthersOrbit) {
    // A drag that starts on a SurfObj that is not selected is the orbit's.
    const int cx = kWidth / 2, cy = kHeight / 2;
    Frame(cx, cy, false);
    EXPECT_FALSE(Frame(cx, cy, true));
    EXPECT_FALSE(Frame(cx + 40, cy, true));
    Frame(cx + 40, cy, false);
    EXPECT_EQ(SelectedSurfObj(), -1);
    EXPECT_FLOAT_EQ(surfObjs[0].position.y, 0.0f);

    SelectSurfObj(0);
    Frame(cx + 5, cy + 5, false);
    EXPECT_TRUE(Frame(cx + 5, cy + 5, true));
    EXPECT_TRUE(Frame(cx + 45, cy - 25, true));
    Frame(cx + 45, cy - 25, false);
    const Vec3 forward = {1.0f, 0.0f, 0.0f};
    const Vec3 origin = {0.0f, 0.0f, 0.0f};
    Vec3 grab, drop;
    ASSERT_TRUE(RayPlaneHit(RayAt(cx + 5, cy + 5), origin, forward, &grab));
    ASSERT_TRUE(RayPlaneHit(RayAt(cx + 45, cy - 25), origin, forward, &drop));
    EXPECT_NEAR(surfObjs[0].position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(surfObjs[0].position.y, drop.y - grab.y, 1e-5f);
    EXPECT_NEAR(surfObjs[0].position.z, drop.z - grab.z, 1e-5f);
    EXPECT_EQ(SelectedSurfObj(), 0);  // a drag is no click
    EXPECT_EQ(SceneUndoCount(), 1);

    // With Shift, up moves it away from the camera, along +x only.
    const Vec3 before = surfObjs[0].position;
    Frame(cx + 45, cy - 25, false, true);
    Frame(cx + 45, cy - 25, true, true);
    Frame(cx + 45, cy - 45, true, true);
    Frame(cx + 45, cy - 45, false, true);
    EXPECT_GT(surfObjs[0].position.x, before.x + 0.1f);
    EXPECT_FLOAT_EQ(surfObjs[0].position.y, before.y);
    EXPECT_FLOAT_EQ(surfObjs[0].position.z, before.z);

    // Both moves undo, one step each.
    Key('Z', kModControl);
    EXPECT_FLOAT_EQ(surfObjs[0].position.x, before.x);
    Key('Z', kModControl);
    EXPECT_FLOAT_EQ(surfObjs[0].position.y, 0.0f);
    Key('Z', kModControl | kModShift);
    EXPECT_FLOAT_EQ(surfObjs[0].position.y, before.y);
}

TEST_F(SurfObjMouseTest, KeysEditTheSelectedSurfObj) {
    SelectSurfObj(1);
    Key(kKeyRightBracket);
    EXPECT_FLOAT_EQ(surfObjShapes[1].radius, kShapeKeyFactor);
    Key(kKeyMinus);
    EXPECT_FLOAT_EQ(surfObjShapes[1].strength, 1.0f / kShapeKeyFactor);
    Key(kKeyDelete);
    EXPECT_EQ(surfObjArrayCount, 2);
    EXPECT_EQ(SelectedSurfObj(), -1);
    Key(kKeyInsert);  // under the cursor, at the depth of the others
    ASSERT_EQ(surfObjArrayCount, 3);
    EXPECT_EQ(SelectedSurfObj(), 2);
    EXPECT_NEAR(surfObjs[2].position.y, 0.0f, 1e-5f);
    Key(kKeyEscape);
    EXPECT_EQ(SelectedSurfObj(), -1);
    Key('Y', kModControl);  // nothing undone: nothing to redo
    EXPECT_EQ(surfObjArrayCount, 3);
}

}  // namespace
