#pragma once
// The mouse orbit: once per frame, turns, zooms and pans the camera from
// the mouse. Dragging with the left button orbits about the centre of the
// SurfObjs' bounds (plus any pan), the wheel moves toward and away from that
// centre, and dragging with the right or middle button pans. "mouseOrbit 0"
// switches it off. Before it, each frame, the mouse shapes the SurfObjs
// (camera/surf_obj_mouse.h): a left drag that starts on the selected
// SurfObj moves that instead of turning the camera. It only reads the mouse, and works whether the console
// is open or not (the console hides the keys, not the mouse).

#include "math/math3d.h"

class Camera;
class MouseHandler;

// The orbit's own state between frames: how far panning has moved the
// centre away from the centre of the bounds.
struct MouseOrbitState {
    Vec3 pan = {0.0f, 0.0f, 0.0f};
};

// One frame's orbit of `cam` from `mouse` about `bounds` (an empty box
// counts as centred on the origin): a button counts while it was down at
// the previous mouse update (held, or released in this frame), so the
// pointer's motion over the frame belongs to the drag. `viewWidth` is the
// width in mouse pixels the view spans, for the pan's scale. The wheel
// zooms only when `wheelZooms` is set (the open console takes the wheel for
// its scrollback). Neither the mouse nor the bounds are changed.
void ApplyMouseOrbit(Camera* cam, const MouseHandler& mouse, const Box3& bounds, int viewWidth,
                     bool wheelZooms, MouseOrbitState* state);

// The frame's orbit of the process-wide camera from the process-wide mouse
// about the world's bounds. Nothing while "mouseOrbit" is 0 or when the
// camera, the mouse or the display is missing.
void StepMouseOrbit();

// Forgets the pan of the process-wide orbit (the centre goes back to the
// centre of the bounds).
void ResetMouseOrbitPan();
