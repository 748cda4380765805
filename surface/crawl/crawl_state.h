#pragma once
// The working state of one polygonisation, shared by the crawl's sources:
// the cube being worked on, the visited cubes in visiting order, the
// explicit crawl stack, the lattice edge of every vertex, the lattice bricks
// with their fallback tables and the in-reach source lists of the field.
// One process-wide instance; its arrays are sized by the mesh capacity (see
// surface/crawl/mesh_capacity.h), made when the world starts and replaced
// only at the start of a crawl that takes a new capacity. Also what the
// crawl's files share but the product does not call: CrawlCube.

#include <cstdint>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/field_reach_cube.h"
#include "surface/crawl/lattice_bricks.h"
#include "surface/crawl/lattice_keys.h"
#include "surface/crawl/lattice_table.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/field/field_reach.h"
#include "surface/objects/surf_obj.h"

// Working state of the cube last evaluated.
struct CubeState {
    int32_t lattice[kCubeCornerCount][3];  // lattice point of each corner
    Vec3 position[kCubeCornerCount];       // world position of each corner
    float value[kCubeCornerCount];         // field at each corner
    Vec4 colour[kCubeCornerCount];         // blended colour (only with UseColor)
    int caseIndex;                         // bit k set when corner k is inside
};

// Visits cube (x, y, z) and, depth first in neighbour-table order, every
// neighbour reached through a crossed shared edge, each at most once per
// group. False when the group's cube budget ran out (after printing "error -
// we ran out of cubes"); what was built stays. Uses an explicit stack, so it
// needs no more call stack for a large surface than for a small one.
bool CrawlCube(int32_t x, int32_t y, int32_t z);

// One visited cube, in the order of the visits.
struct SurfCube {
    LatticePoint point;
};

// One level of the depth-first crawl: a cube whose neighbours are being
// visited, the neighbours still to visit (bit i for neighbour i of the
// visiting order: those that share a crossed edge and were not taken yet),
// and the brick that holds the cube's visited mark (null when it is kept
// elsewhere) with the cube's index in it and the brick faces the cube
// touches (a BrickFaces bit for each).
struct CrawlFrame {
    LatticePoint cube;
    uint32_t pendingNeighbours;
    int32_t local;
    uint8_t brickFaces;
    VisitBrick* brick;
};

// Bits of CrawlFrame::brickFaces: the cube's coordinate on that axis is the
// lowest or the highest of its brick, so a neighbour that way lies in
// another brick.
enum BrickFaces : uint8_t {
    BrickFaceXLow = 1,
    BrickFaceXHigh = 2,
    BrickFaceYLow = 4,
    BrickFaceYHigh = 8,
    BrickFaceZLow = 16,
    BrickFaceZHigh = 32,
};

// The visited set keeps no payload, only its keys.
struct NoPayload {};

// The vertex on a crossed edge of a cube as the cube makes it.
struct EdgeVertex {
    uint8_t colour[4];
    Vec3 position;
};

// The corners of one cube as the vertex code reads them.
struct CornerView {
    // Corner k lies at low or high on each axis as its bits say: x by bit
    // 2, y by bit 1, z by bit 0 (the corner numbering).
    Vec3 low, high;
    const float* value;
    const CornerColours* colour;
    // The vertices of the crossed edges in ascending edge order, when they
    // were made already (else null).
    const EdgeVertex* vertices;
};

// The settings a vertex is made by, read once: a thread that makes
// vertices beside the crawl keeps its own copy rather than reading the
// globals, which share cache lines with the crawl's counters.
struct VertexStyle {
    float threshold;   // SurfThreshold
    bool forceRatio;   // ForceRatio: every vertex halfway along its edge
    bool useColour;    // UseColor: blended colours, else surfColour
    Vec4 surfColour;   // SurfColor
};
VertexStyle CurrentVertexStyle();

// The vertex itself is made by EdgeVertexOf (surface/crawl/edge_vertex.h).

// The crawl's own working state of the cube last evaluated: like CubeState.
struct CrawledCube {
    LatticePoint origin;              // lattice point of corner 0
    // The corners of a cube the crawl sampled itself (with vertices null):
    Vec3 low, high;                   // world positions of corners 0 and 7
    float value[kCubeCornerCount];    // field at each corner
    CornerColours colour;             // blended colours (only with UseColor)
    // The vertices of the crossed edges, made by a worker that sampled the
    // cube (see surface/crawl/parallel/cube_prefetch.h); null when the crawl sampled it
    // and value and colour hold its corners.
    const EdgeVertex* vertices;
    int caseIndex;
};

struct CrawlState {
    // The cube of the last EvaluateCube, and the crawl's last cube.
    CubeState cube;
    CrawledCube crawled;
    // Visited cubes of the current group, CubeCount of them in visiting
    // order (surfCubeCapacity records).
    SurfCube* cubes;
    // The crawl stack: every frame is a cube entered in this group, so it
    // never holds more than surfCubeCapacity frames.
    CrawlFrame* stack;
    // The lattice near the surface: per point the current group's visited
    // mark; the same for the cubes whose brick found no room in the pool.
    VisitBricks visitBricks;
    LatticeTable<NoPayload> visited;
    // The field's in-reach lists for the current group.
    FieldReach reach;

    // What the vertex numbering works on, on cache lines of its own: it
    // may run on another thread than the visit (surface/crawl/parallel/polygonise_worker.h).
    // Lattice point of the lower end of each vertex's edge (the axis is in
    // the vertex's key); parallel to surfVertices.
    alignas(64) LatticePoint* vertexEdge;
    // Per lattice point the frame's edge vertices, and the vertex index of
    // each lattice edge (tag: its axis) whose brick found no room.
    EdgeBricks edgeBricks;
    LatticeTable<int32_t> edgeVertices;
};

extern CrawlState crawlState;

// EvaluateCube for the crawl, into crawlState.crawled: the corners' field
// comes from the current group's in-reach lists (set up by the group's
// start). Returns the case index.
int EvaluateCrawledCube(const LatticePoint& origin);
// PolygoniseCube for the cube of the last EvaluateCrawledCube.
void PolygoniseCrawledCube();
// The mesh's counts (VtxCount and TriCount) as a polygonising thread keeps
// them while it works: in registers or on a cache line of its own, rather
// than on the globals' line, which holds settings the crawl reads for every
// cube.
struct MeshCounts {
    int32_t vertices;
    int32_t indices;
};
// PolygoniseCube for a cube whose crossed edges' vertices were made
// already (`vertices`, in ascending edge order), counting in *counts.
void PolygoniseMadeCube(const LatticePoint& origin, int caseIndex, const EdgeVertex* vertices,
                        MeshCounts* counts);
// True when polygonising a cube of case `caseIndex` with the mesh at
// `counts` can reach none of the mesh's limits (so it reports nothing).
bool CubeFitsMesh(int caseIndex, const MeshCounts& counts);

// The world positions of corners 0 and 7 of the cube whose corner 0 is
// `origin`: each coordinate its lattice coordinate in float times the
// step, as EvaluateCube computes it.
inline void CubeCornerPositions(const LatticePoint& origin, float step, Vec3* low, Vec3* high) {
    *low = Vec3{static_cast<float>(origin.x) * step, static_cast<float>(origin.y) * step,
                static_cast<float>(origin.z) * step};
    *high = Vec3{static_cast<float>(origin.x + 1) * step, static_cast<float>(origin.y + 1) * step,
                 static_cast<float>(origin.z + 1) * step};
}

// The cube a crawl from `obj` starts its walk at (its centre's lattice
// coordinates, truncated toward zero); false when that is out of the seed
// range.
bool SeedCubeOf(const SurfObj* obj, LatticePoint* out);
