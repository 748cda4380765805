// The camera's twelve cvars. They are static and unbound: they register by
// name before the program starts and are pointed at the one camera's fields
// by Camera::BindCvars. Defined here, in the order "listcmds" shows them.

#include "camera/camera.h"
#include "console/cvar.h"

namespace {

// Positions and offsets, world units: far beyond any world the surface
// fills, yet every distance computed from them stays finite.
constexpr CvarRange kPositionRange = {-1.0e6, 1.0e6};
// Quaternion components; the camera normalises what it turns.
constexpr CvarRange kQuaternionRange = {-1.0e6, 1.0e6};
// Fractions of the remaining way covered per tracking step.
constexpr CvarRange kFractionRange = {0.0, 1.0};
// Clipping distances: above 0, with room for a depth buffer between them.
constexpr CvarRange kZNearRange = {1.0e-5, 1.0e5};
constexpr CvarRange kZFarRange = {1.0e-4, 1.0e7};
// Half extents of the view window at distance 1 (tangents of the half
// angles): above 0, up to almost 180 degrees of view.
constexpr CvarRange kHalfExtentRange = {1.0e-4, 1.0e4};

CvarVec3 camPosCvar("CamPos", "camera position", kPositionRange);
CvarVec4 camAngleCvar("CamAngle", "camera orientation as a quaternion x y z w",
                      kQuaternionRange);
CvarInt camTrackMethodCvar("CamTrackMethod", "tracking: 0 none, 1 snap, 2 follow");
CvarFloat camTrackLerpCCvar("CamTrackLerpC", "fraction of the distance tracked per step",
                            kFractionRange);
CvarFloat camTrackSlerpCCvar("CamTrackSlerpC", "fraction of the rotation tracked per step",
                             kFractionRange);
CvarVec3 camOffsetPosCvar("CamOffsetPos", "tracking offset in the target's frame",
                          kPositionRange);
CvarVec4 camOffsetAngleCvar("CamOffsetAngle", "tracking rotation offset, quaternion x y z w",
                            kQuaternionRange);
CvarFloat camZNearCvar("CamZNear", "near clipping distance", kZNearRange);
CvarFloat camZFarCvar("CamZFar", "far clipping distance", kZFarRange);
CvarInt camAdjustRatioCvar("CamAdjustRatio",
                           "1 the height follows the window's shape, 2 the width, 0 neither");
CvarFloat camHalfWidthCvar("CamHalfWidth", "half width of the view at distance 1",
                           kHalfExtentRange);
CvarFloat camHalfHeightCvar("CamHalfHeight", "half height of the view at distance 1",
                            kHalfExtentRange);

}  // namespace

void Camera::BindCvars() {
    camPosCvar.Bind(&position.x);
    camAngleCvar.Bind(&orientation.x);
    camTrackMethodCvar.Bind(&trackMethod);
    camTrackLerpCCvar.Bind(&trackLerpC);
    camTrackSlerpCCvar.Bind(&trackSlerpC);
    camOffsetPosCvar.Bind(&offsetPos.x);
    camOffsetAngleCvar.Bind(&offsetAngle.x);
    camZNearCvar.Bind(&zNear);
    camZFarCvar.Bind(&zFar);
    camAdjustRatioCvar.Bind(&adjustRatio);
    camHalfWidthCvar.Bind(&halfWidth);
    camHalfHeightCvar.Bind(&halfHeight);
}
