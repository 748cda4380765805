// The mesh capacity setting: it scales the vertex, cube and index storage
// together, refuses values out of its range and sizes it cannot get memory
// for, and then keeps the old storage with its mesh.

#include <cstdlib>

#include "console/command.h"
#include "surface/crawl.h"
#include "surface/mesh_capacity.h"
#include "surface/surf_vertex.h"
#include "tests/surface/mesh_check.h"
#include "tests/surface/surface_fixture.h"

namespace {

// Fails every allocation from the n-th on (counting from 0), so that the
// refusal is tested with some of the new blocks already taken.
int allocationsBeforeFailure = 0;
int blocksHeld = 0;

void* FailingAllocate(size_t bytes) {
    if (allocationsBeforeFailure-- <= 0) return nullptr;
    blocksHeld += 1;
    return std::malloc(bytes);
}

void CountingFree(void* memory) {
    blocksHeld -= 1;
    std::free(memory);
}

class MeshCapacityTest : public SurfaceTest {
  protected:
    void TearDown() override {
        surfMeshAllocate = savedAllocate;
        surfMeshFree = savedFree;
        SetSurfMeshCapacity(kMaxSurfVertices);
        SurfaceTest::TearDown();
    }

    // A frame of one SurfObj at a step that needs about 37,700 cubes: more
    // indices than the default capacity holds.
    void CrawlLargeSphere() {
        PlaceSurfObjs({{0.01f, 0.02f, 0.03f}});
        SurfStepSize = 0.01f;
        ClearText();
        CrawlSurface();
    }

    void* (*savedAllocate)(size_t) = surfMeshAllocate;
    void (*savedFree)(void*) = surfMeshFree;
};

}  // namespace

TEST_F(MeshCapacityTest, DefaultIsTheClassicMeshAndALargerOneHoldsAFinerSurface) {
    EXPECT_EQ(surfVertexCapacity, 65536);
    EXPECT_EQ(surfCubeCapacity, 65536);
    EXPECT_EQ(surfIndexLimit, 196608);
    CrawlLargeSphere();
    EXPECT_NE(ConsoleText().find("ran out of triangles\n"), std::string::npos);

    cmdExecLine("SurfMeshCapacity 262144");
    EXPECT_EQ(surfVertexCapacity, 262144);
    EXPECT_EQ(surfCubeCapacity, 262144);
    EXPECT_EQ(surfIndexLimit, 3 * 262144);
    CrawlLargeSphere();
    EXPECT_EQ(ConsoleText(), "ran out of triangles: no longer, after 1 frame\n");
    EXPECT_GT(TriCount, kMaxSurfIndices);
    const MeshTopology mesh = InspectMesh();
    EXPECT_TRUE(mesh.ClosedAndConsistent());
    EXPECT_EQ(mesh.indicesOutOfRange, 0);
}

TEST_F(MeshCapacityTest, RefusedSizesKeepTheStorageAndItsMesh) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    CrawlSurface();
    const int32_t vertices = VtxCount;
    const int32_t indices = TriCount;
    ASSERT_GT(vertices, 0);
    const SurfVertex* storage = surfVertices;
    const SurfVertex first = surfVertices[0];

    struct Case {
        const char* line;
        int failAfter;  // allocations that succeed before the first failure
        const char* message;
    };
    const Case cases[] = {
        {"SurfMeshCapacity 100", 100,
         "SurfMeshCapacity 100 refused: the range is 1024 to 2097152; SurfMeshCapacity stays "
         "65536\n"},
        {"SurfMeshCapacity 4194304", 100,
         "SurfMeshCapacity 4194304 refused: the range is 1024 to 2097152; SurfMeshCapacity stays "
         "65536\n"},
        {"SurfMeshCapacity 131072", 0,
         "SurfMeshCapacity: no memory for 131072 vertices; the capacity stays 65536\n"},
        {"SurfMeshCapacity 131072", 3,
         "SurfMeshCapacity: no memory for 131072 vertices; the capacity stays 65536\n"},
    };
    for (const Case& c : cases) {
        allocationsBeforeFailure = c.failAfter;
        blocksHeld = 0;
        surfMeshAllocate = FailingAllocate;
        surfMeshFree = CountingFree;
        ClearText();
        cmdExecLine(c.line);
        surfMeshAllocate = savedAllocate;
        surfMeshFree = savedFree;
        EXPECT_EQ(ConsoleText().substr(0, std::string(c.message).size()), c.message) << c.line;
        EXPECT_EQ(blocksHeld, 0) << c.line << ": the blocks taken before the failure are freed";
        EXPECT_EQ(surfVertexCapacity, 65536) << c.line;
        EXPECT_EQ(surfVertices, storage) << c.line;
        EXPECT_EQ(VtxCount, vertices) << c.line;
        EXPECT_EQ(TriCount, indices) << c.line;
        EXPECT_EQ(surfVertices[0].position.x, first.position.x) << c.line;
        // The setting shows the capacity in force again.
        ClearText();
        cmdExecLine("SurfMeshCapacity");
        EXPECT_EQ(ConsoleText(), "SurfMeshCapacity := 65536\n") << c.line;
    }
    // And the next frame crawls as before.
    CrawlSurface();
    EXPECT_EQ(VtxCount, vertices);
}
