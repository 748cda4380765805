// The camera's twelve cvars. They are static and unbound: they register by
// name before the program starts and are pointed at the one camera's fields
// by Camera::BindCvars. Defined here, in the order "listcmds" shows them.

#include "camera/camera.h"
#include "console/cvar.h"

namespace {

CvarVec3 camPosCvar("CamPos");
CvarVec4 camAngleCvar("CamAngle");
CvarInt camTrackMethodCvar("CamTrackMethod");
CvarFloat camTrackLerpCCvar("CamTrackLerpC");
CvarFloat camTrackSlerpCCvar("CamTrackSlerpC");
CvarVec3 camOffsetPosCvar("CamOffsetPos");
CvarVec4 camOffsetAngleCvar("CamOffsetAngle");
CvarFloat camZNearCvar("CamZNear");
CvarFloat camZFarCvar("CamZFar");
CvarInt camAdjustRatioCvar("CamAdjustRatio");
CvarFloat camHalfWidthCvar("CamHalfWidth");
CvarFloat camHalfHeightCvar("CamHalfHeight");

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
