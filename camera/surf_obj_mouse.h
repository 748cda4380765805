#pragma once
// Shaping with the mouse and keys, once per frame before the orbit:
// - a left click (press and release without moving the pointer more than
//   kClickSlopPixels) selects the SurfObj under the cursor (see PickSphere),
//   or selects none over empty space;
// - a left drag that starts on the selected SurfObj moves it in the plane
//   through its centre facing the camera, with Shift toward and away from
//   the camera; the move is one undo step. A drag anywhere else is the
//   orbit's;
// - Escape selects none, Delete removes the selected SurfObj, Insert adds
//   one under the cursor (at the depth of the others);
// - [ and ] shrink and grow the selected one's radius, - and = its
//   strength, by kShapeKeyFactor a press;
// - Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
// The keys act only while the console is closed (it takes them otherwise).

#include "math/vec3.h"

class Camera;
class MouseHandler;
class KeyboardHandler;

// Pointer travel, in pixels on either axis, below which a press and release
// is a click rather than a drag.
constexpr int kClickSlopPixels = 3;
// Factor on radius or strength per key press.
constexpr float kShapeKeyFactor = 1.1f;

struct SurfObjMouseState {
    bool pressed = false;   // the left button went down and is not yet handled up
    int pressedOn = -1;     // the SurfObj under the cursor at the press, or -1
    bool dragging = false;  // the press was on the selected SurfObj: it follows
    bool moved = false;     // the pointer left the click slop since the press
    bool recorded = false;  // this drag's undo step is taken
    int pressX = 0;
    int pressY = 0;
    Vec3 grabOffset = {0.0f, 0.0f, 0.0f};  // centre less the plane point at the press
};

// One frame of it from `mouse` (and `keys`, null when the console has them)
// with the camera's mouse ray of this frame. `viewWidth` is the width in
// mouse pixels the view spans. True while the left drag belongs to a
// SurfObj, so that the orbit leaves it alone.
bool ApplySurfObjMouse(const Camera& cam, const MouseHandler& mouse, const KeyboardHandler* keys,
                       int viewWidth, SurfObjMouseState* state);
