#pragma once
// The field as the crawl samples it: the same value and colour as
// SampleField, bit for bit, but each sample visits only the SurfObjs whose
// reach (distance 1 from the centre) can include the point. A uniform grid
// over the SurfObjs that count keeps, per cell, the list of those whose
// reach meets the cell, in the order in which SampleField adds them up; in
// tree mode the list also keeps the SurfTree's nesting of partial sums (an
// empty subtree adds exactly 0, so only the order and the nesting matter).

#include <cstdint>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/surf_obj.h"
#include "surface/surf_tree.h"

// Most grid cells per axis. Fewer, larger cells make longer lists; more make
// the build cost more than it saves at the largest worlds.
constexpr int kReachCellsPerAxis = 32;
constexpr int kReachCellCount = kReachCellsPerAxis * kReachCellsPerAxis * kReachCellsPerAxis;
// Smallest cell edge, world units: a quarter of a reach radius, which keeps
// a list close to the SurfObjs that really reach its points.
constexpr float kReachMinCellSize = 0.25f;
// List entries over all cells. A build that would need more doubles the
// cell edge until it fits (one cell holds at most every SurfObj and every
// subtree marker, far below this).
constexpr int kReachEntryCapacity = 1 << 17;
// Sequence entries: every SurfObj once plus two markers per tree node.
constexpr int kReachSequenceCapacity = kMaxSurfObjs + 2 * kSurfTreeNodePool;

struct FieldReach {
    bool treeMode;    // UseSurfTree was on: the group's tree, bounds tests
    bool treeValid;   // tree mode with a tree; otherwise every sample is 0
    bool nested;      // the list holds subtree markers
    Box3 worldBox;    // worldBounds at the build (tree mode)
    const SurfObj* objects[kMaxSurfObjs];  // the counted SurfObjs, in summing order
    double origin[3];                      // lowest corner of the grid
    double inverseCell;                    // 1 / cell edge
    int dims[3];                           // cells per axis
    int32_t cellStart[kReachCellCount + 1];
    uint16_t entries[kReachEntryCapacity];
    uint16_t sequence[kReachSequenceCapacity];
    int sequenceLength;
    int objectCount;
};

// Samples taken through SampleFieldInReach since the program started (a
// statistic for the benchmark).
extern int64_t fieldReachSamples;
extern int64_t fieldReachTerms;

// Builds the lists for the field as SampleField sees it now: with
// UseSurfTree on, the SurfTree of the current group (built before); with it
// off, every SurfObj of the array.
void BuildFieldReach(FieldReach* reach);
// SampleField(point, colourOut) through the lists of the last build.
float SampleFieldInReach(const FieldReach& reach, const Vec3* point, Vec4* colourOut);
