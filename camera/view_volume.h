#pragma once
// The arithmetic behind Camera::UpdateView and Camera::Apply, kept apart from
// OpenGL and from the platform objects so that it can be checked directly.

#include "camera/camera.h"

// Effective half extents of the view window at distance 1.
struct ViewExtents {
    float halfWidth;
    float halfHeight;
};

// The camera's half extents adjusted to a client area by `adjustRatio`:
// 1 keeps the width and makes the height follow the window's proportions,
// 2 keeps the height and makes the width follow, anything else keeps both.
// `haveClient` false (no display) keeps both. A client area with a zero or
// negative side (a minimised window) also keeps both, so that no infinite
// or undefined extent reaches the projection. The camera is not changed.
ViewExtents EffectiveHalfExtents(const Camera& cam, bool haveClient, int clientWidth,
                                 int clientHeight);

// The six values handed to glFrustum (perspective) or glOrtho, and the winding
// of front faces, in the order OpenGL takes them.
struct ProjectionBounds {
    double left, right, bottom, top, zNear, zFar;
    bool orthographic;
    bool frontFaceCounterClockwise;
};

// Near-plane window of the camera's projection: left = -zNear * hw and so on,
// with left/right swapped by mirrorX and bottom/top by mirrorY. Front faces
// are counter-clockwise unless exactly one mirror flag is set.
ProjectionBounds ComputeProjection(const Camera& cam, ViewExtents extents);

// Column-major matrix taking the camera frame (X forward, Y left, Z up) to
// OpenGL eye space: X to -Z, Y to -X, Z to +Y.
extern const float kBaseViewMatrix[16];

// The glRotatef arguments that undo the camera's orientation: the angle in
// degrees of `orientation` about its negated axis.
struct ViewRotation {
    float degrees;
    Vec3 axis;
};
ViewRotation ComputeViewRotation(const Quat& orientation);

// Writes `axes`, `corners`, `mouseRayOrigin`, `mouseRayDir` and `planes` of
// `cam` from its pose, its depth range and the given extents. mouseX and
// mouseY are the cursor position as fractions of the client area, from the
// left and from the bottom edge; values outside [0, 1] extrapolate the ray
// beyond the view window. Degenerate settings are not tested: they give
// degenerate planes (a zero normal), never a fault.
void ComputeViewVolume(Camera* cam, ViewExtents extents, float mouseX, float mouseY);
