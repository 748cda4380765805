/*
 * Stores the shape table that runs parallel to the SurfObj array, along with a flag telling
 * whether a SurfObj in the array departs from the default. Setting a shape also updates that
 * SurfObj's bounds and then the flag.
 */
#include "surface/objects/surf_obj_shape.h"

SurfObjShape surfObjShapes[kMaxSurfObjs];
bool surfObjsShaped = false;

namespace {

bool IsDefault(const SurfObjShape& s) {
    // Exact comparison: the slightest difference in radius or strength counts as shaped.
    return s.radius == kDefaultSurfObjShape.radius && s.strength == kDefaultSurfObjShape.strength &&
           s.negative == kDefaultSurfObjShape.negative;
}

// Fills the table at start-up, before any SurfObj exists.
struct DefaultShapes {
    DefaultShapes() { ResetSurfObjShapes(); }
} defaultShapes;

}  // namespace

void ResetSurfObjShapes() {
    for (SurfObjShape& s : surfObjShapes) s = kDefaultSurfObjShape;
    surfObjsShaped = false;
}

void SetSurfObjShape(int index, const SurfObjShape& shape) {
    if (index < 0 || index >= kMaxSurfObjs) return;
    surfObjShapes[index] = shape;
    // An entry past the array's end is stored, but there is no SurfObj whose bounds could follow
    // it.
    if (surfObjs != nullptr && index < surfObjArrayCount) {
        SurfObj& obj = surfObjs[index];
        const Vec3 r = {shape.radius, shape.radius, shape.radius};
        Vec3Sub(&obj.position, &r, &obj.bounds.min);
        Vec3Add(&obj.position, &r, &obj.bounds.max);
    }
    // A full rescan, because returning this entry to the default clears the flag only if no other
    // one is shaped.
    RefreshSurfObjsShaped();
}

void RefreshSurfObjsShaped() {
    surfObjsShaped = false;
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) {
        if (!IsDefault(surfObjShapes[i])) surfObjsShaped = true;
    }
}

bool AnyNegativeSurfObj() {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) {
        if (surfObjShapes[i].negative) return true;
    }
    return false;
}
