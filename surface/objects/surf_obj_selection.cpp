/*
 * Keeps one index into the SurfObj array, -1 for none, and corrects it when the array loses an
 * entry or is replaced.
 */
#include "surface/objects/surf_obj_selection.h"

#include "surface/objects/surf_obj.h"

namespace {
int selected = -1;
}  // namespace

int SelectedSurfObj() {
    return selected;
}

bool SelectSurfObj(int index) {
    if (surfObjs == nullptr || index < 0 || index >= surfObjArrayCount) return false;
    selected = index;
    return true;
}

void ClearSurfObjSelection() {
    selected = -1;
}

void FollowSurfObjRemoved(int index) {
    if (selected == index) {
        selected = -1;
    } else if (selected > index) {
        // With 3 selected and 1 removed, the same SurfObj now sits at 2.
        selected -= 1;
    }
}

void FollowSurfObjArrayResized() {
    if (surfObjs == nullptr || selected >= surfObjArrayCount) selected = -1;
}
