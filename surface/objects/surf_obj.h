#pragma once
// The SurfObjs: the moving field sources of the implicit surface, the array
// that holds them, the fixed random sequence they are created from, and the
// motion step that moves them once per frame inside the cubic world.

#include <cstdint>

#include "math/box3.h"
#include "math/vec3.h"
#include "math/vec4.h"

// One field source: 19 consecutive floats.
struct SurfObj {
    Vec3 position;  // centre, world units
    Vec3 velocity;  // position advances by VelScalar * velocity per frame
    Vec3 force;     // velocity advances by VelScalar * force per frame; zero
    Vec4 colour;    // RGBA, each component in [0, 1]
    Box3 bounds;    // position -+ its radius on each axis (1 by default: surf_obj_shape.h)
};
static_assert(sizeof(SurfObj) == 19 * sizeof(float), "SurfObj must be 19 packed floats");

// Most SurfObjs that can exist at once: the grouping keeps per-object and
// per-group tables of this many entries. CreateSurfObjs clamps SurfObjCount
// to this bound and prints a message when it does.
constexpr int kMaxSurfObjs = 100;

// Largest velocity component, world units per unit of VelScalar: a bounce
// factor above 1 speeds an object up to it and no further. Far above any
// speed that elastic pushes among objects created with components in
// [-1, 1] can reach (at most sqrt(3 * kMaxSurfObjs), about 17), so it changes
// nothing for bounce factors up to 1.
constexpr float kMaxSurfObjSpeed = 100.0f;

// The SurfObj array: one heap block of surfObjArrayCount records, replaced
// as a whole by CreateSurfObjs. Null when no array exists (before the world
// set-up, after a failed allocation, after DestroySurfObjs).
extern SurfObj* surfObjs;
// Records in surfObjs (0 when it is null). Everything that walks the array
// uses this count, not the SurfObjCount setting.
extern int surfObjArrayCount;

// The union of the bounds of all SurfObjs, recomputed by every
// StepSurfObjs; the empty box (min +inf, max -inf) when there are none.
extern Box3 worldBounds;

// Random generator: a 64-bit linear congruential generator whose state
// starts at 7 and is never reseeded by the system, so every run creates the
// same objects in the same order.

// Advances the state and returns bits 21 to 51 of it, in [0, 2^31 - 1].
int32_t RandNext();
// RandNext() / 2^31, rounded to float: in [0, 1] (the largest draws round
// up to 1.0f).
float RandUnit();
// 2 * (RandNext() / 2^31) - 1, computed exactly and rounded to float once:
// in [-1, 1].
float RandSigned();
// Reads and replaces the generator state. For tests and tools; the running
// system never calls RandSetState.
uint64_t RandState();
void RandSetState(uint64_t state);

// Frees the current array and creates SurfObjCount new objects from the
// random sequence (ten draws each: position z, y, x scaled by WorldSize;
// velocity z, y, x; colour alpha, blue, green, red, each pushed towards 1).
// SurfObjCount is first clamped to 0..kMaxSurfObjs, with a console message
// when it had to be. Bounds are set to position +- 1. The grouping and the
// SurfTree built over the old array are dropped. Returns the number created;
// 0 with surfObjs null when the allocation fails (nothing is printed).
int CreateSurfObjs();
// CreateSurfObjs with the signature of a cvar change callback, for the
// "SurfObjCount" cvar; the arguments are ignored.
void SurfObjCountChanged(int argc, const char* const* argv);
// Frees the array, sets surfObjs to null and drops the grouping and the
// SurfTree that referred to it. Safe when no array exists.
void DestroySurfObjs();

// The motion step of one frame: each object moves by VelScalar * velocity
// per axis (x, y, z), is put back onto a wall it passed (that velocity
// component reversed and scaled by BounceRestitution), gets its bounds and
// grows worldBounds; then every pair closer than 0.5 exchanges its velocity
// components along the line between the centres. Every velocity component
// is kept within +-kMaxSurfObjSpeed, so with finite settings every position
// stays finite and inside the world. Should a position or velocity be not
// finite anyway (settings written around the cvars), the objects are
// created anew from the current settings, with one console message. All in
// 32-bit floats. Does nothing but empty worldBounds when there are no
// objects.
void StepSurfObjs();
