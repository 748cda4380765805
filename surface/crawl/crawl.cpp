// The crawl over the lattice: seeds, the depth-first visit of crossed
// neighbours, and the frame's loop over the groups.

#include "surface/crawl/crawl.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/cvar.h"
#include "console/stats_line.h"
#include "surface/crawl/crawl_messages.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/crawl_normals.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surf_tree.h"
#include "surface/objects/surface_settings.h"

namespace {

// Largest lattice coordinate a seed may have. Seeds beyond it (a SurfObj
// very far out for the step size) are skipped with a message, so that the
// crawl's coordinate arithmetic (at most kMaxSurfCubes steps from the seed)
// never overflows.
constexpr float kMaxSeedCoordinate = 1073741824.0f;  // 2^30
// Cubes the walk from a seed towards the surface may take. A walk that has
// not left the inside by then is abandoned and its seed skipped, with a
// message; no surface that the cube budget can crawl is that far away.
constexpr int kMaxSeedWalk = kMaxSurfCubes;

// Cubes all the seed walks of one frame may take together (the cube
// capacity): with a step so fine that every walk is abandoned, a hundred
// seeds would otherwise walk 6.5 million cubes in one frame. Seeds whose
// walk finds the budget spent are skipped with a message.
int seedWalkLeft = 0;

enum class CubeVisit { Entered, AlreadyVisited, OutOfCubes };

// Derived from the neighbour table, for the crawl's inner loop.
struct NeighbourTables {
    // Per neighbour, the brick faces (BrickFaces bits) through which its
    // offset leaves the brick, and its index offset inside the brick.
    uint8_t leavesThrough[kCubeNeighbourCount];
    int16_t localOffset[kCubeNeighbourCount];
    NeighbourTables() : leavesThrough(), localOffset() {
        const uint8_t lowFace[3] = {BrickFaceXLow, BrickFaceYLow, BrickFaceZLow};
        const uint8_t highFace[3] = {BrickFaceXHigh, BrickFaceYHigh, BrickFaceZHigh};
        for (int i = 0; i < kCubeNeighbourCount; ++i) {
            int offset = 0;
            for (int a = 0; a < 3; ++a) {
                const int d = neighbourOffset[i][a];
                if (d < 0) leavesThrough[i] |= lowFace[a];
                if (d > 0) leavesThrough[i] |= highFace[a];
                offset += d * (1 << (a * kBrickShift));
            }
            localOffset[i] = static_cast<int16_t>(offset);
        }
    }
};
const NeighbourTables neighbourTables;

// Marks cube p visited and, when it is new, evaluates and polygonises it;
// *entered receives the cube, its crossed edges and where its visited mark
// is kept.
CubeVisit EnterCube(const LatticePoint& p, CrawlFrame* entered) {
    if (CubeCount >= surfCubeCapacity) {
        SettlePolygonising();
        ReportCrawlLimit(CrawlLimit::OutOfCubes);
        return CubeVisit::OutOfCubes;
    }
    const int32_t n = CubeCount;
    // The first cube of a group (or of a count a caller reset) starts the
    // visited set afresh.
    if (n == 0) {
        crawlState.visitBricks.ClearContent();
        crawlState.visited.Clear();
    }
    const VisitBricks::Place place = crawlState.visitBricks.Find(p);
    if (place.brick != nullptr) {
        VisitBrick* brick = place.brick;
        crawlState.visitBricks.Current(brick);
        if (BrickBit(brick->visited, place.local)) return CubeVisit::AlreadyVisited;
        SetBrickBit(brick->visited, place.local);
        entered->brick = brick;
        entered->local = place.local;
        const int mask = kBrickSide - 1;
        const int x = place.local & mask;
        const int y = (place.local >> kBrickShift) & mask;
        const int z = (place.local >> (2 * kBrickShift)) & mask;
        entered->brickFaces = static_cast<uint8_t>(
            (x == 0 ? BrickFaceXLow : 0) | (x == mask ? BrickFaceXHigh : 0) |
            (y == 0 ? BrickFaceYLow : 0) | (y == mask ? BrickFaceYHigh : 0) |
            (z == 0 ? BrickFaceZLow : 0) | (z == mask ? BrickFaceZHigh : 0));
    } else {
        entered->brick = nullptr;
        bool inserted = false;
        // The set holds as many entries as the cube records, so it has room.
        crawlState.visited.FindOrInsert(p, 0, &inserted);
        if (!inserted) return CubeVisit::AlreadyVisited;
    }
    crawlState.cubes[n].point = p;
    CubeCount += 1;
    surfCubesInFrame += 1;
    const int caseIndex = EvaluateCrawledCube(p);
    if (!polygonisingBesideCrawl || !QueueCrawledCube(n)) PolygoniseCrawledCube();
    entered->cube = p;
    entered->pendingNeighbours = caseNeighbours.of[caseIndex];
    return CubeVisit::Entered;
}

// True when neighbour `neighbour` (of the visiting order) of the cube of
// `from` is in the same brick and already visited in this group: the
// common case, answered without the full visit. False says nothing.
inline bool VisitedInSameBrick(const CrawlFrame& from, int neighbour) {
    if (from.brick == nullptr || (from.brickFaces & neighbourTables.leavesThrough[neighbour]) != 0)
        return false;
    return BrickBit(from.brick->visited, from.local + neighbourTables.localOffset[neighbour]);
}

// Remembers the bad value of one setting that was last reported, so that
// each new bad value is reported once.
class BadSettingReport {
  public:
    // True when `value` is bad and differs from the bad value reported last
    // (NaNs count as equal); it is then remembered as reported. A usable
    // value forgets the report.
    bool ShouldReport(bool usable, float value) {
        if (usable) {
            reported_ = false;
            return false;
        }
        if (reported_ && (value == value_ || (std::isnan(value) && std::isnan(value_)))) {
            return false;
        }
        reported_ = true;
        value_ = value;
        return true;
    }

  private:
    bool reported_ = false;
    float value_ = 0.0f;
};

// True when the step size and threshold allow a crawl. A bad value is
// reported once, until it changes.
bool CrawlSettingsUsable() {
    static BadSettingReport stepReport;
    static BadSettingReport thresholdReport;
    const bool stepUsable = std::isfinite(SurfStepSize) && SurfStepSize > 0.0f;
    const bool thresholdUsable = std::isfinite(SurfThreshold) && SurfThreshold >= 0.0f;
    if (stepReport.ShouldReport(stepUsable, SurfStepSize)) {
        Printf("CrawlSurface: SurfStepSize %f is not a number above 0; no surface is built\n",
               SurfStepSize);
    }
    if (thresholdReport.ShouldReport(thresholdUsable, SurfThreshold)) {
        Printf("CrawlSurface: SurfThreshold %f is not a number of 0 or more; no surface is built\n",
               SurfThreshold);
    }
    return stepUsable && thresholdUsable;
}

// The lattice coordinate of world coordinate v, truncated toward zero;
// false when it is out of the seed range (or not a number).
bool SeedCoordinate(float v, int32_t* out) {
    const float q = v / SurfStepSize;
    if (!(q > -kMaxSeedCoordinate && q < kMaxSeedCoordinate)) return false;
    *out = static_cast<int32_t>(q);
    return true;
}

}  // namespace

bool SeedCubeOf(const SurfObj* obj, LatticePoint* out) {
    return SeedCoordinate(obj->position.x, &out->x) && SeedCoordinate(obj->position.y, &out->y) &&
           SeedCoordinate(obj->position.z, &out->z);
}

namespace {

enum class SeedResult { Crawled, Skipped, CrawlFailed };

// Set at the start of each frame: some SurfObj is negative, so a positive
// SurfObj's centre may lie in a carved-out hollow.
bool carving = false;

// Positive SurfObjs of the last frame whose surface lay nowhere within
// their reach (carved away wholly); the variable behind the statistic
// "SurfObjsHidden".
int32_t surfObjsHidden = 0;

namespace {
// The statistic's cvar, beside its variable.
CvarInt hiddenCvar(&surfObjsHidden, "SurfObjsHidden", nullptr,
                   "statistic: positive SurfObjs whose surface negative ones carved away "
                   "wholly in the last frame",
                   {0, kMaxSurfObjs}, CvarAccess::ReadOnly);
}  // namespace

// The first cube, from `from` outward along one of the six axis directions
// (+x, -x, +y, -y, +z, -z in turn) and at most the SurfObj's reach away,
// that has an inside corner. False when none has: the carving hid this
// SurfObj's surface wholly. The cubes count against the frame's seed walks.
bool FindCarvedSurface(const SurfObj* obj, const LatticePoint& from, LatticePoint* found) {
    const int reachCubes = static_cast<int>(
        std::min(static_cast<float>(kMaxSeedWalk), SurfObjShapeOf(obj).radius / SurfStepSize)) + 1;
    static const int kDirections[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                          {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const auto& d : kDirections) {
        LatticePoint p = from;
        for (int k = 0; k < reachCubes; ++k) {
            if (--seedWalkLeft < 0) return false;
            p.x += d[0];
            p.y += d[1];
            p.z += d[2];
            if (EvaluateCrawledCube(p) != 0) {
                *found = p;
                return true;
            }
        }
    }
    return false;
}

// Crawls from the seed's end cube; where carving left that cube with no
// inside corner, from the nearest surface within the SurfObj's reach.
SeedResult CrawlFromEnd(const SurfObj* obj, const LatticePoint& end) {
    LatticePoint start = end;
    if (carving && EvaluateCrawledCube(end) == 0 && !FindCarvedSurface(obj, end, &start)) {
        surfObjsHidden += 1;
        return SeedResult::Skipped;
    }
    return CrawlCube(start.x, start.y, start.z) ? SeedResult::Crawled : SeedResult::CrawlFailed;
}

// Finds the first cube at or after the own of SurfObj groupOrder[m]
// (walking +x) that is not entirely inside and crawls from it.
SeedResult CrawlFromSeed(int m) {
    const SurfObj* obj = groupOrder[m];
    LatticePoint p;
    if (!SeedCubeOf(obj, &p)) {
        SettlePolygonising();
        ReportSeedOutOfRange(obj->position.x, obj->position.y, obj->position.z);
        return SeedResult::Skipped;
    }
    // A worker that walked this seed already leaves only the end to go to,
    // unless the walk is too long for the limits below, which then report
    // it as the walk itself does.
    LatticePoint end;
    int walkedBefore = 0;
    if (TakeSeedWalk(m, std::min(kMaxSeedWalk, seedWalkLeft), &end, &walkedBefore)) {
        seedWalkLeft -= walkedBefore;
        return CrawlFromEnd(obj, end);
    }
    int walked = 0;
    while (EvaluateCrawledCube(p) == kCubeCaseCount - 1) {
        if (++walked > kMaxSeedWalk) {
            SettlePolygonising();
            ReportSeedNoSurface(kMaxSeedWalk);
            return SeedResult::Skipped;
        }
        if (--seedWalkLeft < 0) {
            SettlePolygonising();
            ReportSeedWalksSpent(surfCubeCapacity);
            return SeedResult::Skipped;
        }
        p.x += 1;
    }
    return CrawlFromEnd(obj, p);
}

void CrawlGroup(int g) {
    currentGroup = g;
    CubeCount = 0;
    if (UseSurfTree != 0) BuildSurfTree();
    // The field seen by this group: its in-reach lists follow the tree just
    // built (or all SurfObjs).
    BuildFieldReach(&crawlState.reach, SurfStepSize);
    StartCubePrefetch(crawlState.reach, g);
    for (int m = groupStart[g]; m < groupEnd[g]; ++m) {
        // A negative SurfObj has no surface of its own: its centre is a
        // hollow, and the surface it carves belongs to the positive ones.
        if (carving && SurfObjShapeOf(groupOrder[m]).negative) continue;
        if (CrawlFromSeed(m) == SeedResult::CrawlFailed) {
            SettlePolygonising();
            ReportCrawlLimit(CrawlLimit::CrawlFailed);
            break;
        }
    }
    StopCubePrefetch();
}

}  // namespace

bool CrawlCube(int32_t x, int32_t y, int32_t z) {
    CrawlFrame* stack = crawlState.stack;
    int depth = 0;
    const LatticePoint start = {x, y, z};
    switch (EnterCube(start, &stack[0])) {
        case CubeVisit::OutOfCubes:
            return false;
        case CubeVisit::AlreadyVisited:
            return true;
        case CubeVisit::Entered:
            break;
    }
    depth = 1;
    while (depth > 0) {
        CrawlFrame& top = stack[depth - 1];
        if (top.pendingNeighbours == 0) {
            --depth;
            continue;
        }
        const int i = __builtin_ctz(top.pendingNeighbours);
        top.pendingNeighbours &= top.pendingNeighbours - 1;
        // The budget is checked before the visited mark, as EnterCube does.
        if (CubeCount < surfCubeCapacity && VisitedInSameBrick(top, i)) continue;
        const LatticePoint next = {top.cube.x + neighbourOffset[i][0],
                                   top.cube.y + neighbourOffset[i][1],
                                   top.cube.z + neighbourOffset[i][2]};
        switch (EnterCube(next, &stack[depth])) {
            case CubeVisit::OutOfCubes:
                return false;
            case CubeVisit::AlreadyVisited:
                break;
            case CubeVisit::Entered:
                ++depth;
                break;
        }
    }
    return true;
}

int32_t surfCubesInFrame = 0;

namespace {

// The frame's limit messages end, and its mesh goes to the statistics line.
void EndCrawlFrame() {
    EndCrawlReports();
    MeshStats mesh;
    mesh.vertices = VtxCount;
    mesh.triangles = TriCount / 3;
    mesh.cubes = surfCubesInFrame;
    mesh.bindingLimits = BindingCrawlLimits();
    PublishMeshStats(mesh);
}

}  // namespace

void CrawlSurface() {
    // A capacity typed since the last frame takes effect here, once.
    const bool storage = ApplySurfMeshCapacity();
    if (SortSurf != 0 || SurfGroupingStale()) GroupSurfObjs();
    VtxCount = 0;
    TriCount = 0;
    CubeCount = 0;
    surfCubesInFrame = 0;
    BeginCrawlNormals();
    BeginCrawlReports();
    if (!storage || !CrawlSettingsUsable()) {
        EndCrawlNormals(VtxCount, TriCount);
        EndCrawlFrame();
        return;
    }
    crawlState.visitBricks.Reset();
    crawlState.edgeBricks.Reset();
    seedWalkLeft = surfCubeCapacity;
    carving = AnyNegativeSurfObj();
    surfObjsHidden = 0;
    for (int g = 0; g < surfGroupCount; ++g) {
        // Once the vertex array is full no cube can add to the mesh (each
        // crossed edge needs room for a vertex first), so the frame stops
        // at that limit instead of crawling the remaining groups for
        // nothing. CubeCount then shows the last group crawled.
        if (VtxCount >= surfVertexCapacity) break;
        CrawlGroup(g);
    }
    EndCrawlNormals(VtxCount, TriCount);
    EndCrawlFrame();
}
