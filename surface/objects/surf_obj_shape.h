#pragma once
// The shape of each SurfObj's contribution to the field: how far it reaches,
// how strong it is and whether it adds or carves. Kept beside the SurfObj
// array rather than in the records, which stay 19 packed floats; entry i
// belongs to surfObjs[i].
//
// A SurfObj of radius r, strength s and sign g (+1, or -1 when negative)
// contributes g * s * (r^2 / |p - position|^2 - 1) wherever the bracket is
// above 0, that is within distance r of its centre. With the defaults (r 1,
// s 1, positive) that is the plain 1 / |p - position|^2 - 1, float for
// float.

#include "surface/objects/surf_obj.h"

struct SurfObjShape {
    float radius;    // world units: the contribution falls to 0 here
    float strength;  // factor on the contribution
    bool negative;   // subtracts its contribution: carves into the others
};

constexpr SurfObjShape kDefaultSurfObjShape = {1.0f, 1.0f, false};

// The accepted ranges. Below the smallest radius a SurfObj is thinner than
// any lattice the step range allows; above the largest, one reaches across
// the widest world a few times over. The strength's bounds keep every
// field value far inside the float range.
constexpr float kMinSurfObjRadius = 0.05f;
constexpr float kMaxSurfObjRadius = 10.0f;
constexpr float kMinSurfObjStrength = 0.01f;
constexpr float kMaxSurfObjStrength = 100.0f;

// Largest bracket r^2 / d^2 - 1 a shaped field uses: at (or within a
// hair of) a centre the bracket would be infinite, and a negative SurfObj
// there would turn the sum into infinity minus infinity.
constexpr float kMaxShapedTerm = 1e30f;

// One entry per possible SurfObj; entries at surfObjArrayCount and above
// are kept at the default.
extern SurfObjShape surfObjShapes[kMaxSurfObjs];

// True while some SurfObj of the array has a shape other than the default:
// only then do the field's sums take the shaped terms, so that a world of
// plain SurfObjs is summed as it always was.
extern bool surfObjsShaped;

inline const SurfObjShape& SurfObjShapeOf(const SurfObj* obj) {
    return surfObjShapes[obj - surfObjs];
}

// s, or -s for a negative SurfObj.
inline float SurfObjWeight(const SurfObjShape& shape) {
    return shape.negative ? -shape.strength : shape.strength;
}

// Every entry back to the default (the array was created anew).
void ResetSurfObjShapes();
// Sets entry `index` (within the array) and brings that SurfObj's bounds to
// position +- radius at once, so that the grouping and the reach see the
// new radius even while the motion is paused.
void SetSurfObjShape(int index, const SurfObjShape& shape);
// Recomputes surfObjsShaped from the entries of the array.
void RefreshSurfObjsShaped();
// Whether some SurfObj of the array is negative.
bool AnyNegativeSurfObj();
