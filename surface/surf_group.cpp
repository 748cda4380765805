/*
 * Partitions pointers to the SurfObjs into groups, each a half-open range of one shared order
 * array. A group grows from the first unclaimed pointer by taking in others whose bounds overlap a
 * member it already has.
 */
#include "surface/surf_group.h"

#include "console/cvar.h"

SurfObj* groupOrder[kMaxSurfObjs];
int groupStart[kMaxSurfObjs];
int groupEnd[kMaxSurfObjs];
int32_t sortCount = 0;
int surfGroupCount = 0;
int currentGroup = 0;

namespace {

// Tells a dropped grouping from an empty array, since both have a group count of 0.
bool groupingStale = false;

// True when the bounds of `candidate` strictly overlap those of a member of
// group k.
bool OverlapsGroup(const SurfObj* candidate, int k) {
    for (int m = groupStart[k]; m < groupEnd[k]; ++m) {
        if (Box3Overlap(&candidate->bounds, &groupOrder[m]->bounds)) return true;
    }
    return false;
}

}  // namespace

void GroupSurfObjs() {
    static CvarArray sortCountCvar(&sortCount, "SortCount", nullptr, CvarType::Int, 1,
                                   "statistic: groups of overlapping SurfObjs", {0, kMaxSurfObjs});
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) groupOrder[i] = &surfObjs[i];
    int k = 0;
    int i = 0;
    while (i < n) {
        groupStart[k] = i;
        groupEnd[k] = i + 1;
        for (int j = i + 1; j < n; ++j) {
            if (!OverlapsGroup(groupOrder[j], k)) continue;
            SurfObj* joining = groupOrder[j];
            // Swapping with the first pointer past the group keeps its range contiguous: if the
            // group is 0 to 1 and entry 3 joins, entries 1 and 3 trade places and the end becomes
            // 2.
            groupOrder[j] = groupOrder[groupEnd[k]];
            groupOrder[groupEnd[k]] = joining;
            groupEnd[k] += 1;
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
