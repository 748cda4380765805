// Shaping in the real program, driven through the X server as a user does:
// a click picks the SurfObj under the cursor and a drag moves it by what the
// pick maths says; a scene saved in one run opens the same in the next.
// Progress is read from the program's console log: key bindings on the up
// state of unused keys print the camera's pose and SurfObj 0 every frame.

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/pick_ray.h"
#include "camera/view_volume.h"
#include "tests/app/viewing_support.h"
#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"

namespace {

const char kPosLine[] = "CamPos := ";
// Printed by "surfObj" every frame, and with it the selected SurfObj.
const char kCountLine[] = "SurfObjs: ";
const char kObjLine[] = "SurfObj 0 (selected)";

class ShapingProgramTest : public testing::Test {
  protected:
    void Start(std::vector<std::string> extra) {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        ProgramRun::Options options;
        options.arguments = {"+log", "+bind xU CamPos", "+bind yU CamAngle", "+bind qU surfObj"};
        options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(program.StartWith(UZ_PROGRAM, folder.Path(), options));
        ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds))
            << program.ErrorOutput();
        ASSERT_TRUE(probe.Focus());
        ASSERT_TRUE(log.WaitForCount(kCountLine, kSettleFrames, kStartSeconds))
            << program.ErrorOutput();
    }

    void Stop() {
        if (program.Pid() < 0) return;
        probe.RequestClose();
        int code = -1;
        EXPECT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
        EXPECT_EQ(code, 0);
    }

    void TearDown() override { Stop(); }

    void Frames(size_t count = kSettleFrames) {
        ASSERT_TRUE(log.WaitForMore(kCountLine, count, kWaitSeconds)) << program.ErrorOutput();
    }

    // SurfObj 0's centre as the latest frame printed it.
    Vec3 ObjectPosition() {
        const std::string line = log.Last(kObjLine);
        const size_t at = line.find("position ");
        Vec3 p = {0, 0, 0};
        EXPECT_NE(at, std::string::npos) << line;
        if (at == std::string::npos) return p;
        EXPECT_EQ(std::sscanf(line.c_str() + at, "position %f %f %f", &p.x, &p.y, &p.z), 3)
            << line;
        return p;
    }

    bool Selected() { return log.Last(kCountLine).find("; SurfObj 0 is selected") != std::string::npos; }

    WorkingFolder folder{UZ_DATA_DIR};
    ConsoleLog log{folder.Path()};
    XWindowProbe probe;
    ProgramRun program;
};

// The program's mouse ray through window pixel (x, y) (y down from the
// top), for the start-up camera and a client area of width by height.
PickRay RayThrough(int x, int y, int width, int height) {
    Camera cam;
    cam.position = Vec3{-5.0f, 0.0f, 0.0f};
    cam.zNear = 1.0f;
    cam.zFar = 10000.0f;
    const float fx = static_cast<float>(x) / static_cast<float>(width);
    const float fy = static_cast<float>(height - y - 1) / static_cast<float>(height);
    ComputeViewVolume(&cam, EffectiveHalfExtents(cam, true, width, height), fx, fy);
    return PickRay{cam.mouseRayOrigin, cam.mouseRayDir};
}

TEST_F(ShapingProgramTest, ClickPicksAndDragMovesByWhatThePickMathsSays) {
    Start({"+SurfObjCount 0", "+addSurfObj 0 0 0", "+select"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(log.WaitForCount(kPosLine, 1, kWaitSeconds));
    ASSERT_EQ(log.Last(kPosLine), "CamPos := -5.000000 0.000000 0.000000");
    int wx = 0, wy = 0, width = 0, height = 0;
    ASSERT_TRUE(probe.Geometry(&wx, &wy, &width, &height));
    const int cx = width / 2, cy = height / 2;

    // A click beside the SurfObj's reach selects nothing; one on it selects it.
    probe.MovePointer(cx, cy / 8);
    Frames();
    probe.Button(1, true);
    Frames();
    probe.Button(1, false);
    Frames();
    EXPECT_FALSE(Selected()) << log.Last(kCountLine);
    probe.MovePointer(cx + 10, cy - 10);
    Frames();
    probe.Button(1, true);
    Frames();
    probe.Button(1, false);
    Frames();
    ASSERT_TRUE(Selected()) << log.Last(kCountLine);

    // The drag: pressed on it, moved 60 right and 30 up, released.
    const Vec3 start = ObjectPosition();
    probe.Button(1, true);
    Frames();
    probe.MovePointer(cx + 70, cy - 40);
    Frames();
    probe.Button(1, false);
    Frames();
    const Vec3 forward = {1.0f, 0.0f, 0.0f};
    Vec3 grab, drop;
    ASSERT_TRUE(RayPlaneHit(RayThrough(cx + 10, cy - 10, width, height), start, forward, &grab));
    ASSERT_TRUE(RayPlaneHit(RayThrough(cx + 70, cy - 40, width, height), start, forward, &drop));
    const Vec3 moved = ObjectPosition();
    EXPECT_NEAR(moved.x, start.x + drop.x - grab.x, 1e-4f);
    EXPECT_NEAR(moved.y, start.y + drop.y - grab.y, 1e-4f);
    EXPECT_NEAR(moved.z, start.z + drop.z - grab.z, 1e-4f);
    // Right on the screen is the camera's right (-y), up is +z.
    EXPECT_LT(moved.y, -0.5f);
    EXPECT_GT(moved.z, 0.3f);
    // The camera did not orbit.
    EXPECT_EQ(log.Last(kPosLine), "CamPos := -5.000000 0.000000 0.000000");

    // Ctrl+Z puts it back.
    probe.Key(XK_Control_L, true);
    probe.Key(XK_z, true);
    Frames();
    probe.Key(XK_z, false);
    probe.Key(XK_Control_L, false);
    Frames();
    const Vec3 back = ObjectPosition();
    EXPECT_FLOAT_EQ(back.x, start.x);
    EXPECT_FLOAT_EQ(back.y, start.y);
    EXPECT_FLOAT_EQ(back.z, start.z);
}

TEST_F(ShapingProgramTest, SceneSavedInOneRunOpensTheSameInTheNext) {
    Start({"+SurfObjCount 0", "+addSurfObj 0.25 -0.5 0.125", "+surfObj 0 radius 1.5",
           "+surfObj 0 sign -1", "+addSurfObj 0 0 0", "+saveScene kept.cfg", "+select 0"});
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string saved = log.Last(kObjLine);
    Stop();

    ConsoleLog next{folder.Path()};
    std::remove((folder.Path() + "/console.txt").c_str());
    ProgramRun again;
    ProgramRun::Options options;
    options.arguments = {"+log", "+bind qU surfObj", "+SurfObjCount 3", "+loadScene kept.cfg",
                         "+select 0"};
    ASSERT_TRUE(again.StartWith(UZ_PROGRAM, folder.Path(), options));
    ASSERT_TRUE(probe.WaitForWindow(kTitle, again.Pid(), kStartSeconds)) << again.ErrorOutput();
    ASSERT_TRUE(probe.Focus());
    ASSERT_TRUE(next.WaitForCount(kCountLine, kSettleFrames, kStartSeconds))
        << again.ErrorOutput();
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(next.Last(kObjLine), saved);
    EXPECT_EQ(next.Last(kCountLine), "SurfObjs: 2 (at most 100); SurfObj 0 is selected");
    probe.RequestClose();
    int code = -1;
    EXPECT_TRUE(again.WaitForExit(kExitSeconds, &code)) << again.ErrorOutput();
    EXPECT_EQ(code, 0);
}

}  // namespace
