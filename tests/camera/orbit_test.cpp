// The mouse orbit: its maths on plain poses, and one frame's orbit from a
// real MouseHandler fed as the window feeds it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "camera/camera.h"
#include "camera/camera_home.h"
#include "camera/mouse_orbit.h"
#include "camera/orbit.h"
#include "console/command.h"
#include "math/math3d.h"
#include "platform/mouse_handler.h"

namespace {

constexpr float kTolerance = 1e-4f;
constexpr double kPi = 3.14159265358979323846;

float Degrees(const Vec3& a, const Vec3& b) {
    const double c = Vec3Dot(&a, &b) / (Vec3Length(&a) * Vec3Length(&b));
    return static_cast<float>(std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180.0 / kPi);
}

Vec3 Offset(const Vec3& p, const Vec3& centre) {
    Vec3 d;
    Vec3Sub(&p, &centre, &d);
    return d;
}

Vec3 Forward(const Quat& q) {
    Vec3 f;
    QuatAxisX(&q, &f);
    return f;
}

class OrbitMathTest : public testing::Test {
  protected:
    void SetUp() override { MathInit(); }
    Vec3 centre = {1.0f, 2.0f, 0.5f};
    Vec3 position = {-4.0f, 2.0f, 0.5f};  // 5 units behind the centre, looking at it
    Quat orientation = {0.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(OrbitMathTest, ADragTurnsByAFixedAngleAndKeepsTheDistance) {
    struct Drag {
        float dx, dy;
    };
    const Drag drags[] = {{40, 0}, {-100, 0}, {0, 30}, {0, -60}};
    for (const Drag& d : drags) {
        Vec3 p = position;
        Quat q = orientation;
        OrbitTurn(&centre, d.dx, d.dy, &p, &q);
        const float expected = (std::fabs(d.dx) + std::fabs(d.dy)) * kOrbitDegreesPerPixel;
        EXPECT_NEAR(Degrees(Offset(position, centre), Offset(p, centre)), expected, 1e-2f)
            << d.dx << " " << d.dy;
        EXPECT_NEAR(Vec3Distance(&p, &centre), 5.0f, kTolerance);
        // Still looking at the centre (the bound is the float precision of
        // an angle taken near 0 through its cosine).
        Vec3 toCentre = Offset(centre, p);
        EXPECT_NEAR(Degrees(Forward(q), toCentre), 0.0f, 0.1f);
        EXPECT_NEAR(Vec4Length(&q), 1.0f, kTolerance);
    }
}

TEST_F(OrbitMathTest, DragDirectionsMoveTheCameraAgainstThePointer) {
    // A drag to the right carries the scene right: the camera goes to its
    // left (+Y here); a drag upward lowers it.
    Vec3 p = position;
    Quat q = orientation;
    OrbitTurn(&centre, 10, 0, &p, &q);
    EXPECT_GT(p.y, centre.y);
    EXPECT_NEAR(p.z, centre.z, kTolerance);
    p = position;
    q = orientation;
    OrbitTurn(&centre, 0, 10, &p, &q);
    EXPECT_LT(p.z, centre.z);
}

TEST_F(OrbitMathTest, ZoomMovesAlongTheLineAndStopsShortOfTheCentre) {
    Vec3 p = position;
    OrbitZoom(&centre, 1.0f, &orientation, &p);
    EXPECT_NEAR(Vec3Distance(&p, &centre), 5.0f * kOrbitZoomPerNotch, kTolerance);
    EXPECT_NEAR(p.y, centre.y, kTolerance);
    OrbitZoom(&centre, -1.0f, &orientation, &p);
    EXPECT_NEAR(Vec3Distance(&p, &centre), 5.0f, kTolerance);

    OrbitZoom(&centre, 1000.0f, &orientation, &p);
    EXPECT_NEAR(Vec3Distance(&p, &centre), kOrbitMinDistance, kTolerance);
    EXPECT_LT(p.x, centre.x);  // still on the camera's side
    OrbitZoom(&centre, -1000.0f, &orientation, &p);
    EXPECT_NEAR(Vec3Distance(&p, &centre), kOrbitMaxDistance, 1e-2f);

    // A camera on the centre backs away along its view axis.
    p = centre;
    OrbitZoom(&centre, 1.0f, &orientation, &p);
    EXPECT_NEAR(p.x, centre.x - kOrbitMinDistance, kTolerance);
}

TEST_F(OrbitMathTest, PanMovesCameraAndCentreTogether) {
    Vec3 p = position;
    Vec3 c = centre;
    OrbitPan(20, 10, 0.01f, &orientation, &p, &c);
    // Left axis +Y, up axis +Z: right drag moves to +Y, upward drag to -Z.
    EXPECT_NEAR(p.y - position.y, 0.2f, kTolerance);
    EXPECT_NEAR(p.z - position.z, -0.1f, kTolerance);
    EXPECT_NEAR(c.y - centre.y, 0.2f, kTolerance);
    EXPECT_NEAR(c.z - centre.z, -0.1f, kTolerance);
    EXPECT_NEAR(Vec3Distance(&p, &c), 5.0f, kTolerance);
    // One pixel at distance 5 of a view 2 units wide at distance 1, 500 px.
    EXPECT_FLOAT_EQ(OrbitUnitsPerPixel(5.0f, 1.0f, 500), 0.02f);
    EXPECT_EQ(OrbitUnitsPerPixel(5.0f, 1.0f, 0), 0.0f);
}

// The orbit of a camera from a mouse fed through its event and update calls.
class MouseOrbitTest : public testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        MathInit();
        Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
        // Bounds centred on the origin.
        bounds = {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
        // Settle the pointer at the window's centre.
        Frame(false, false, 320, 240, 0);
    }

    // One mouse update with the buttons as given and the pointer at (x, y)
    // (window pixels, y down), then the orbit.
    void Frame(bool left, bool right, int x, int y, int wheel) {
        mouse.OnMouseEvent(left, right, false, x, y, wheel);
        mouse.UpdateFrom(x, y, kWidth, kHeight);
        ApplyMouseOrbit(&cam, mouse, bounds, kWidth, true, &state);
    }

    Camera cam;
    MouseHandler mouse;
    Box3 bounds;
    MouseOrbitState state;
};

TEST_F(MouseOrbitTest, LeftDragOrbitsOnlyWhileHeld) {
    Frame(false, false, 360, 240, 0);  // moving without a button
    EXPECT_FLOAT_EQ(cam.position.x, -5.0f);
    Frame(true, false, 360, 240, 0);   // pressed
    Frame(true, false, 400, 240, 0);   // 40 pixels right while held
    Frame(false, false, 400, 240, 0);  // released
    Frame(false, false, 500, 240, 0);  // moving after the release
    const Vec3 origin = {0.0f, 0.0f, 0.0f};
    const Vec3 start = {-5.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Degrees(start, Offset(cam.position, origin)), 40 * kOrbitDegreesPerPixel, 1e-2f);
    EXPECT_NEAR(Vec3Length(&cam.position), 5.0f, kTolerance);
}

TEST_F(MouseOrbitTest, WheelZoomsAndRightDragPansTheCentre) {
    Frame(false, false, 320, 240, 120);
    EXPECT_NEAR(cam.position.x, -5.0f * kOrbitZoomPerNotch, kTolerance);

    Frame(false, true, 320, 240, 0);
    Frame(false, true, 330, 240, 0);
    EXPECT_GT(cam.position.y, 0.0f);
    EXPECT_GT(state.pan.y, 0.0f);
    // The next turn pivots about the panned centre: the distance to it is
    // kept, not the distance to the origin.
    const Vec3 centre = state.pan;
    const float distance = Vec3Distance(&cam.position, &centre);
    Frame(true, false, 330, 240, 0);
    Frame(true, false, 330, 200, 0);
    EXPECT_NEAR(Vec3Distance(&cam.position, &centre), distance, kTolerance);
}

TEST_F(MouseOrbitTest, LeavesTheMouseAsItFoundIt) {
    Frame(true, false, 320, 240, 0);
    mouse.OnMouseEvent(true, false, false, 0, 0, 240);
    mouse.UpdateFrom(350, 260, kWidth, kHeight);
    MouseHandler before = mouse;
    ApplyMouseOrbit(&cam, mouse, bounds, kWidth, true, &state);
    EXPECT_EQ(std::memcmp(&before, &mouse, sizeof(MouseHandler)), 0);
}

TEST(CameraHome, ResetCameraRestoresTheRememberedPose) {
    MathInit();
    cmdInit();
    Camera cam;
    Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
    RememberCameraHome(cam);
    camera = &cam;
    Vec3Set(&cam.position, 30.0f, -2.0f, 7.0f);
    Vec4Set(&cam.orientation, 0.0f, 0.6f, 0.0f, 0.8f);
    cmdExecLine("resetCamera");
    camera = nullptr;
    EXPECT_EQ(cam.position.x, -5.0f);
    EXPECT_EQ(cam.position.y, 0.0f);
    EXPECT_EQ(cam.position.z, 0.0f);
    EXPECT_EQ(cam.orientation.y, 0.0f);
    EXPECT_EQ(cam.orientation.w, 1.0f);
}

}  // namespace
