/*
 * Turns one frame's mouse motion into camera motion. The outer step first lets the SurfObj code
 * use the mouse, then hands the orbit a copy of the mouse, with the left button blanked while a
 * SurfObj is being dragged. The orbit rebuilds its centre each frame from the bounds plus the pan,
 * so the pan is all it carries over.
 */
#include "camera/mouse_orbit.h"

#include <cmath>
#include <cstdint>

#include "camera/camera.h"
#include "camera/orbit.h"
#include "camera/surf_obj_mouse.h"
#include "camera/view_volume.h"
#include "console/console.h"
#include "console/cvar.h"
#include "platform/display.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "surface/objects/surf_obj.h"

namespace {

// Wheel units per notch, as the mouse counts them.
constexpr float kWheelUnitsPerNotch = 120.0f;

int32_t mouseOrbitEnabled = 1;
CvarInt mouseOrbitCvar(&mouseOrbitEnabled, "mouseOrbit", nullptr,
                       "1: the mouse turns, zooms and pans the camera; 0: it does not", {0, 1});

MouseOrbitState worldOrbit;
SurfObjMouseState worldSurfObjMouse;

// Down at the previous update: held through the frame or released in it.
bool WasDown(const MouseHandler& mouse, int button) {
    // A button first pressed in this frame is left out, because it was still up at the previous
    // update.
    const int state = mouse.buttonState[button];
    return state == KeyDown || state == KeyReleased;
}

Vec3 OrbitCentre(const Box3& bounds, const MouseOrbitState& state) {
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    // An empty box has min above max; x alone decides it, and the pan is still added.
    if (bounds.min.x <= bounds.max.x) Box3Center(&bounds, &centre);
    Vec3Add(&centre, &state.pan, &centre);
    return centre;
}

}  // namespace

void ApplyMouseOrbit(Camera* cam, const MouseHandler& mouse, const Box3& bounds, int viewWidth,
                     bool wheelZooms, MouseOrbitState* state) {
    Vec3 centre = OrbitCentre(bounds, *state);
    const float dx = static_cast<float>(mouse.dx);
    const float dy = static_cast<float>(mouse.dy);
    if (WasDown(mouse, MouseHandler::kLeft) && (dx != 0.0f || dy != 0.0f)) {
        OrbitTurn(&centre, dx, dy, &cam->position, &cam->orientation);
    } else if ((WasDown(mouse, MouseHandler::kRight) || WasDown(mouse, MouseHandler::kMiddle)) &&
               (dx != 0.0f || dy != 0.0f)) {
        const ViewExtents extents = EffectiveHalfExtents(*cam, false, 0, 0);
        const float distance = Vec3Distance(&cam->position, &centre);
        // At distance 10, half width 1 and a view 1000 pixels wide this gives 0.02 units per
        // pixel, so a 50-pixel drag pans by 1 unit.
        const float unitsPerPixel = OrbitUnitsPerPixel(distance, extents.halfWidth, viewWidth);
        const Vec3 before = centre;
        OrbitPan(dx, dy, unitsPerPixel, &cam->orientation, &cam->position, &centre);
        Vec3 moved;
        Vec3Sub(&centre, &before, &moved);
        Vec3Add(&state->pan, &moved, &state->pan);
    }
    // Runs after a turn or pan, about the centre as just panned. 240 wheel units are 2 notches and
    // scale the distance by 0.85 * 0.85 = 0.7225.
    if (wheelZooms && mouse.wheel != 0) {
        OrbitZoom(&centre, static_cast<float>(mouse.wheel) / kWheelUnitsPerNotch, &cam->orientation,
                  &cam->position);
    }
}

void StepMouseOrbit() {
    if (camera == nullptr || mouse == nullptr || display == nullptr) return;
    const bool consoleOpen = console != nullptr && console->open;
    // A click picks a SurfObj and a drag that starts on the selected one
    // moves it; such a drag is not the orbit's.
    const bool draggingSurfObj = ApplySurfObjMouse(*camera, *mouse, consoleOpen ? nullptr : keyboard,
                                                   display->clientWidth, &worldSurfObjMouse);
    // Tested after the SurfObj step, so picking and dragging still work with the orbit off.
    if (mouseOrbitEnabled == 0) return;
    MouseHandler orbitMouse = *mouse;
    if (draggingSurfObj) orbitMouse.buttonState[MouseHandler::kLeft] = KeyUp;
    // Over the open console the wheel scrolls its text instead.
    ApplyMouseOrbit(camera, orbitMouse, worldBounds, display->clientWidth, !consoleOpen,
                    &worldOrbit);
}

void ResetMouseOrbitPan() {
    worldOrbit = MouseOrbitState();
}
