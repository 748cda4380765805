#pragma once
// The one camera: projection settings, pose, the world-space view volume
// derived from them every frame, and an optional tracking step.
//
// Frame convention: the camera's local axes are X forward (the viewing
// direction), Y left and Z up. `orientation` maps camera-local directions to
// world directions, so the identity looks along world +X with world +Z up.

#include <cstdint>

#include "math/math3d.h"

// Bits of the flag set taken by Camera::Apply.
enum CameraApplyFlags {
    kApplyProjection = 1,   // load the projection matrix and the front face
    kApplyRotation = 2,     // view rotation (inverse of `orientation`)
    kApplyTranslation = 4,  // view translation (by -`position`)
    kApplyAll = 7,
};

// Number of corners and bounding planes of the view volume.
constexpr int kCameraCornerCount = 8;
constexpr int kCameraPlaneCount = 6;

class Camera {
  public:
    // Sets the construction defaults (see the field comments).
    Camera();

    // Always succeeds.
    bool Init();

    // Points each of the twelve "Cam..." cvars at its field, registering
    // again any of them the registry no longer holds (after cvarRemoveAll).
    // Calling it again rebinds to the same fields and changes nothing.
    void BindCvars();

    // Derives `axes`, `corners`, the mouse ray and `planes` from the current
    // settings and pose, the display's client size and the mouse position.
    // Without a display the half extents are used unadjusted; without a mouse
    // the ray goes through the centre of the view window.
    void UpdateView();

    // Loads the OpenGL matrices selected by `flags` (CameraApplyFlags). With
    // any view bit the matrix mode is left at modelview; with only the
    // projection bit it is left at projection. Needs a current GL context.
    void Apply(int flags);

    // One tracking step by `trackMethod`: 1 snaps onto the targets, 2 moves
    // the fractions trackSlerpC / trackLerpC of the way to the offset goal,
    // anything else does nothing. A null target skips its half of the step.
    void Track();

    bool orthographic;    // orthographic instead of perspective; default false
    float halfWidth;      // half extent of the view window at distance 1 along local Y; 1
    float halfHeight;     // half extent along local Z; 1
    int32_t adjustRatio;  // 0 none, 1 height follows window, 2 width follows; 1
    float zNear;          // near clipping distance; 1
    float zFar;           // far clipping distance; 30000
    Mat3 axes;            // columns: world forward, left, up (UpdateView)
    Vec3 corners[kCameraCornerCount];  // view-volume corners (UpdateView)
    Plane planes[kCameraPlaneCount];   // near, far, right, top, left, bottom; outward
    Vec3 mouseRayOrigin;               // point on the near plane under the mouse (UpdateView)
    Vec3 mouseRayDir;                  // ray direction, not normalised (UpdateView)
    Vec3 position;                     // eye position; (0, 0, 0)
    Quat orientation;                  // camera-to-world rotation; identity
    bool mirrorX;                      // swap left and right of the projection; false
    bool mirrorY;                      // swap bottom and top; false
    const Vec3* trackPosition;         // target of Track, not owned; null
    const Quat* trackOrientation;      // target of Track, not owned; null
    int32_t trackMethod;               // 0 off, 1 snap, 2 follow; 0
    float trackLerpC;                  // fraction of the remaining distance per step; 0.5
    float trackSlerpC;                 // slerp fraction per step; 0.5
    Vec3 offsetPos;    // eye relative to the target, in the camera frame; (-25, 0, 5)
    Quat offsetAngle;  // orientation relative to the target; identity
};

// The process-wide camera; null before it is created and after it is destroyed.
extern Camera* camera;
