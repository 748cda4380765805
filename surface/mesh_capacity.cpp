#include "surface/mesh_capacity.h"

#include <cstring>
#include <new>

#include "console/console.h"
#include "console/cvar.h"
#include "surface/crawl_state.h"
#include "surface/surf_vertex.h"
#include "surface/surface_settings.h"

SurfVertex* surfVertices = nullptr;
uint32_t* surfIndices = nullptr;
int surfVertexCapacity = 0;
int surfIndexLimit = 0;
int surfCubeCapacity = 0;
// Defined here, before the storage below, so that it is constructed first.
CrawlState crawlState;

namespace {

// Cubes of capacity per lattice brick in the pool: a surface crawled at the
// cube limit touches about one brick per 200 to 250 cubes (its seed walks
// included), so the pool holds every brick of a group at the limit with
// room to spare; beyond it the fallback tables take over. Each pool has
// this many bricks: about 50 KB an edge brick and half a KB a visit brick,
// 21 MB in all at the default capacity.
constexpr int kCubesPerPoolBrick = 160;

void* AllocateWithNew(size_t bytes) {
    return ::operator new(bytes, std::nothrow);
}

void FreeWithDelete(void* memory) {
    ::operator delete(memory);
}

int PowerOfTwoAtLeast(long n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Every block of the storage for one capacity.
struct Blocks {
    enum Block {
        Vertices,
        Indices,
        Cubes,
        Stack,
        Edges,
        Visited,
        EdgeTable,
        VisitBrickPool,
        VisitBrickDirectory,
        EdgeBrickPool,
        EdgeBrickDirectory,
        Count
    };
    void* memory[Count] = {};
    size_t bytes[Count] = {};
    int visitedSlots = 0;
    int edgeSlots = 0;
    int bricks = 0;

    explicit Blocks(int capacity) {
        bricks = capacity / kCubesPerPoolBrick;
        visitedSlots = PowerOfTwoAtLeast(2L * capacity);
        edgeSlots = PowerOfTwoAtLeast(2L * capacity);
        bytes[Vertices] = sizeof(SurfVertex) * static_cast<size_t>(capacity);
        bytes[Indices] = sizeof(uint32_t) * (static_cast<size_t>(capacity) * kSurfIndicesPerVertex +
                                             kMaxIndicesPerCube);
        bytes[Cubes] = sizeof(SurfCube) * static_cast<size_t>(capacity);
        bytes[Stack] = sizeof(CrawlFrame) * static_cast<size_t>(capacity);
        bytes[Edges] = sizeof(LatticePoint) * static_cast<size_t>(capacity);
        bytes[Visited] = LatticeTable<NoPayload>::BytesFor(visitedSlots);
        bytes[EdgeTable] = LatticeTable<int32_t>::BytesFor(edgeSlots);
        bytes[VisitBrickPool] = VisitBricks::PoolBytes(bricks);
        bytes[VisitBrickDirectory] = VisitBricks::DirectoryBytes(bricks);
        bytes[EdgeBrickPool] = EdgeBricks::PoolBytes(bricks);
        bytes[EdgeBrickDirectory] = EdgeBricks::DirectoryBytes(bricks);
    }

    bool Allocate() {
        for (int b = 0; b < Count; ++b) {
            memory[b] = surfMeshAllocate(bytes[b]);
            if (memory[b] == nullptr) {
                Free();
                return false;
            }
        }
        return true;
    }

    void Free() {
        for (void*& m : memory) {
            if (m != nullptr) surfMeshFree(m);
            m = nullptr;
        }
    }
};

void FreeCurrentStorage() {
    void* blocks[] = {surfVertices,
                      surfIndices,
                      crawlState.cubes,
                      crawlState.stack,
                      crawlState.vertexEdge,
                      crawlState.visited.Memory(),
                      crawlState.edgeVertices.Memory(),
                      crawlState.visitBricks.PoolMemory(),
                      crawlState.visitBricks.DirectoryMemory(),
                      crawlState.edgeBricks.PoolMemory(),
                      crawlState.edgeBricks.DirectoryMemory()};
    for (void* m : blocks) {
        if (m != nullptr) surfMeshFree(m);
    }
}

void Adopt(Blocks* b, int capacity) {
    // Every block is written once now: the mesh arrays start zeroed, so
    // that counts typed into the statistics never make the renderer read
    // indices that were never written, and all the storage is resident from
    // the start, so that no frame pays for first touching its pages and the
    // program's memory stays flat while the surface moves into new bricks.
    for (int block = 0; block < Blocks::Count; ++block) {
        std::memset(b->memory[block], 0, b->bytes[block]);
    }
    surfVertices = static_cast<SurfVertex*>(b->memory[Blocks::Vertices]);
    surfIndices = static_cast<uint32_t*>(b->memory[Blocks::Indices]);
    crawlState.cubes = static_cast<SurfCube*>(b->memory[Blocks::Cubes]);
    crawlState.stack = static_cast<CrawlFrame*>(b->memory[Blocks::Stack]);
    crawlState.vertexEdge = static_cast<LatticePoint*>(b->memory[Blocks::Edges]);
    crawlState.visited.Adopt(b->memory[Blocks::Visited], b->visitedSlots, capacity);
    crawlState.edgeVertices.Adopt(b->memory[Blocks::EdgeTable], b->edgeSlots, capacity);
    crawlState.visitBricks.Adopt(b->memory[Blocks::VisitBrickPool],
                                 b->memory[Blocks::VisitBrickDirectory], b->bricks);
    crawlState.edgeBricks.Adopt(b->memory[Blocks::EdgeBrickPool],
                                b->memory[Blocks::EdgeBrickDirectory], b->bricks);
    surfVertexCapacity = capacity;
    surfCubeCapacity = capacity;
    surfIndexLimit = capacity * kSurfIndicesPerVertex;
    VtxCount = 0;
    TriCount = 0;
    CubeCount = 0;
}

int32_t meshCapacitySetting = kMaxSurfVertices;

// The change callback: applies the value just parsed, or puts the setting
// back to the capacity in force.
void ApplyMeshCapacitySetting(int, const char* const*) {
    if (meshCapacitySetting == surfVertexCapacity) return;
    if (!SetSurfMeshCapacity(meshCapacitySetting)) meshCapacitySetting = surfVertexCapacity;
}

CvarInt meshCapacityCvar(&meshCapacitySetting, "SurfMeshCapacity", ApplyMeshCapacitySetting,
                         "vertices the mesh can hold, also its cubes per group; three indices each",
                         {kMinSurfMeshCapacity, kMaxSurfMeshCapacity});

// The default storage, in place before anything can crawl. The in-reach
// lists' fixed arrays are written once too, for the same reason as the
// blocks in Adopt.
struct DefaultStorage {
    DefaultStorage() {
        std::memset(static_cast<void*>(&crawlState.reach), 0, sizeof crawlState.reach);
        SetSurfMeshCapacity(kMaxSurfVertices);
    }
} defaultStorage;

}  // namespace

void* (*surfMeshAllocate)(size_t bytes) = AllocateWithNew;
void (*surfMeshFree)(void* memory) = FreeWithDelete;

bool SetSurfMeshCapacity(int capacity) {
    if (capacity < kMinSurfMeshCapacity || capacity > kMaxSurfMeshCapacity) {
        Printf("SurfMeshCapacity: %d is out of range (%d to %d); the capacity stays %d\n", capacity,
               kMinSurfMeshCapacity, kMaxSurfMeshCapacity, surfVertexCapacity);
        return false;
    }
    Blocks blocks(capacity);
    if (!blocks.Allocate()) {
        Printf("SurfMeshCapacity: no memory for %d vertices; the capacity stays %d\n", capacity,
               surfVertexCapacity);
        return false;
    }
    FreeCurrentStorage();
    Adopt(&blocks, capacity);
    meshCapacitySetting = capacity;
    return true;
}
