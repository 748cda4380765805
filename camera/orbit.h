#pragma once
// Orbit arithmetic for looking at a point from any side with the mouse:
// turning the camera about a centre, moving it toward and away from the
// centre, and panning both sideways. Plain maths on a position and an
// orientation (camera X forward, Y left, Z up; world Z up), no platform.

#include "math/math3d.h"

// Degrees turned per pixel of drag: a drag across a 640-pixel window turns
// the view most of the way round (288 degrees).
constexpr float kOrbitDegreesPerPixel = 0.45f;
// Factor applied to the distance to the centre per wheel notch toward the
// centre (its inverse per notch away).
constexpr float kOrbitZoomPerNotch = 0.85f;
// Zooming stops this far from the centre, so the camera never reaches or
// passes it.
constexpr float kOrbitMinDistance = 0.1f;
// Zooming out stops at this distance, within reach of the far plane users
// set (the start-up far plane is 100).
constexpr float kOrbitMaxDistance = 1000.0f;

// Turns the camera about `centre` by a drag of (dx, dy) pixels (x to the
// right, y upward): dx turns about the world's Z axis through the centre by
// -dx * kOrbitDegreesPerPixel (the scene follows the pointer), then dy turns
// about the camera's left axis by -dy * kOrbitDegreesPerPixel. Position and
// orientation turn together, so the distance to the centre and what the
// camera sees of it are kept. The orientation is renormalised.
void OrbitTurn(const Vec3* centre, float dx, float dy, Vec3* position, Quat* orientation);

// Moves the camera along the line from the centre by `notches` wheel steps
// (positive: toward the centre), scaling the distance by
// kOrbitZoomPerNotch per notch and keeping it within kOrbitMinDistance and
// kOrbitMaxDistance. A camera already closer than the minimum does not move
// closer; one sitting on the centre backs away along its view axis.
void OrbitZoom(const Vec3* centre, float notches, const Quat* orientation, Vec3* position);

// Pans by a drag of (dx, dy) pixels: the camera and the centre move
// together across the view, by `unitsPerPixel` world units per pixel along
// the camera's left and up axes, so the scene follows the pointer. `centre`
// is moved by the same vector.
void OrbitPan(float dx, float dy, float unitsPerPixel, const Quat* orientation, Vec3* position,
              Vec3* centre);

// World units that one pixel covers at `distance` in front of a camera whose
// view window is 2 * halfWidth wide at distance 1 across `widthPixels`.
// 0 for a window without width.
float OrbitUnitsPerPixel(float distance, float halfWidth, int widthPixels);
