// The mesh capacity setting: it scales the vertex, cube and index storage
// together, takes effect once at the start of the next frame (the last
// value typed wins), refuses values out of its range and sizes it cannot
// get memory for, and then keeps the old storage with its mesh; the crawl's
// workers refuse storage they cannot get the same way.

#include <vector>
#include <string>

#include "console/command.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/crawl/testing.h"
#include "tests/surface/failing_storage.h"
#include "tests/surface/mesh_check.h"
#include "tests/surface/surface_fixture.h"

namespace {

// The lines of `text` that start with `prefix`, each with its line break.
std::string LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, prefix.size(), prefix) == 0) kept += text.substr(start, end - start);
        start = end;
    }
    return kept;
}

class MeshCapacityTest : public SurfaceTest {
  protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        ASSERT_TRUE(ApplySurfMeshCapacity());
    }
    void TearDown() override {
        SetSurfMeshCapacity(kMaxSurfVertices);
        SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
        UsePolygoniseWorker(PolygoniseWorker::Automatic);
        WaitForCubePrefetch(false);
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
};

}  // namespace

TEST_F(MeshCapacityTest, DefaultIsTheClassicMeshAndALargerOneHoldsAFinerSurface) {
    EXPECT_EQ(surfVertexCapacity, 65536);
    EXPECT_EQ(surfCubeCapacity, 65536);
    EXPECT_EQ(surfIndexLimit, 196608);
    CrawlLargeSphere();
    EXPECT_NE(ConsoleText().find("ran out of triangles\n"), std::string::npos);

    cmdExecLine("SurfMeshCapacity 262144");
    EXPECT_EQ(surfVertexCapacity, 65536) << "a change waits for the next frame";
    ASSERT_TRUE(ApplySurfMeshCapacity());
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
    const SurfVertex* vertexStorage = surfVertices;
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
        FailingStorage storage(c.failAfter);
        ClearText();
        cmdExecLine(c.line);
        ApplySurfMeshCapacity();
        storage.Restore();
        EXPECT_NE(ConsoleText().find(c.message), std::string::npos) << c.line << ConsoleText();
        EXPECT_EQ(storage.BlocksHeld(), 0)
            << c.line << ": the blocks taken before the failure are freed";
        EXPECT_EQ(surfVertexCapacity, 65536) << c.line;
        EXPECT_EQ(surfVertices, vertexStorage) << c.line;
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

TEST_F(MeshCapacityTest, LinesOfOneFrameAreAppliedOnceAtItsStartTheLastWinning) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    CrawlSurface();
    const std::string mesh = MeshBytes();
    struct Case {
        std::vector<const char*> lines;  // typed in one frame
        int capacity;                    // in force after the next frame
        int allocations;                 // the storage's blocks taken on the way
    };
    const Case cases[] = {
        // Back where it started: nothing is made.
        {{"SurfMeshCapacity 2097152", "SurfMeshCapacity 65536", "SurfMeshCapacity 2097152",
          "SurfMeshCapacity 65536"},
         65536,
         0},
        // The last of several: one set of blocks.
        {{"SurfMeshCapacity 2097152", "SurfMeshCapacity 1024", "SurfMeshCapacity 131072"},
         131072,
         11},
        {{"SurfMeshCapacity 2097152"}, 2097152, 11},
        {{"SurfMeshCapacity 65536"}, 65536, 11},
    };
    for (const Case& c : cases) {
        FailingStorage storage(1000);
        for (const char* line : c.lines) cmdExecLine(line);
        CrawlSurface();
        storage.Restore();
        const int taken = storage.Allocations();
        const std::string what = c.lines.back();
        EXPECT_EQ(surfVertexCapacity, c.capacity) << what;
        // The workers' storage may follow the capacity too; the mesh's
        // blocks come first.
        EXPECT_GE(taken, c.allocations) << what;
        if (c.allocations == 0) {
            EXPECT_EQ(taken, 0) << what;
        }
        EXPECT_TRUE(MeshBytes() == mesh) << what << ": the same surface at any capacity";
    }
}

TEST_F(MeshCapacityTest, WorkerStorageThatCannotBeHadIsRefusedOnceAndTheMeshIsUnchanged) {
    // One sampling worker with the polygonising worker, so that both run
    // whenever they have storage.
    SetCubePrefetchWorkers(1);
    UsePolygoniseWorker(PolygoniseWorker::Always);
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.0f}});
    SurfStepSize = 0.02f;
    CrawlSurface();
    struct Case {
        int capacity;
        int failAfter;  // allocations that succeed in the change's frame
        const char* message;
    };
    // The change's frame takes the mesh's 11 blocks, then the polygonising
    // worker's queue, then the sampling workers' records, claim keys and
    // claim table, then each worker's stack.
    const Case cases[] = {
        {131072, 11,
         "SurfWorkers: no memory for the polygonising worker's queue of 131072 cubes; it keeps its "
         "shorter one\n"
         "SurfWorkers: no memory for the workers' storage for 131072 cubes; they keep their old "
         "storage\n"},
        {262144, 13,
         "SurfWorkers: no memory for the workers' storage for 262144 cubes; they keep their old "
         "storage\n"},
        {65536, 15,
         "SurfWorkers: no memory for the workers' storage for 65536 cubes; they keep their old "
         "storage\n"},
    };
    for (const Case& c : cases) {
        SetCubePrefetchWorkers(0);
        ASSERT_TRUE(SetSurfMeshCapacity(c.capacity));
        CrawlSurface();
        const std::string alone = MeshBytes();
        ASSERT_TRUE(SetSurfMeshCapacity(kMinSurfMeshCapacity));
        SetCubePrefetchWorkers(1);
        CrawlSurface();

        // The smallest capacity binds the mesh limits; the first frame at the
        // larger one ends them, which is said too. Only the storage's lines
        // count here.
        FailingStorage storage(c.failAfter);
        cmdExecLine(("SurfMeshCapacity " + std::to_string(c.capacity)).c_str());
        ClearText();
        std::string frames;
        for (int frame = 0; frame < 3; ++frame) {
            CrawlSurface();
            frames += MeshBytes() == alone ? "same " : "different ";
        }
        storage.Restore();
        EXPECT_EQ(surfVertexCapacity, c.capacity);
        EXPECT_EQ(LinesStartingWith(ConsoleText(), "SurfWorkers:"), c.message) << c.capacity;
        EXPECT_EQ(frames, "same same same ") << c.capacity;
        // With memory again, new mesh storage (the same capacity set again)
        // has the workers' storage asked for once more.
        ASSERT_TRUE(SetSurfMeshCapacity(c.capacity));
        ClearText();
        const int64_t polygonised = CubesPolygonisedBesideCrawl();
        // The group starts once the worker has begun: on a busy machine the
        // crawl would otherwise be done before its thread runs.
        WaitForPolygoniseWorker(true);
        CrawlSurface();
        WaitForPolygoniseWorker(false);
        EXPECT_EQ(ConsoleText(), "") << c.capacity;
        EXPECT_GT(CubesPolygonisedBesideCrawl(), polygonised) << c.capacity;
        EXPECT_TRUE(MeshBytes() == alone) << c.capacity;
    }
}

TEST_F(MeshCapacityTest, AWorkerWhoseStateCannotBeHadIsLeftOut) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    SetCubePrefetchWorkers(0);
    CrawlSurface();
    const std::string alone = MeshBytes();
    // More workers than any test asked for before, so that their states
    // are new; none can be had.
    SetCubePrefetchWorkers(kMaxPrefetchWorkers);
    FailingStorage storage(0);
    ClearText();
    CrawlSurface();
    CrawlSurface();
    storage.Restore();
    EXPECT_NE(ConsoleText().find("SurfWorkers: no memory for " +
                                 std::to_string(kMaxPrefetchWorkers) + " workers' state; "),
              std::string::npos)
        << ConsoleText();
    EXPECT_EQ(CountInText("workers' state"), 1) << ConsoleText();
    EXPECT_TRUE(MeshBytes() == alone);
}
