#pragma once
// Edits of the SurfObj array one SurfObj at a time: adding one, removing
// one, and putting back a whole array kept earlier (undo, scenes). Each
// edit replaces the array's heap block, so the grouping and the SurfTree
// built over the old block are dropped, as CreateSurfObjs does; SurfObjCount
// follows the array. None of them records an undo step (see
// surface/objects/scene_history.h).

#include <vector>

#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_shape.h"

// The colour an added SurfObj takes: a warm, opaque white.
constexpr Vec4 kAddedSurfObjColour = {1.0f, 0.85f, 0.6f, 1.0f};

// Appends a SurfObj at `position`, at rest, with the default shape and
// kAddedSurfObjColour. Returns its index; -1 when the array holds
// kMaxSurfObjs already (with a console message naming the limit) or the
// allocation fails (the array is then as it was).
int AddSurfObj(const Vec3& position);

// Removes SurfObj `index`; the later ones move down by one. False when
// there is no such SurfObj or the allocation fails (nothing changes).
bool RemoveSurfObj(int index);

// The array and its shapes as they are now, and a whole array put back
// from such a copy (at most kMaxSurfObjs records; further ones are left
// out). Bounds are brought to position +- radius.
struct SurfObjArrayCopy {
    std::vector<SurfObj> objects;
    std::vector<SurfObjShape> shapes;
};
SurfObjArrayCopy CopySurfObjArray();
// False when the allocation fails; the array is then empty.
bool RestoreSurfObjArray(const SurfObjArrayCopy& copy);

// Sets bounds to position +- radius of SurfObj `index`.
void RefreshSurfObjBounds(int index);
