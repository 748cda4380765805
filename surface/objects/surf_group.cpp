#include "surface/objects/surf_group.h"

#include "console/cvar.h"

SurfObj* groupOrder[kMaxSurfObjs];
int groupStart[kMaxSurfObjs];
int groupEnd[kMaxSurfObjs];
int32_t sortCount = 0;

namespace {
// The statistic's cvar, beside its variable.
CvarArray sortCountCvar(&sortCount, "SortCount", nullptr, CvarType::Int, 1,
                        "statistic: groups of overlapping SurfObjs", {0, kMaxSurfObjs},
                        CvarAccess::ReadOnly);
}  // namespace

int surfGroupCount = 0;
int currentGroup = 0;

namespace {

bool groupingStale = false;

// True when the bounds of `candidate` strictly overlap those of a member
// groupOrder[from] .. groupOrder[to - 1].
bool OverlapsMembers(const SurfObj* candidate, int from, int to) {
    for (int m = from; m < to; ++m) {
        if (Box3Overlap(&candidate->bounds, &groupOrder[m]->bounds)) return true;
    }
    return false;
}

// One scan over the ungrouped objects groupOrder[groupEnd[k]] .. [n - 1]:
// each that overlaps a member from `checkedFrom` on joins group k at its
// end. Members that join during the scan are compared with the objects
// after them at once.
void ScanForMembers(int k, int n, int checkedFrom) {
    for (int j = groupEnd[k]; j < n; ++j) {
        if (!OverlapsMembers(groupOrder[j], checkedFrom, groupEnd[k])) continue;
        SurfObj* joining = groupOrder[j];
        groupOrder[j] = groupOrder[groupEnd[k]];
        groupOrder[groupEnd[k]] = joining;
        groupEnd[k] += 1;
    }
}

}  // namespace

void GroupSurfObjs() {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) groupOrder[i] = &surfObjs[i];
    int k = 0;
    int i = 0;
    while (i < n) {
        groupStart[k] = i;
        groupEnd[k] = i + 1;
        // The first scan compares every object with all members it finds;
        // each later scan compares the objects still left only with the
        // members that joined during the scan before, which the objects
        // scanned early in it have not met. The group is whole when a scan
        // adds no one. Where the first scan already found everyone, the
        // order is the same as a single pass gives.
        int checkedFrom = i;
        for (;;) {
            const int before = groupEnd[k];
            ScanForMembers(k, n, checkedFrom);
            if (groupEnd[k] == before) break;
            checkedFrom = before;
        }
        i = groupEnd[k];
        k += 1;
    }
    surfGroupCount = k;
    sortCount = k;
    groupingStale = false;
}

void InvalidateSurfGrouping() {
    surfGroupCount = 0;
    sortCount = 0;
    groupingStale = true;
}

bool SurfGroupingStale() {
    return groupingStale;
}
