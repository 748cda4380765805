/*
 * Brings the camera to a tracked pose, either at once or by a fraction per call, so following
 * speeds up with the call rate. A null target leaves its half of the pose alone.
 */
#include "camera/camera.h"

namespace {

enum TrackMethod { kTrackSnap = 1, kTrackFollow = 2 };

}  // namespace

void Camera::Track() {
    if (trackMethod == kTrackSnap) {
        if (trackOrientation) Vec4Copy(trackOrientation, &orientation);
        if (trackPosition) Vec3Copy(trackPosition, &position);
        return;
    }
    if (trackMethod != kTrackFollow) return;

    // Orientation first: the position goal is placed with the turned camera.
    if (trackOrientation) {
        Quat goal;
        // Multiplying on the right applies the offset in the target's own frame.
        QuatMul(trackOrientation, &offsetAngle, &goal);
        QuatSlerp(&orientation, &goal, trackSlerpC, &orientation);
    }
    if (trackPosition) {
        Vec3 goal;
        QuatRotateVec3(&offsetPos, &orientation, &goal);
        Vec3Add(&goal, trackPosition, &goal);
        Vec3 remaining;
        Vec3Sub(&goal, &position, &remaining);
        // With trackLerpC 0.25 and 8 units remaining, this call moves 2 and leaves 6.
        Vec3MulAdd(&position, &remaining, trackLerpC, &position);
    }
}
