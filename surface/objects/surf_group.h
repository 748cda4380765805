#pragma once
// The grouping of the SurfObjs into clusters of overlapping bounds, so that
// the crawl can treat each cluster by itself. Each group is one contiguous
// range of groupOrder.

#include <cstdint>

#include "surface/objects/surf_obj.h"

// SurfObj pointers, grouped: group g is [groupStart[g], groupEnd[g]).
extern SurfObj* groupOrder[kMaxSurfObjs];
extern int groupStart[kMaxSurfObjs];
extern int groupEnd[kMaxSurfObjs];
// Number of groups of the last grouping; the variable behind the statistic
// "SortCount" (registered by the first GroupSurfObjs). Setting it by hand
// changes nothing: the crawl reads surfGroupCount.
extern int32_t sortCount;
// Number of valid groups in the tables: that of the last grouping, 0 after
// the SurfObj array was replaced and before the next grouping.
extern int surfGroupCount;
// The group the crawl is working on.
extern int currentGroup;

// Rebuilds the grouping over the current array: two SurfObjs are in one
// group exactly when a chain of strict overlaps of their bounds joins them.
// The first ungrouped object founds a group; a scan over the later objects
// appends each that overlaps a member, in scan order, and the scans repeat
// until one adds no one. Registers "SortCount" on its first call.
void GroupSurfObjs();
// Forgets the grouping (no groups) and marks it stale: called when the
// SurfObj array is replaced, so that nothing follows pointers into the old
// array.
void InvalidateSurfGrouping();
// True from InvalidateSurfGrouping until the next GroupSurfObjs: the crawl
// then regroups once even while SortSurf is 0.
bool SurfGroupingStale();
