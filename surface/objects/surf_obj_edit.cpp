/*
 * Adds, removes and restores SurfObjs by swapping the whole array. AddSurfObj and RemoveSurfObj
 * edit a copy from CopySurfObjArray and pass it to ReplaceArray, which keeps the array, its count,
 * SurfObjCount, the shapes and the bounds in step. A successful swap frees the old block, so
 * pointers to SurfObjs must not be kept across these calls.
 */
#include "surface/objects/surf_obj_edit.h"

#include <new>

#include "console/console.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_tree.h"
#include "surface/objects/surface_settings.h"

namespace {

// Puts `count` records (with their shapes) in place of the array. The old
// block is freed only once the new one exists.
bool ReplaceArray(const SurfObj* objects, const SurfObjShape* shapes, int count) {
    // A block even for none, as CreateSurfObjs makes: a null array means
    // that no world exists, and the frame draws nothing at all then.
    SurfObj* block = new (std::nothrow) SurfObj[count];
    // Nothing has been changed yet, so a failed allocation leaves the old world whole.
    if (block == nullptr) return false;
    for (int i = 0; i < count; ++i) block[i] = objects[i];
    // Both hold pointers into the old block and must let go of them before it is freed.
    InvalidateSurfGrouping();
    InvalidateSurfTree();
    delete[] surfObjs;
    surfObjs = block;
    surfObjArrayCount = count;
    SurfObjCount = count;
    // Entries past the end go back to the default, so no removed object's shape lingers there.
    for (int i = 0; i < kMaxSurfObjs; ++i) {
        surfObjShapes[i] = i < count ? shapes[i] : kDefaultSurfObjShape;
    }
    // Needs the new shapes in place, since the radius comes from them: x = 2 with radius 0.5 gives
    // bounds 1.5 to 2.5.
    for (int i = 0; i < count; ++i) RefreshSurfObjBounds(i);
    RefreshSurfObjsShaped();
    return true;
}

}  // namespace

void RefreshSurfObjBounds(int index) {
    if (surfObjs == nullptr || index < 0 || index >= surfObjArrayCount) return;
    SurfObj& obj = surfObjs[index];
    const float r = surfObjShapes[index].radius;
    const Vec3 half = {r, r, r};
    Vec3Sub(&obj.position, &half, &obj.bounds.min);
    Vec3Add(&obj.position, &half, &obj.bounds.max);
}

int AddSurfObj(const Vec3& position) {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    if (n >= kMaxSurfObjs) {
        Printf("addSurfObj: there are %d SurfObjs already, the most there can be\n",
               kMaxSurfObjs);
        return -1;
    }
    SurfObjArrayCopy copy = CopySurfObjArray();
    SurfObj added = {};
    added.position = position;
    added.colour = kAddedSurfObjColour;
    copy.objects.push_back(added);
    copy.shapes.push_back(kDefaultSurfObjShape);
    if (!ReplaceArray(copy.objects.data(), copy.shapes.data(), n + 1)) return -1;
    // The new object goes last, so the existing indices stay valid.
    return n;
}

bool RemoveSurfObj(int index) {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    if (index < 0 || index >= n) return false;
    SurfObjArrayCopy copy = CopySurfObjArray();
    copy.objects.erase(copy.objects.begin() + index);
    copy.shapes.erase(copy.shapes.begin() + index);
    if (!ReplaceArray(copy.objects.data(), copy.shapes.data(), n - 1)) return false;
    // Comes only after the swap succeeded. Later objects have moved down by one: with index 2
    // removed, the former 3 is now 2.
    FollowSurfObjRemoved(index);
    return true;
}

SurfObjArrayCopy CopySurfObjArray() {
    SurfObjArrayCopy copy;
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    copy.objects.assign(surfObjs, surfObjs + n);
    copy.shapes.assign(surfObjShapes, surfObjShapes + n);
    return copy;
}

bool RestoreSurfObjArray(const SurfObjArrayCopy& copy) {
    int count = static_cast<int>(copy.objects.size());
    // The shorter list decides, so each object has a shape: 5 objects with 3 shapes restore 3.
    if (static_cast<int>(copy.shapes.size()) < count) count = static_cast<int>(copy.shapes.size());
    if (count > kMaxSurfObjs) count = kMaxSurfObjs;
    if (ReplaceArray(copy.objects.data(), copy.shapes.data(), count)) return true;
    // Falls back to an empty world, and still returns false; if even this allocation fails, the
    // present array stays.
    ReplaceArray(nullptr, nullptr, 0);
    return false;
}
