#pragma once
// The mesh that the surface crawl builds every frame: a fixed vertex array
// (also the interleaved vertex format handed to OpenGL) and a fixed index
// list, three indices per triangle. VtxCount and TriCount (see
// surface/objects/surface_settings.h) say how much of each holds this frame's mesh;
// the storage never moves, so pointers into it stay valid for the whole run.

#include <cstddef>
#include <cstdint>

#include "math/vec3.h"
#include "surface/objects/surface_settings.h"

// One mesh vertex; 40 bytes with no gaps. colour, position and normal are
// drawn; key records the lattice edge; left and right are kept for the
// record's layout and are always -1.
struct SurfVertex {
    int32_t key;        // lattice key of the edge the vertex lies on
    int32_t left;       // -1
    int32_t right;      // -1
    uint8_t colour[4];  // red, green, blue, alpha
    Vec3 position;      // world position
    Vec3 normal;        // zero when created; computed by the renderer
};
static_assert(sizeof(SurfVertex) == 40, "SurfVertex must be 40 bytes");
static_assert(offsetof(SurfVertex, key) == 0, "SurfVertex key at byte 0");
static_assert(offsetof(SurfVertex, left) == 4, "SurfVertex left at byte 4");
static_assert(offsetof(SurfVertex, right) == 8, "SurfVertex right at byte 8");
static_assert(offsetof(SurfVertex, colour) == 12, "SurfVertex colour at byte 12");
static_assert(offsetof(SurfVertex, position) == 16, "SurfVertex position at byte 16");
static_assert(offsetof(SurfVertex, normal) == 28, "SurfVertex normal at byte 28");

// Byte stride between consecutive vertices, for the GL array pointers.
constexpr int kSurfVertexStride = static_cast<int>(sizeof(SurfVertex));

// The default capacities of the mesh (see surface/crawl/mesh_capacity.h, which
// scales them together): 65,536 vertices, 65,536 cubes per group and
// 196,608 indices. A cube that needs a vertex beyond the vertex capacity
// reports "ran out of verticies" and adds no triangles; once TriCount has
// reached the index limit every further cube with triangles reports "ran
// out of triangles" and adds none; the crawl goes on in both cases.
constexpr int kMaxSurfVertices = 65536;
constexpr int kMaxSurfIndices = 0x30000;
// Indices per vertex of capacity: the index limit is this many times the
// vertex capacity (196,608 for 65,536).
constexpr int kSurfIndicesPerVertex = 3;
// The index list holds the index limit plus room for the last cube's
// triangles, which are accepted while TriCount is below the limit: at most
// four with the default table, five with the crack-free one.
constexpr int kMaxIndicesPerCube = 15;
constexpr int kSurfIndexCapacity = kMaxSurfIndices + kMaxIndicesPerCube;

// The vertex array; records 0 .. VtxCount - 1 hold this frame's vertices.
// It moves only when the capacity changes (never during a frame).
extern SurfVertex* surfVertices;
// The index list; entries 0 .. TriCount - 1 hold this frame's triangles,
// each index below VtxCount.
extern uint32_t* surfIndices;
// The current capacities: vertices in surfVertices, the index limit, and
// the cubes one group may visit.
extern int surfVertexCapacity;
extern int surfIndexLimit;
extern int surfCubeCapacity;
