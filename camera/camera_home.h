#pragma once
// The camera's start-up pose, kept so that "resetCamera" can bring a camera
// back that was flown or orbited out of sight.

class Camera;

// Remembers the camera's position and orientation as the pose to return to.
// Start-up calls it once the world has placed the camera.
void RememberCameraHome(const Camera& cam);

// Puts the camera back at the remembered pose and forgets any pan of the
// mouse orbit's centre. Before RememberCameraHome the pose is the
// construction default (the origin, identity orientation).
void ResetCameraToHome(Camera* cam);
