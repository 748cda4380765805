#include "surface/crawl/mesh_capacity.h"

#include <sys/mman.h>

#include <cstring>

#include "console/console.h"
#include "console/cvar.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/surface_settings.h"

SurfVertex* surfVertices = nullptr;
uint32_t* surfIndices = nullptr;
int surfVertexCapacity = 0;
int surfIndexLimit = 0;
int surfCubeCapacity = 0;
int surfMeshStorageMade = 0;
CrawlState crawlState;

namespace {

// Cubes of capacity per lattice brick in the pool: a surface crawled at the
// cube limit touches about one brick per 200 to 250 cubes (its seed walks
// included), so the pool holds every brick of a group at the limit with
// room to spare; beyond it the fallback tables take over. Each pool has
// this many bricks: about 50 KB an edge brick and half a KB a visit brick,
// 21 MB in all at the default capacity.
constexpr int kCubesPerPoolBrick = 160;

// Fresh anonymous pages: zeroed by the system and not resident until
// touched, whatever their size (the heap would hand back smaller blocks
// from memory it must clear first).
void* AllocateZeroedPages(size_t bytes) {
    void* memory = mmap(nullptr, bytes > 0 ? bytes : 1, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void FreeZeroedPages(void* memory, size_t bytes) {
    munmap(memory, bytes > 0 ? bytes : 1);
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

    bool Allocate(bool resident) {
        for (int b = 0; b < Count; ++b) {
            memory[b] = surfMeshAllocate(bytes[b]);
            if (memory[b] == nullptr) {
                Free();
                return false;
            }
        }
        // Zero already: the write only makes the pages resident.
        if (resident) {
            for (int b = 0; b < Count; ++b) std::memset(memory[b], 0, bytes[b]);
        }
        return true;
    }

    void Free() {
        for (int b = 0; b < Count; ++b) {
            if (memory[b] != nullptr) surfMeshFree(memory[b], bytes[b]);
            memory[b] = nullptr;
        }
    }
};

// The storage in place, as allocated (for its release); none until the
// world starts.
Blocks current(0);

void FreeCurrentStorage() {
    current.Free();
}

void Adopt(Blocks* b, int capacity) {
    // Every block arrives zeroed: the mesh arrays, so that counts typed
    // into the statistics never make the renderer read indices that were
    // never written; the tables and bricks, whose stamp 0 marks an empty
    // slot. Above kResidentSurfMeshCapacity nothing was written, so a
    // capacity the surface never fills costs only the pages it uses.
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
// The capacity whose storage could not be had when the setting last asked
// for it at a frame's start, so that a world started without memory says so
// once rather than every frame.
int32_t refusedCapacity = 0;

// The change callback: the value is in range (the setting's bounds saw to
// that) and is applied at the start of the next frame, by then perhaps
// replaced by a later line.
void SurfMeshCapacityChanged(int, const char* const*) {
    refusedCapacity = 0;
}

CvarInt meshCapacityCvar(&meshCapacitySetting, "SurfMeshCapacity", SurfMeshCapacityChanged,
                         "vertices the mesh can hold, also its cubes per group; three indices each",
                         {kMinSurfMeshCapacity, kMaxSurfMeshCapacity});

}  // namespace

void* (*surfMeshAllocate)(size_t bytes) = AllocateZeroedPages;
void (*surfMeshFree)(void* memory, size_t bytes) = FreeZeroedPages;

bool ApplySurfMeshCapacity() {
    if (meshCapacitySetting != surfVertexCapacity && meshCapacitySetting != refusedCapacity) {
        const int wanted = meshCapacitySetting;
        if (!SetSurfMeshCapacity(wanted)) {
            refusedCapacity = wanted;
            // The setting shows the capacity in force again (none yet when
            // the first storage was refused: it keeps asking for it).
            if (surfVertexCapacity != 0) meshCapacitySetting = surfVertexCapacity;
        }
    }
    return surfVertices != nullptr;
}

bool SetSurfMeshCapacity(int capacity) {
    if (capacity < kMinSurfMeshCapacity || capacity > kMaxSurfMeshCapacity) {
        Printf("SurfMeshCapacity: %d is out of range (%d to %d); the capacity stays %d\n", capacity,
               kMinSurfMeshCapacity, kMaxSurfMeshCapacity, surfVertexCapacity);
        return false;
    }
    Blocks blocks(capacity);
    if (!blocks.Allocate(capacity <= kResidentSurfMeshCapacity)) {
        Printf("SurfMeshCapacity: no memory for %d vertices; the capacity stays %d\n", capacity,
               surfVertexCapacity);
        return false;
    }
    if (surfMeshStorageMade == 0) {
        // With the first storage, the in-reach lists' fixed arrays are
        // written once too, so that they are resident from the start like
        // the storage up to the default and the program's memory stays flat
        // while the surface reaches new cells.
        std::memset(static_cast<void*>(&crawlState.reach), 0, sizeof crawlState.reach);
    }
    FreeCurrentStorage();
    current = blocks;
    Adopt(&current, capacity);
    surfMeshStorageMade += 1;
    meshCapacitySetting = capacity;
    refusedCapacity = 0;
    return true;
}
