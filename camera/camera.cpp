/*
 * Gives the camera its starting state: a perspective view from the origin along world +X, with
 * tracking off.
 */
#include "camera/camera.h"

Camera* camera = nullptr;

// The axes, corners, planes and mouse ray describe no view yet; UpdateView must run before they
// are read.
Camera::Camera()
    : orthographic(false),
      halfWidth(1.0f),
      halfHeight(1.0f),
      adjustRatio(1),
      zNear(1.0f),
      zFar(30000.0f),
      axes(),
      corners(),
      planes(),
      mouseRayOrigin(),
      mouseRayDir(),
      position{0.0f, 0.0f, 0.0f},
      orientation{0.0f, 0.0f, 0.0f, 1.0f},
      mirrorX(false),
      mirrorY(false),
      trackPosition(nullptr),
      trackOrientation(nullptr),
      trackMethod(0),
      trackLerpC(0.5f),
      trackSlerpC(0.5f),
      offsetPos{-25.0f, 0.0f, 5.0f},
      offsetAngle{0.0f, 0.0f, 0.0f, 1.0f} {}

bool Camera::Init() {
    return true;
}
