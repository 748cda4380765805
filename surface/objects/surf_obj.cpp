#include "surface/objects/surf_obj.h"

#include <new>

#include "console/console.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surf_tree.h"
#include "surface/objects/surface_settings.h"

SurfObj* surfObjs = nullptr;
int surfObjArrayCount = 0;

namespace {

// 1 - (1 - c)^2: pushes a colour component towards 1 (brighter, more
// opaque) and keeps [0, 1] in [0, 1].
float PushTowardsOne(float c) {
    const float rest = 1.0f - c;
    return 1.0f - rest * rest;
}

// Keeps SurfObjCount within what the grouping tables hold; says so when it
// has to change the value.
void ClampSurfObjCount() {
    if (SurfObjCount > kMaxSurfObjs) {
        Printf("SurfObjCount %d is above the limit of %d; using %d\n", SurfObjCount, kMaxSurfObjs,
               kMaxSurfObjs);
        SurfObjCount = kMaxSurfObjs;
    } else if (SurfObjCount < 0) {
        Printf("SurfObjCount %d is below 0; using 0\n", SurfObjCount);
        SurfObjCount = 0;
    }
}

void InitSurfObj(SurfObj* obj) {
    // The draws are taken z first: position, then velocity.
    obj->position.z = RandSigned();
    obj->position.y = RandSigned();
    obj->position.x = RandSigned();
    Vec3Scale(&obj->position, WorldSize, &obj->position);
    obj->velocity.z = RandSigned();
    obj->velocity.y = RandSigned();
    obj->velocity.x = RandSigned();
    Vec3Set(&obj->force, 0.0f, 0.0f, 0.0f);
    // Colour draws come alpha first.
    obj->colour.w = RandUnit();
    obj->colour.z = RandUnit();
    obj->colour.y = RandUnit();
    obj->colour.x = RandUnit();
    obj->colour.x = PushTowardsOne(obj->colour.x);
    obj->colour.y = PushTowardsOne(obj->colour.y);
    obj->colour.z = PushTowardsOne(obj->colour.z);
    obj->colour.w = PushTowardsOne(obj->colour.w);
    // Not used before the first step, which rewrites them; set so that the
    // record never holds indeterminate values.
    const Vec3 one = {1.0f, 1.0f, 1.0f};
    Vec3Sub(&obj->position, &one, &obj->bounds.min);
    Vec3Add(&obj->position, &one, &obj->bounds.max);
}

void FreeSurfObjArray() {
    // The grouping and the tree hold pointers into the array.
    InvalidateSurfGrouping();
    InvalidateSurfTree();
    delete[] surfObjs;
    surfObjs = nullptr;
    surfObjArrayCount = 0;
}

}  // namespace

int CreateSurfObjs() {
    FreeSurfObjArray();
    ResetSurfObjShapes();
    ClearSurfObjSelection();
    ClampSurfObjCount();
    surfObjs = new (std::nothrow) SurfObj[SurfObjCount];
    if (surfObjs == nullptr) return 0;
    surfObjArrayCount = SurfObjCount;
    for (int i = 0; i < surfObjArrayCount; ++i) InitSurfObj(&surfObjs[i]);
    return surfObjArrayCount;
}

void SurfObjCountChanged(int, const char* const*) {
    // The SurfObjs a user shaped must not be lost to a re-roll: it can be
    // undone.
    RecordSceneEdit();
    CreateSurfObjs();
}

void DestroySurfObjs() {
    FreeSurfObjArray();
    ResetSurfObjShapes();
    ClearSurfObjSelection();
}
