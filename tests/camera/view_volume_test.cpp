/*
 * Checks the geometry derived from a camera: projection bounds, the corners and planes of the view
 * volume, the mouse ray and the rotation that undoes the orientation. EffectiveHalfExtents first
 * fits the camera's half extents to the window, and its result goes into ComputeProjection, which
 * returns bounds, or ComputeViewVolume, which writes into the camera itself. Tests that pass a
 * ViewExtents directly leave the window out. An unturned camera looks along +X with -Y to its
 * right and +Z up, which the expected coordinates rely on.
 */
#include "camera/view_volume.h"

#include <gtest/gtest.h>

#include "camera/camera.h"
#include "math/math3d.h"

namespace {

// The camera as the program starts: position (-5, 0, 0), near plane 0.01 and
// far plane 100, half extents 1, height following the window.
Camera StartUpCamera() {
    MathInit();
    Camera cam;
    Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
    cam.zNear = 0.01f;
    cam.zFar = 100.0f;
    return cam;
}

void ExpectVec3Near(const Vec3& v, float x, float y, float z, float tolerance) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// With a unit normal, n . p + d is the distance from the plane. The normals point out of the
// volume, so inside is negative and outside positive.
float SignedDistance(const Plane& p, const Vec3& point) {
    return Vec3Dot(&p.n, &point) + p.d;
}

TEST(ProjectionTest, FrustumFollowsTheWindowByAspectMode) {
    struct Case {
        int adjustRatio;
        double halfWidth, halfHeight;
    };
    const Case cases[] = {
        {1, 1.0, 0.75},        // width stays, height follows 600 / 800
        {2, 1.0 / 0.75, 1.0},  // height stays, width follows
        {0, 1.0, 1.0},         // no adjustment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjustRatio);
        Camera cam = StartUpCamera();
        cam.adjustRatio = c.adjustRatio;
        ProjectionBounds p = ComputeProjection(cam, EffectiveHalfExtents(cam, true, 800, 600));
        // The edges are measured on the near plane, so each half extent is scaled by zNear: in
        // mode 1 the top is 0.01 * 0.75 = 0.0075.
        EXPECT_NEAR(p.left, -0.01 * c.halfWidth, 1e-7);
        EXPECT_NEAR(p.right, 0.01 * c.halfWidth, 1e-7);
        EXPECT_NEAR(p.bottom, -0.01 * c.halfHeight, 1e-7);
        EXPECT_NEAR(p.top, 0.01 * c.halfHeight, 1e-7);
        EXPECT_FLOAT_EQ(static_cast<float>(p.zNear), 0.01f);
        EXPECT_FLOAT_EQ(static_cast<float>(p.zFar), 100.0f);
        EXPECT_FALSE(p.orthographic);
        EXPECT_TRUE(p.frontFaceCounterClockwise);
    }
}

TEST(ProjectionTest, HalfExtentsUnadjustedWithoutAUsableClientArea) {
    Camera cam = StartUpCamera();
    cam.halfWidth = 2.0f;
    cam.halfHeight = 3.0f;
    // One zero side is enough to leave no usable ratio, so the extents must come back as they were
    // set.
    const int sizes[][2] = {{0, 0}, {800, 0}, {0, 600}};
    for (const auto& size : sizes) {
        ViewExtents e = EffectiveHalfExtents(cam, true, size[0], size[1]);
        EXPECT_EQ(e.halfWidth, 2.0f);
        EXPECT_EQ(e.halfHeight, 3.0f);
    }
    // The size is usable here, and would make the half height 2 * 600 / 800 = 1.5, but without a
    // display it is ignored.
    ViewExtents noDisplay = EffectiveHalfExtents(cam, false, 800, 600);
    EXPECT_EQ(noDisplay.halfWidth, 2.0f);
    EXPECT_EQ(noDisplay.halfHeight, 3.0f);
}

TEST(ProjectionTest, HalfWidthDrivesBothFieldsOfViewInWidthMode) {
    Camera cam = StartUpCamera();
    cam.halfWidth = 2.0f;
    ProjectionBounds p = ComputeProjection(cam, EffectiveHalfExtents(cam, true, 800, 600));
    // The half height is worked out from the half width, not from its own setting of 1: 2 * 600 /
    // 800 = 1.5, times zNear gives 0.015.
    EXPECT_NEAR(p.right, 0.02, 1e-7);
    EXPECT_NEAR(p.top, 0.015, 1e-7);
}

TEST(ProjectionTest, OneMirrorSwapsItsSidesAndReversesTheWinding) {
    struct Case {
        bool mirrorX, mirrorY, counterClockwise;
    };
    // Each mirror reverses the winding once, so two cancel out and front faces are
    // counterclockwise again.
    const Case cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        Camera cam = StartUpCamera();
        cam.mirrorX = c.mirrorX;
        cam.mirrorY = c.mirrorY;
        ProjectionBounds p = ComputeProjection(cam, ViewExtents{1.0f, 1.0f});
        EXPECT_EQ(p.left > 0, c.mirrorX);
        EXPECT_EQ(p.bottom > 0, c.mirrorY);
        EXPECT_EQ(p.left, -p.right);
        EXPECT_EQ(p.frontFaceCounterClockwise, c.counterClockwise);
    }
}

TEST(ViewVolumeTest, SquareWindowCornersAndPlanes) {
    Camera cam = StartUpCamera();
    ComputeViewVolume(&cam, EffectiveHalfExtents(cam, true, 500, 500), 0.5f, 0.5f);

    ExpectVec3Near(cam.corners[0], -4.99f, -0.01f, -0.01f, 1e-5f);
    ExpectVec3Near(cam.corners[2], -4.99f, 0.01f, 0.01f, 1e-5f);
    // The far window is the near one scaled by 100 / 0.01, so its half extents are 100 at x = -5 +
    // 100. The tolerance grows with the coordinates.
    ExpectVec3Near(cam.corners[4], 95.0f, -100.0f, -100.0f, 1e-3f);
    ExpectVec3Near(cam.corners[6], 95.0f, 100.0f, 100.0f, 1e-3f);

    Vec3 inside{5.0f, 0.0f, 0.0f};
    for (int i = 0; i < kCameraPlaneCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Vec3Length(&cam.planes[i].n), 1.0f, 1e-5f);
        EXPECT_LT(SignedDistance(cam.planes[i], inside), 0.0f);
    }

    // One point just outside each plane, in the plane order near, far,
    // right, top, left, bottom; it is inside all the others.
    const Vec3 outside[kCameraPlaneCount] = {
        {-4.995f, 0, 0}, {95.5f, 0, 0}, {5, -10.5f, 0},
        {5, 0, 10.5f},   {5, 10.5f, 0}, {5, 0, -10.5f},
    };
    // At x = 5 the eye is 10 away and the sides lie 10 from the axis, so 10.5 passes just one of
    // them. The near point is 0.005 ahead of the eye, short of 0.01.
    for (int i = 0; i < kCameraPlaneCount; ++i) {
        for (int j = 0; j < kCameraPlaneCount; ++j) {
            SCOPED_TRACE(testing::Message() << "point " << i << " plane " << j);
            float d = SignedDistance(cam.planes[j], outside[i]);
            if (i == j) {
                EXPECT_GT(d, 0.0f);
            } else {
                EXPECT_LT(d, 0.0f);
            }
        }
    }
}

TEST(ViewVolumeTest, CornersAndPlanesTurnWithTheCamera) {
    Camera cam = StartUpCamera();
    QuatFromAxisAngle(0, 0, 1, 90, &cam.orientation);  // looking along +Y
    ComputeViewVolume(&cam, ViewExtents{1.0f, 1.0f}, 0.5f, 0.5f);

    ExpectVec3Near(cam.corners[0], -4.99f, 0.01f, -0.01f, 1e-5f);  // right is +X
    Vec3 ahead{-5.0f, 50.0f, 0.0f};
    Vec3 behind{-5.0f, -1.0f, 0.0f};
    // The near plane now lies at y = 0.01, between the two points.
    EXPECT_LT(SignedDistance(cam.planes[0], ahead), 0.0f);
    EXPECT_GT(SignedDistance(cam.planes[0], behind), 0.0f);
    ExpectVec3Near(cam.planes[1].n, 0.0f, 1.0f, 0.0f, 1e-6f);
}

TEST(ViewVolumeTest, MouseRayThroughTheNearWindow) {
    Camera cam = StartUpCamera();
    QuatFromAxisAngle(0, 0, 1, 90, &cam.orientation);
    ComputeViewVolume(&cam, ViewExtents{1.0f, 1.0f}, 0.5f, 0.5f);
    // The direction is the step from the eye to the point on the near window and is not
    // normalised, so through the centre its length is zNear.
    ExpectVec3Near(cam.mouseRayDir, 0.0f, 0.01f, 0.0f, 1e-6f);  // zNear times forward
    ExpectVec3Near(cam.mouseRayOrigin, -5.0f, 0.01f, 0.0f, 1e-6f);

    // The top right of the window is near corner 1.
    ComputeViewVolume(&cam, ViewExtents{1.0f, 1.0f}, 1.0f, 1.0f);
    ExpectVec3Near(cam.mouseRayOrigin, cam.corners[1].x, cam.corners[1].y, cam.corners[1].z, 1e-6f);
}

TEST(ViewVolumeTest, OrthographicRayRunsAlongTheForwardAxis) {
    Camera cam = StartUpCamera();
    cam.orthographic = true;
    ComputeViewVolume(&cam, ViewExtents{2.0f, 1.0f}, 0.0f, 0.0f);
    // Orthographic extents are world units, not scaled by distance: the far corner keeps y = 2 and
    // z = -1.
    ExpectVec3Near(cam.corners[7], 95.0f, 2.0f, -1.0f, 1e-4f);
    ExpectVec3Near(cam.mouseRayDir, 1.0f, 0.0f, 0.0f, 0.0f);
    ExpectVec3Near(cam.mouseRayOrigin, -4.99f, 2.0f, -1.0f, 1e-5f);  // bottom left: corner 3
}

TEST(ViewRotationTest, UndoesTheOrientation) {
    MathInit();
    ViewRotation identity = ComputeViewRotation(Quat{0, 0, 0, 1});
    // A turn of zero degrees has no particular axis, so only the angle is checked.
    EXPECT_EQ(identity.degrees, 0.0f);

    Quat yaw;
    QuatFromAxisAngle(0, 0, 1, 90, &yaw);
    ViewRotation r = ComputeViewRotation(yaw);
    EXPECT_NEAR(r.degrees, 90.0f, 1e-4f);
    // A turn of +90 about -Z undoes the yaw of +90 about +Z.
    ExpectVec3Near(r.axis, 0.0f, 0.0f, -1.0f, 1e-6f);
}

}  // namespace
