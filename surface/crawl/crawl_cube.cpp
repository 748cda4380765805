// One cube of the crawl: sampling its corners and turning its case into
// shared vertices and triangles.

#include <cmath>
#include <cstring>

#include "surface/crawl/crawl_messages.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/crawl_tables_watertight.h"
#include "surface/crawl/edge_vertex.h"
#include "surface/crawl/field_reach_cube.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/testing.h"
#include "surface/field/field.h"
#include "surface/objects/surface_settings.h"

VertexStyle CurrentVertexStyle() {
    return VertexStyle{SurfThreshold, ForceRatio != 0, UseColor != 0, SurfColor};
}

namespace {

// Offset of each corner's index inside a brick from corner 0's, for a cube
// that lies wholly inside one brick (x in the lowest bits, then y, then z).
constexpr int kBrickCornerOffset[kCubeCornerCount] = {
    0, kBrickSide* kBrickSide,     kBrickSide,     kBrickSide* kBrickSide + kBrickSide,
    1, kBrickSide* kBrickSide + 1, kBrickSide + 1, kBrickSide* kBrickSide + kBrickSide + 1,
};

// Per cube edge, what the vertex code needs of it in one record: its two
// corners (a is the edge's lower end), the offset of its lower end from
// corner 0 on the lattice and inside a brick, and its axis. Made from the
// crawl tables once, so that an edge costs one lookup instead of a chain
// of them.
struct EdgeStep {
    uint8_t a, b;
    uint8_t axis;
    int8_t lower[3];
    int16_t brickOffset;
};

struct EdgeSteps {
    EdgeStep of[kCubeEdgeCount];
    EdgeSteps() : of() {
        for (int e = 0; e < kCubeEdgeCount; ++e) {
            EdgeStep& step = of[e];
            step.a = static_cast<uint8_t>(edgeCorners[e][0]);
            step.b = static_cast<uint8_t>(edgeCorners[e][1]);
            step.axis = static_cast<uint8_t>(edgeAxis[e]);
            for (int k = 0; k < 3; ++k) step.lower[k] = cornerOffset[step.a][k];
            step.brickOffset = static_cast<int16_t>(kBrickCornerOffset[step.a]);
        }
    }
};
const EdgeSteps edgeSteps;

// The lattice point at the lower end of edge e of the cube with corner 0 at
// `origin`.
inline LatticePoint EdgeLowerEnd(const LatticePoint& origin, int e) {
    const EdgeStep& step = edgeSteps.of[e];
    return {origin.x + step.lower[0], origin.y + step.lower[1], origin.z + step.lower[2]};
}

// Fills record n as the vertex on edge e of the cube seen through `cube`,
// the edge's rank-th crossed one, whose lower end is lattice point `edge`,
// and records that edge for it.
void CreateVertex(int32_t n, int e, int rank, const LatticePoint& edge, const CornerView& cube) {
    surfVertices[n].key = VertexKey(edge, edgeSteps.of[e].axis);
    crawlState.vertexEdge[n] = edge;
    SurfVertex& v = surfVertices[n];
    const EdgeVertex made = cube.vertices != nullptr ? cube.vertices[rank]
                                                     : EdgeVertexOf(e, cube, CurrentVertexStyle());
    v.position = made.position;
    std::memcpy(v.colour, made.colour, sizeof v.colour);
    v.normal = Vec3{0.0f, 0.0f, 0.0f};
    v.left = -1;
    v.right = -1;
}

// The vertex of edge e of the cube with corner 0 at `origin`: the one this
// frame already made on that lattice edge, or a new one. -1 when the vertex
// array is full (after reporting it).
int32_t VertexOnEdge(int e, int rank, const LatticePoint& origin, const CornerView& cube,
                     EdgeBrick* cubeBrick, int cubeLocal, MeshCounts& counts) {
    if (counts.vertices >= surfVertexCapacity) {
        ReportCrawlLimit(CrawlLimit::OutOfVertices);
        return -1;
    }
    const int32_t n = counts.vertices;
    // The first vertex of a frame (or of a mesh a caller emptied) starts
    // the edge lookup afresh.
    if (n == 0) {
        crawlState.edgeBricks.ClearContent();
        crawlState.edgeVertices.Clear();
    }
    const EdgeStep& step = edgeSteps.of[e];
    const LatticePoint edge = EdgeLowerEnd(origin, e);
    const int axis = step.axis;
    // The edge's lower end is a corner of the cube, whose place is known
    // when the whole cube lies in one brick.
    const EdgeBricks::Place place = cubeBrick != nullptr
                                        ? EdgeBricks::Place{cubeBrick, cubeLocal + step.brickOffset}
                                        : crawlState.edgeBricks.Find(edge);
    if (place.brick != nullptr) {
        EdgeBrick* brick = place.brick;
        crawlState.edgeBricks.Current(brick);
        if (BrickBit(brick->edgeSet[axis], place.local)) return brick->VertexAt(place.local, axis);
        SetBrickBit(brick->edgeSet[axis], place.local);
        brick->VertexAt(place.local, axis) = n;
    } else {
        bool inserted = false;
        int32_t* vertex =
            crawlState.edgeVertices.FindOrInsert(edge, static_cast<uint32_t>(axis), &inserted);
        // The table holds as many entries as the array, so it has room for
        // every vertex that fits.
        if (!inserted) return *vertex;
        *vertex = n;
    }
    CreateVertex(n, e, rank, edge, cube);
    counts.vertices += 1;
    return n;
}

// Adds the vertices and triangles of a cube of case `caseIndex`.
// `brick` and `local`: the brick that holds the whole cube and corner 0's
// index in it, or null.
void Polygonise(int caseIndex, const LatticePoint& origin, const CornerView& cube,
                EdgeBrick* brick, int local, MeshCounts& counts) {
    int32_t vertexOf[kCubeEdgeCount];
    for (int e = 0; e < kCubeEdgeCount; ++e) vertexOf[e] = -1;
    const unsigned edges = edgeTable[caseIndex];
    if (brick != nullptr && counts.vertices > 0 &&
        counts.vertices + crossedEdgeCount.of[caseIndex] <= surfVertexCapacity) {
        // The common case, with the same result as the general loop below:
        // every edge's lower end is in the cube's brick and even a vertex
        // on every crossed edge fits, so no limit can be reached.
        crawlState.edgeBricks.Current(brick);
        int32_t n = counts.vertices;
        int rank = 0;
        for (unsigned crossed = edges; crossed != 0; crossed &= crossed - 1, ++rank) {
            const int e = __builtin_ctz(crossed);
            const EdgeStep& step = edgeSteps.of[e];
            const int at = local + step.brickOffset;
            uint64_t& word = brick->edgeSet[step.axis][at >> 6];
            const uint64_t bit = uint64_t{1} << (at & 63);
            int32_t* vertex = &brick->VertexAt(at, step.axis);
            if ((word & bit) != 0) {
                vertexOf[e] = *vertex;
                continue;
            }
            word |= bit;
            *vertex = n;
            CreateVertex(n, e, rank, EdgeLowerEnd(origin, e), cube);
            vertexOf[e] = n++;
        }
        counts.vertices = n;
    } else {
        // The crossed edges in ascending order, which numbers the new
        // vertices.
        int rank = 0;
        for (unsigned crossed = edges; crossed != 0; crossed &= crossed - 1, ++rank) {
            const int e = __builtin_ctz(crossed);
            vertexOf[e] = VertexOnEdge(e, rank, origin, cube, brick, local, counts);
            if (vertexOf[e] < 0) return;
        }
    }
    const CaseTriangles triangles = ActiveCaseTriangles(caseIndex);
    const int entries = triangles.count;
    if (entries == 0) return;
    if (counts.indices >= surfIndexLimit) {
        ReportCrawlLimit(CrawlLimit::OutOfIndices);
        return;
    }
    for (int j = 0; j < entries; ++j) {
        surfIndices[counts.indices + j] = static_cast<uint32_t>(vertexOf[triangles.edges[j]]);
    }
    counts.indices += entries;
}

// Fills the working state of cube (x, y, z), each corner through `sample`.
template <class Sample>
void FillCube(int32_t x, int32_t y, int32_t z, Sample sample) {
    CubeState& cube = crawlState.cube;
    const float step = SurfStepSize;
    cube.caseIndex = 0;
    for (int k = 0; k < kCubeCornerCount; ++k) {
        int32_t* lattice = cube.lattice[k];
        lattice[0] = x + cornerOffset[k][0];
        lattice[1] = y + cornerOffset[k][1];
        lattice[2] = z + cornerOffset[k][2];
        Vec3Set(&cube.position[k], static_cast<float>(lattice[0]) * step,
                static_cast<float>(lattice[1]) * step, static_cast<float>(lattice[2]) * step);
        sample(lattice, &cube.position[k], &cube.value[k], &cube.colour[k]);
        if (cube.value[k] > SurfThreshold) cube.caseIndex |= 1 << k;
    }
}

}  // namespace

void EvaluateCube(int32_t x, int32_t y, int32_t z) {
    FillCube(x, y, z, [](const int32_t*, const Vec3* position, float* value, Vec4* colour) {
        *value = SampleField(position, colour);
    });
}

int EvaluateCrawledCube(const LatticePoint& origin) {
    CrawledCube& cube = crawlState.crawled;
    cube.origin = origin;
    // A worker's cube comes with its vertices made, so its corners'
    // positions are worked out only for a cube sampled here.
    if (cubePrefetchRunning) {
        if (const EdgeVertex* sampled = TakePrefetchedCube(origin, &cube.caseIndex)) {
            cube.vertices = sampled;
            return cube.caseIndex;
        }
    }
    cube.vertices = nullptr;
    CubeCornerPositions(origin, SurfStepSize, &cube.low, &cube.high);
    const int caseIndex = SampleCubeInReach(crawlState.reach, origin, cube.low, cube.high,
                                            SurfThreshold, cube.value, &cube.colour);
    cube.caseIndex = caseIndex;
    return caseIndex;
}

namespace {

// Polygonise for a crawled cube, with the edge brick that holds all eight
// of its corners when there is one.
void PolygoniseInBricks(int caseIndex, const LatticePoint& origin, const CornerView& view,
                        MeshCounts& counts) {
    if (edgeTable[caseIndex] == 0) return;
    const EdgeBricks::Place place = crawlState.edgeBricks.Find(origin);
    const int last = kBrickSide - 1;
    const bool wholeInBrick = place.brick != nullptr && (place.local & last) != last &&
                              ((place.local >> kBrickShift) & last) != last &&
                              ((place.local >> (2 * kBrickShift)) & last) != last;
    Polygonise(caseIndex, origin, view, wholeInBrick ? place.brick : nullptr, place.local, counts);
}

}  // namespace

void PolygoniseCrawledCube() {
    const CrawledCube& cube = crawlState.crawled;
    const CornerView view = {cube.low, cube.high, cube.value, &cube.colour, cube.vertices};
    MeshCounts counts = {VtxCount, TriCount};
    PolygoniseInBricks(cube.caseIndex, cube.origin, view, counts);
    VtxCount = counts.vertices;
    TriCount = counts.indices;
}

void PolygoniseMadeCube(const LatticePoint& origin, int caseIndex, const EdgeVertex* vertices,
                        MeshCounts* counts) {
    CornerView view = {};
    view.vertices = vertices;
    PolygoniseInBricks(caseIndex, origin, view, *counts);
}

bool CubeFitsMesh(int caseIndex, const MeshCounts& counts) {
    return counts.vertices + crossedEdgeCount.of[caseIndex] <= surfVertexCapacity &&
           (ActiveCaseTriangles(caseIndex).count == 0 || counts.indices < surfIndexLimit);
}

void PolygoniseCube() {
    const CubeState& cube = crawlState.cube;
    // Corner 0 is the cube's low corner on every axis and corner 7 its high
    // one; FillCube computes each coordinate from the lattice the same way.
    CornerColours colours;
    for (int k = 0; k < kCubeCornerCount; ++k) colours.Set(k, cube.colour[k]);
    const CornerView view = {cube.position[0], cube.position[kCubeCornerCount - 1], cube.value,
                             &colours, nullptr};
    const LatticePoint origin = {cube.lattice[0][0], cube.lattice[0][1], cube.lattice[0][2]};
    MeshCounts counts = {VtxCount, TriCount};
    Polygonise(cube.caseIndex, origin, view, nullptr, 0, counts);
    VtxCount = counts.vertices;
    TriCount = counts.indices;
}

const CubeState& CurrentCube() {
    return crawlState.cube;
}
