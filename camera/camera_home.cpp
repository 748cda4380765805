/*
 * Keeps one start-up pose in file-wide variables and copies it back to a camera, either on a
 * direct call or through the console command.
 */
#include "camera/camera_home.h"

#include "camera/camera.h"
#include "camera/mouse_orbit.h"
#include "console/cvar.h"

namespace {

Vec3 homePosition = {0.0f, 0.0f, 0.0f};
Quat homeOrientation = {0.0f, 0.0f, 0.0f, 1.0f};

void RunResetCamera(int, const char* const*) {
    if (camera != nullptr) ResetCameraToHome(camera);
}

Cvar resetCameraCommand("resetCamera", RunResetCamera,
                        "puts the camera back at its start-up position and orientation");

}  // namespace

void RememberCameraHome(const Camera& cam) {
    homePosition = cam.position;
    homeOrientation = cam.orientation;
}

void ResetCameraToHome(Camera* cam) {
    cam->position = homePosition;
    cam->orientation = homeOrientation;
    // A pan left standing would make the next drag turn about the shifted centre.
    ResetMouseOrbitPan();
}
