#pragma once
// The mesh that the surface crawl builds every frame: a fixed vertex array
// (also the interleaved vertex format handed to OpenGL) and a fixed index
// list, three indices per triangle. VtxCount and TriCount (see
// surface/surface_settings.h) say how much of each holds this frame's mesh;
// the storage never moves, so pointers into it stay valid for the whole run.

#include <cstddef>
#include <cstdint>

#include "math/vec3.h"
#include "surface/surface_settings.h"

// One mesh vertex; 40 bytes with no gaps. key, left and right belong to the
// crawl's vertex search tree; colour, position and normal are drawn.
struct SurfVertex {
    int32_t key;        // lattice key of the edge the vertex lies on
    int32_t left;       // left child in the vertex search tree, -1 for none
    int32_t right;      // right child, -1 for none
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

// Vertices one frame's mesh can hold. A cube that needs a vertex beyond it
// prints "ran out of verticies" and adds no triangles; the crawl goes on.
constexpr int kMaxSurfVertices = 65536;
// Indices one frame's mesh can hold (three per triangle). Once TriCount has
// reached it, every further cube with triangles prints "ran out of
// triangles" and adds none.
constexpr int kMaxSurfIndices = 0x30000;
// The index list's capacity: kMaxSurfIndices plus room for the last cube's
// triangles, which are accepted while TriCount is below the limit: at most
// four with the default table, five with the crack-free one.
constexpr int kMaxIndicesPerCube = 15;
constexpr int kSurfIndexCapacity = kMaxSurfIndices + kMaxIndicesPerCube;

// The vertex array; records 0 .. VtxCount - 1 hold this frame's vertices.
extern SurfVertex surfVertices[kMaxSurfVertices];
// The index list; entries 0 .. TriCount - 1 hold this frame's triangles,
// each index below VtxCount.
extern uint32_t surfIndices[kSurfIndexCapacity];
