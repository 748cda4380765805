/*
 * Edits the SurfObjs from the mouse and keyboard, one call per frame. Keys are handled first, then
 * the left button runs through press, motion and release, with the caller's state carrying the
 * gesture from frame to frame. A press picks what lies under the cursor; a release without real
 * motion selects or deselects it, while motion that began on the selected SurfObj drags it. Drags
 * write the position directly after recording the scene, whereas the other edits are sent as
 * console command lines. The return value tells the caller whether the left button is taken by a
 * drag.
 */
#include "camera/surf_obj_mouse.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "camera/camera.h"
#include "camera/pick_ray.h"
#include "camera/view_volume.h"
#include "console/command.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_edit.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surface_settings.h"

namespace {

// A zero axis is returned as it is; used as a plane normal it makes RayPlaneHit fail instead of
// dividing by zero.
Vec3 Forward(const Camera& cam) {
    Vec3 f = {cam.axes.m[0], cam.axes.m[1], cam.axes.m[2]};
    const float length = Vec3Length(&f);
    if (length > 0.0f) Vec3Scale(&f, 1.0f / length, &f);
    return f;
}

PickRay MouseRay(const Camera& cam) {
    return PickRay{cam.mouseRayOrigin, cam.mouseRayDir};
}

// Gives -1 when there are no SurfObjs, since the count is then 0 and the arrays stay empty.
int PickUnderCursor(const Camera& cam) {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    std::vector<Vec3> centres(n);
    std::vector<float> radii(n);
    for (int i = 0; i < n; ++i) {
        centres[i] = surfObjs[i].position;
        radii[i] = surfObjShapes[i].radius;
    }
    return PickSphere(MouseRay(cam), centres.data(), radii.data(), n, nullptr);
}

float Clamp(float v, float limit) {
    return std::fmin(std::fmax(v, -limit), limit);
}

// Limits each coordinate on its own to -WorldSize..WorldSize, then refreshes the bounds, which
// would otherwise still describe the old place.
void MoveTo(int i, const Vec3& place) {
    SurfObj& obj = surfObjs[i];
    obj.position = Vec3{Clamp(place.x, WorldSize), Clamp(place.y, WorldSize),
                        Clamp(place.z, WorldSize)};
    RefreshSurfObjBounds(i);
}

void Drag(const Camera& cam, const MouseHandler& mouse, bool towardCamera, int viewWidth,
          SurfObjMouseState* state) {
    const int i = SelectedSurfObj();
    if (i < 0 || (mouse.dx == 0 && mouse.dy == 0)) return;
    // Recorded before the first change and once per drag, so later frames of the same drag add no
    // further record.
    if (!state->recorded) {
        RecordSceneEdit();
        state->recorded = true;
    }
    const Vec3 forward = Forward(cam);
    Vec3 place = surfObjs[i].position;
    if (towardCamera) {
        // Up moves away, down toward, at the pan's rate at the SurfObj's depth.
        Vec3 toCentre;
        Vec3Sub(&place, &cam.position, &toCentre);
        // The near distance is the floor, so a SurfObj beside or behind the camera still gets a
        // positive rate and can be moved.
        const float depth = std::fmax(Vec3Dot(&toCentre, &forward), cam.zNear);
        const ViewExtents extents = EffectiveHalfExtents(cam, false, 0, 0);
        // Depth 10, half width 1 and 1000 pixels give 0.02 units per pixel. The floor of 1 on the
        // width avoids a division by zero.
        const float unitsPerPixel = 2.0f * depth * extents.halfWidth / std::fmax(viewWidth, 1);
        Vec3 along;
        Vec3Scale(&forward, static_cast<float>(mouse.dy) * unitsPerPixel, &along);
        Vec3Add(&place, &along, &place);
        // Measured again at the new depth, so that a sideways drag after Shift is let go continues
        // from here. It stays zero when the ray misses the plane.
        state->grabOffset = Vec3{0.0f, 0.0f, 0.0f};
        Vec3 hit;
        if (RayPlaneHit(MouseRay(cam), place, forward, &hit)) Vec3Sub(&place, &hit, &state->grabOffset);
    } else {
        Vec3 hit;
        // The plane passes through the SurfObj and faces the camera, so a sideways drag keeps its
        // depth.
        if (!RayPlaneHit(MouseRay(cam), place, forward, &hit)) return;
        Vec3Add(&hit, &state->grabOffset, &place);
    }
    MoveTo(i, place);
}

// Where Insert adds a SurfObj: on the ray through the cursor at the mean
// depth of the SurfObjs in front of the camera (that of the world's centre
// when there are none).
bool PlaceUnderCursor(const Camera& cam, Vec3* place) {
    const Vec3 forward = Forward(cam);
    double sum = 0.0;
    int inFront = 0;
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) {
        Vec3 d;
        Vec3Sub(&surfObjs[i].position, &cam.position, &d);
        const float depth = Vec3Dot(&d, &forward);
        // SurfObjs behind the camera don't count: depths 4, 8 and -3 give a mean of 6.
        if (depth > 0.0f) {
            sum += depth;
            ++inFront;
        }
    }
    const Vec3 toOrigin = {-cam.position.x, -cam.position.y, -cam.position.z};
    const float depth =
        inFront > 0 ? static_cast<float>(sum / inFront) : Vec3Dot(&toOrigin, &forward);
    Vec3 point;
    Vec3Scale(&forward, depth, &point);
    Vec3Add(&cam.position, &point, &point);
    if (!RayPlaneHit(MouseRay(cam), point, forward, place)) return false;
    place->x = Clamp(place->x, WorldSize);
    place->y = Clamp(place->y, WorldSize);
    place->z = Clamp(place->z, WorldSize);
    return true;
}

// Formats a command and runs it as a console line. Text beyond 127 characters is cut off, so the
// commands must stay short.
void RunLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RunLine(const char* format, ...) {
    char line[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    cmdExecLine(line);
}

void ScaleShape(bool radius, float factor) {
    const int i = SelectedSurfObj();
    if (i < 0) return;
    const SurfObjShape& s = surfObjShapes[i];
    const float min = radius ? kMinSurfObjRadius : kMinSurfObjStrength;
    const float max = radius ? kMaxSurfObjRadius : kMaxSurfObjStrength;
    // The limits apply after scaling, so repeated key presses stop at the minimum or maximum. Nine
    // significant digits carry a float through text unchanged.
    const float value = std::fmin(std::fmax((radius ? s.radius : s.strength) * factor, min), max);
    RunLine("surfObj %d %s %.9g", i, radius ? "radius" : "strength", value);
}

void ApplyKeys(const Camera& cam, const KeyboardHandler& keys) {
    keys.ForEachEvent([&](const KeyEvent& e) {
        if (e.type != KeyEventType::KeyDown) return;
        const bool control = (e.modifiers & kModControl) != 0;
        const bool shift = (e.modifiers & kModShift) != 0;
        if (control && e.code == 'Z') {
            RunLine(shift ? "redo" : "undo");
        } else if (control && e.code == 'Y') {
            RunLine("redo");
        } else if (control) {
            // Swallows the remaining Control combinations, so that Control with minus, for
            // example, doesn't change the strength.
            return;
        } else if (e.code == kKeyEscape && SelectedSurfObj() >= 0) {
            RunLine("select");
        } else if (e.code == kKeyDelete && SelectedSurfObj() >= 0) {
            RunLine("removeSurfObj %d", SelectedSurfObj());
        } else if (e.code == kKeyInsert) {
            Vec3 place;
            if (PlaceUnderCursor(cam, &place)) {
                RunLine("addSurfObj %.9g %.9g %.9g", place.x, place.y, place.z);
            }
        } else if (e.code == kKeyLeftBracket) {
            ScaleShape(true, 1.0f / kShapeKeyFactor);
        } else if (e.code == kKeyRightBracket) {
            ScaleShape(true, kShapeKeyFactor);
        } else if (e.code == kKeyMinus) {
            ScaleShape(false, 1.0f / kShapeKeyFactor);
        } else if (e.code == kKeyEquals) {
            ScaleShape(false, kShapeKeyFactor);
        }
    });
}

}  // namespace

bool ApplySurfObjMouse(const Camera& cam, const MouseHandler& mouse, const KeyboardHandler* keys,
                       int viewWidth, SurfObjMouseState* state) {
    // Comes before the mouse, so a selection or removal made by a key already holds when the press
    // is picked below.
    if (keys != nullptr) ApplyKeys(cam, *keys);
    const int left = mouse.buttonState[MouseHandler::kLeft];
    if (left == KeyPressed) {
        *state = SurfObjMouseState();
        state->pressed = true;
        state->pressX = mouse.x;
        state->pressY = mouse.y;
        state->pressedOn = PickUnderCursor(cam);
        const int selected = SelectedSurfObj();
        // The first test matters: with nothing hit and nothing selected both values are -1 and
        // would compare equal.
        if (state->pressedOn >= 0 && state->pressedOn == selected) {
            state->dragging = true;
            Vec3 hit;
            const Vec3 centre = surfObjs[selected].position;
            if (RayPlaneHit(MouseRay(cam), centre, Forward(cam), &hit)) {
                // Keeps the grabbed point under the cursor instead of snapping the centre to it.
                // With the centre at y = 5 and the hit at y = 5.3 the offset is -0.3, so a later
                // hit at 6.3 puts the centre at 6.
                Vec3Sub(&centre, &hit, &state->grabOffset);
            }
        }
        return state->dragging;
    }
    // Motion without a press seen here belongs to no gesture.
    if (!state->pressed) return false;
    if (std::abs(mouse.x - state->pressX) > kClickSlopPixels ||
        std::abs(mouse.y - state->pressY) > kClickSlopPixels) {
        // Stays set until the gesture ends, so returning to the starting point doesn't turn a drag
        // back into a click.
        state->moved = true;
    }
    const bool shift = keys != nullptr && keys->state[kKeyShift] != KeyUp;
    // The selection is checked again because a key may have cleared it during the drag.
    if (state->dragging && state->moved && SelectedSurfObj() >= 0) {
        Drag(cam, mouse, shift, viewWidth, state);
    }
    // Taken before the state is cleared, so the release frame still reports the drag. The orbit
    // counts a button released in this frame as down and would otherwise turn the camera.
    const bool dragging = state->dragging;
    // KeyUp also ends the gesture, in case no update showed the release itself.
    if (left == KeyReleased || left == KeyUp) {
        if (!state->moved) {
            if (state->pressedOn >= 0) {
                // A click on the SurfObj that is already selected changes nothing; a click on
                // empty space deselects.
                if (state->pressedOn != SelectedSurfObj()) RunLine("select %d", state->pressedOn);
            } else if (SelectedSurfObj() >= 0) {
                RunLine("select");
            }
        }
        *state = SurfObjMouseState();
    }
    return dragging;
}
