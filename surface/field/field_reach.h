#pragma once
// The field as the crawl samples it: the same value and colour as
// SampleField, bit for bit, but each sample visits only the SurfObjs whose
// reach (distance 1 from the centre) can include the point. A uniform grid
// of cells aligned to the crawl's lattice (2^shift lattice steps on a side)
// keeps, per cell, the list of the SurfObjs whose reach meets the cell, in
// the order in which SampleField adds them up; in tree mode the list also
// keeps the SurfTree's nesting of partial sums (an empty subtree adds
// exactly 0, so only the order and the nesting matter). A cell's list is
// made the first time the crawl samples a point in it, so only the cells
// along the surface cost anything.

#include <cstdint>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_tree.h"

// Most grid cells per axis; a world too wide for them takes larger cells.
// 64 (finer cells at the default world) made more lists than they saved:
// 30 % more instructions per frame at the start-up scene, 20 % at 50
// SurfObjs and step 0.05.
constexpr int kReachCellsPerAxis = 32;
constexpr int kReachCellCount = kReachCellsPerAxis * kReachCellsPerAxis * kReachCellsPerAxis;
// Smallest cell edge, world units, reached by doubling the lattice step. At
// 0.15 (rather than 0.2) 100 SurfObjs at step 0.045 get cells of 4 steps
// instead of 8, 8 % fewer instructions per frame; a sample then walks 1.4
// to 2 times as many entries as SurfObjs contribute at a point next to the
// surface.
constexpr float kReachMinCellSize = 0.15f;
// List entries over all the cells made in one build. A cell that finds no
// room uses the whole summing order instead, which is exact but slower.
constexpr int kReachEntryCapacity = 1 << 17;
// Summing-order entries: every SurfObj once plus two markers per tree node.
constexpr int kReachSequenceCapacity = kMaxSurfObjs + 2 * kSurfTreeNodePool;

// Corner samples taken and list entries walked through SampleFieldInReach
// and SampleCubeInReach (statistics for the benchmark; a cube counts as
// eight samples). A cache line of their own: the crawl adds to them on
// every cube, and threads beside it must not share the line.
struct alignas(64) FieldSampleCounts {
    int64_t samples;
    int64_t terms;
};
// The counts since the program started: the crawl's, with its workers'
// added as each group's crawl ends.
extern FieldSampleCounts fieldReachCounts;

struct FieldReach {
    bool treeMode;                         // UseSurfTree was on: the group's tree, bounds tests
    // Tree mode with a SurfObj whose bounds are not exactly its position
    // -1 and +1 (in float): only then can a bounds test change a sum. With
    // such bounds a point where an object contributes (float distance
    // below 1, so every coordinate less than 1 from the centre) always
    // passes that object's test, and a point where it does not adds 0
    // either way.
    bool boundsTests;
    bool treeValid;                        // tree mode with a tree; otherwise every sample is 0
    bool nested;                           // the summing order holds subtree markers
    bool withColour;                       // UseColor at the build: colours are summed too
    // Some SurfObj had a shape other than the default at the build: the
    // samples take the shaped terms (surf_obj_shape.h) with the two tables
    // below, one object at a time.
    bool shaped;
    float radiusSq[kMaxSurfObjs];
    float weight[kMaxSurfObjs];
    // Where the samples through these lists are counted: fieldReachCounts
    // unless the builder points it elsewhere after the build.
    FieldSampleCounts* counts;
    Box3 worldBox;                         // worldBounds at the build (tree mode)
    const SurfObj* objects[kMaxSurfObjs];  // the counted SurfObjs
    // Per counted SurfObj: its centre in double, and the square of its
    // reach radius, or a negative value for a centre that is not finite.
    double centre[kMaxSurfObjs][3];
    double reachSq[kMaxSurfObjs];
    // Per counted SurfObj: the grid cells (per axis, lowest and highest)
    // its reach may meet, a cheap first test before the exact one; every
    // cell for a centre that is not finite.
    // (Padded to whole groups of eight for the eight-at-a-time test.)
    int32_t cellRangeLow[3][kMaxSurfObjs + 8];
    int32_t cellRangeHigh[3][kMaxSurfObjs + 8];
    // Per counted SurfObj: the reach radius less its radius, the margin its bounds
    // must keep around a cell for the per-point box test to be known.
    double boundsSlack[kMaxSurfObjs];
    double step;            // lattice step of the build
    int shift;              // cell edge: 2^shift lattice steps
    double cellSize;        // the cell edge in world units
    int64_t originCell[3];  // lattice cell of the grid's cell 0
    int dims[3];            // cells per axis
    // The summing order: object indices and subtree markers.
    uint16_t sequence[kReachSequenceCapacity];
    int sequenceLength;
    int objectCount;
    // Per cell: the build that made its list (0: none yet), and the list.
    uint32_t cellStamp[kReachCellCount];
    int32_t cellFirst[kReachCellCount];
    int32_t cellLength[kReachCellCount];
    uint32_t stamp;
    uint16_t entries[kReachEntryCapacity];
    int entriesUsed;
};

// The codes of a list: an object index (bits kObjectIndexMask) with the
// kInsideBox flag, or the start or the end of a child's partial sum.
constexpr uint16_t kOpenSubtree = 0xFFFE;
constexpr uint16_t kCloseSubtree = 0xFFFF;
// Flag on an object entry of a cell list: the object's bounds hold the
// whole cell, so in tree mode the per-point box test is known to pass.
constexpr uint16_t kInsideBox = 0x4000;
constexpr uint16_t kObjectIndexMask = 0x3FFF;


// A run of list codes.
struct FieldReachList {
    const uint16_t* begin;
    const uint16_t* end;
};

// Prepares the lists for the field as SampleField sees it now, over the
// lattice of `step` (finite, above 0): with UseSurfTree on, the SurfTree of
// the current group (built before); with it off, every SurfObj of the array.
void BuildFieldReach(FieldReach* reach, float step);
// SampleField(point, colourOut) through the lists of the last build, for
// the lattice point `lattice` at world position `point`.
float SampleFieldInReach(FieldReach& reach, const int32_t lattice[3], const Vec3* point,
                         Vec4* colourOut);
// Whether the processor has eight float lanes in one register (AVX2), and
// whether the field uses them: for a cube's eight corners at once
// (surface/crawl/field_reach_cube.h) and for the cell lists' object test. They
// are used when available unless switched off with UseCubeLanes(false);
// the tests compare the two ways, which give the same results bit for bit.
// (UseCubeLanes and CubeLanesAvailable: surface/field/testing.h.)
bool CubeLanesInUse();

// The list that serves every lattice point of the closed cell of `lattice`:
// the points of its cell and the next lattice point beyond it on each axis,
// so also all eight corners of the cube whose corner 0 is `lattice`. Made
// on first use.
FieldReachList FieldReachListAt(FieldReach& reach, const int32_t lattice[3]);
