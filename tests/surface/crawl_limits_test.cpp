// The crawl's fixed limits, and settings that would make it endless or
// meaningless.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "surface/crawl.h"
#include "surface/crawl_messages.h"
#include "surface/cube_prefetch.h"
#include "surface/mesh_capacity.h"
#include "surface/polygonise_worker.h"
#include "surface/surf_group.h"
#include "tests/surface/mesh_check.h"
#include "tests/surface/surface_fixture.h"

namespace {

using CrawlLimitTest = SurfaceTest;

// A frame of the given scene after a normal frame: its mesh and messages.
struct FrameResult {
    int32_t vertices;
    int32_t indices;
    int32_t cubes;
};

// True when no line of `text` occurs twice: each message of a frame is
// printed once, and its repeats once more as a count.
bool EveryLineOnce(const std::string& text) {
    std::set<std::string> lines;
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        if (!lines.insert(text.substr(from, end - from)).second) return false;
        from = end + 1;
    }
    return true;
}

FrameResult Frame() {
    CrawlSurface();
    return {VtxCount, TriCount, CubeCount};
}

// The bytes of the current mesh: its vertices and indices.
std::string MeshBytes() {
    std::string bytes(reinterpret_cast<const char*>(surfVertices),
                      sizeof(SurfVertex) * static_cast<size_t>(VtxCount));
    bytes.append(reinterpret_cast<const char*>(surfIndices),
                 sizeof(uint32_t) * static_cast<size_t>(TriCount));
    return bytes;
}

}  // namespace

TEST_F(CrawlLimitTest, ExhaustedStoragePrintsItsMessageAndTheNextFrameStartsClean) {
    struct Case {
        const char* name;
        std::vector<Vec3> positions;
        float step;
        const char* message;
    };
    const Case cases[] = {
        // About 37,700 cubes: the indices run out first.
        {"indices", {{0.01f, 0.02f, 0.03f}}, 0.01f, "ran out of triangles\n"},
        // Two groups of about 59,000 cubes each: the vertices run out.
        {"vertices", {{-1.5f, 0.0f, 0.0f}, {1.5f, 0.01f, 0.0f}}, 0.008f, "ran out of verticies\n"},
        // One group of more than 65,536 cubes.
        {"cubes",
         {{0.01f, 0.02f, 0.03f}},
         0.005f,
         "error - we ran out of cubes\nerror occured during surface crawl\n"},
    };
    for (const Case& c : cases) {
        WorldSize = 2.0f;
        PlaceSurfObjs(c.positions);
        SurfStepSize = 0.1f;
        const FrameResult normal = Frame();
        ClearText();
        SurfStepSize = c.step;
        const FrameResult first = Frame();
        // Printed as written once; the repeats, if any, in one line at the
        // end of the frame.
        const int messages = CountInText(c.message);
        EXPECT_EQ(messages, 1) << c.name;
        EXPECT_TRUE(EveryLineOnce(ConsoleText())) << c.name << ": " << ConsoleText();
        EXPECT_LE(first.vertices, kMaxSurfVertices);
        EXPECT_LE(first.indices, kSurfIndexCapacity);
        EXPECT_LE(first.cubes, kMaxSurfCubes);
        const MeshTopology mesh = InspectMesh();
        EXPECT_EQ(mesh.indicesOutOfRange, 0) << c.name;
        EXPECT_EQ(mesh.repeatedDirectedEdges, 0) << c.name;
        // The same frame again builds the same and says the same.
        ClearText();
        const FrameResult second = Frame();
        EXPECT_EQ(second.vertices, first.vertices) << c.name;
        EXPECT_EQ(second.indices, first.indices) << c.name;
        EXPECT_EQ(CountInText(c.message), messages) << c.name;
        // And a normal step size is back to the normal mesh, silently.
        ClearText();
        SurfStepSize = 0.1f;
        const FrameResult after = Frame();
        EXPECT_EQ(after.vertices, normal.vertices) << c.name;
        EXPECT_EQ(after.indices, normal.indices) << c.name;
        EXPECT_EQ(after.cubes, normal.cubes) << c.name;
        EXPECT_EQ(ConsoleText(), "") << c.name;
    }
}

TEST_F(CrawlLimitTest, RepeatsOfAMessageAreCountedIntoOneLineAtTheEndOfTheFrame) {
    BeginCrawlReports();
    for (int i = 0; i < 4; ++i) ReportCrawlLimit(CrawlLimit::OutOfVertices);
    ReportCrawlLimit(CrawlLimit::OutOfIndices);
    ReportSeedNoSurface(65536);
    ReportSeedNoSurface(65536);
    ReportCrawlLimit(CrawlLimit::OutOfVertices);
    EXPECT_EQ(ConsoleText(),
              "ran out of verticies\n"
              "ran out of triangles\n"
              "CrawlSurface: no surface within 65536 cubes of a SurfObj; not crawled\n");
    ClearText();
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(),
              "ran out of verticies (4 more this frame)\n"
              "CrawlSurface: no surface near a SurfObj; not crawled (1 more this frame)\n");
    // The next frame counts from zero again.
    ClearText();
    BeginCrawlReports();
    ReportCrawlLimit(CrawlLimit::OutOfVertices);
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(), "ran out of verticies\n");
}

// A full mesh reports each limit in at most two lines per frame, however
// many cubes run into it: here the repeats are many thousands.
TEST_F(CrawlLimitTest, AFullMeshPrintsAtMostTwoLinesPerLimitAndFrame) {
    WorldSize = 2.0f;
    PlaceSurfObjs({{-1.5f, 0.0f, 0.0f}, {1.5f, 0.01f, 0.0f}});
    SurfStepSize = 0.004f;
    for (int frame = 0; frame < 2; ++frame) {
        ClearText();
        CrawlSurface();
        EXPECT_EQ(CountInText("ran out of verticies\n"), 1);
        const std::string text = ConsoleText();
        const size_t repeats = text.find("ran out of verticies (");
        ASSERT_NE(repeats, std::string::npos) << text;
        EXPECT_GT(std::atoi(text.c_str() + repeats + std::string("ran out of verticies (").size()),
                  1000);
        EXPECT_TRUE(EveryLineOnce(text)) << text;
    }
}

TEST_F(CrawlLimitTest, CubeBudgetRunsOutPerGroupAndAFullVertexArrayEndsTheFrame) {
    // A lone SurfObj needs about 59,000 cubes at this step, a close pair
    // more than 65,536.
    WorldSize = 3.0f;
    SurfStepSize = 0.008f;
    PlaceSurfObjs({{2.5f, 0.01f, 0.02f}});
    CrawlSurface();
    const int32_t alone = CubeCount;
    ASSERT_LT(alone, kMaxSurfCubes);
    // The lone one first: the pair, crawled second, has a budget of its
    // own and uses all of it, though the first group took most of the
    // vertices.
    PlaceSurfObjs({{2.5f, 0.01f, 0.02f}, {-2.0f, 0.0f, 0.0f}, {-1.7f, 0.0f, 0.0f}});
    ClearText();
    CrawlSurface();
    ASSERT_EQ(surfGroupCount, 2);
    EXPECT_EQ(CubeCount, kMaxSurfCubes);
    EXPECT_EQ(CountInText("error - we ran out of cubes\n"), 1);
    EXPECT_EQ(VtxCount, kMaxSurfVertices);
    // The pair first: it fills the vertex array, after which no cube could
    // add anything, so the lone one is not crawled at all.
    PlaceSurfObjs({{-2.0f, 0.0f, 0.0f}, {-1.7f, 0.0f, 0.0f}, {2.5f, 0.01f, 0.02f}});
    CrawlSurface();
    ASSERT_EQ(surfGroupCount, 2);
    EXPECT_EQ(VtxCount, kMaxSurfVertices);
    EXPECT_EQ(CubeCount, kMaxSurfCubes);
}

TEST_F(CrawlLimitTest, UnusableSettingsBuildNothingAndSaySoOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float step;
        float threshold;
        const char* message;
    };
    const Case cases[] = {
        {0.0f, 4.0f,
         "CrawlSurface: SurfStepSize 0.000000 is not a number above 0; no surface is built\n"},
        {-0.1f, 4.0f,
         "CrawlSurface: SurfStepSize -0.100000 is not a number above 0; no surface is built\n"},
        {nan, 4.0f,
         "CrawlSurface: SurfStepSize nan is not a number above 0; no surface is built\n"},
        {inf, 4.0f,
         "CrawlSurface: SurfStepSize inf is not a number above 0; no surface is built\n"},
        {0.1f, -1.0f,
         "CrawlSurface: SurfThreshold -1.000000 is not a number of 0 or more; no surface is "
         "built\n"},
        {0.1f, nan,
         "CrawlSurface: SurfThreshold nan is not a number of 0 or more; no surface is built\n"},
        {0.1f, -inf,
         "CrawlSurface: SurfThreshold -inf is not a number of 0 or more; no surface is built\n"},
    };
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    for (const Case& c : cases) {
        ClearText();
        SurfStepSize = c.step;
        SurfThreshold = c.threshold;
        for (int frame = 0; frame < 3; ++frame) {
            CrawlSurface();
            EXPECT_EQ(VtxCount, 0);
            EXPECT_EQ(TriCount, 0);
        }
        EXPECT_EQ(ConsoleText(), c.message);
        SurfStepSize = 0.1f;
        SurfThreshold = 4.0f;
        CrawlSurface();
        EXPECT_GT(TriCount, 0);
    }
}

TEST_F(CrawlLimitTest, SeedsTheLatticeCannotReachAreSkippedWithAMessage) {
    struct Case {
        Vec3 position;
        float step;
        const char* message;
    };
    const Case cases[] = {
        // So fine a step that the walk out of the inside would take millions
        // of cubes.
        {{0.0f, 0.0f, 0.0f},
         1e-7f,
         "CrawlSurface: no surface within 65536 cubes of a SurfObj; not crawled\n"},
        {{3e9f, 0.0f, 0.0f},
         0.1f,
         "CrawlSurface: SurfObj at 3000000000.000000 0.000000 0.000000 is out of the lattice's "
         "range; not crawled\n"},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
         0.1f,
         "CrawlSurface: SurfObj at nan 0.000000 0.000000 is out of the lattice's range; not "
         "crawled\n"},
    };
    for (const Case& c : cases) {
        WorldSize = 4e9f;
        PlaceSurfObjs({c.position});
        surfObjs[0].position = c.position;  // a NaN centre is not kept by the step
        SurfStepSize = c.step;
        ClearText();
        CrawlSurface();
        EXPECT_EQ(TriCount, 0);
        EXPECT_EQ(ConsoleText(), c.message);
    }
}

// With a step so fine that every walk out of the inside is abandoned, the
// walks of one frame share one budget: the first seed spends it and the
// others are skipped at once, so the frame stays short however many seeds.
TEST_F(CrawlLimitTest, SeedWalksOfAFrameShareOneBudget) {
    std::vector<Vec3> positions;
    for (int i = 0; i < 20; ++i) positions.push_back({0.01f * i, 0.0f, 0.0f});
    PlaceSurfObjs(positions);
    SurfStepSize = 1e-7f;
    for (int frame = 0; frame < 2; ++frame) {
        ClearText();
        CrawlSurface();
        EXPECT_EQ(TriCount, 0);
        EXPECT_EQ(ConsoleText(),
                  "CrawlSurface: no surface within 65536 cubes of a SurfObj; not crawled\n"
                  "CrawlSurface: the seed walks of this frame took 65536 cubes; the remaining "
                  "SurfObjs that need a walk are not crawled\n"
                  "CrawlSurface: the seed walks of this frame are spent; a SurfObj is not crawled "
                  "(18 more this frame)\n");
    }
}

TEST_F(CrawlLimitTest, ThresholdZeroStillEnds) {
    SurfThreshold = 0.0f;
    PlaceSurfObjs({{0.01f, 0.02f, 0.03f}});
    CrawlSurface();
    EXPECT_GT(TriCount, 0);
    EXPECT_EQ(InspectMesh().indicesOutOfRange, 0);
}

TEST_F(CrawlLimitTest, NoSurfObjsBuildAnEmptyMesh) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    CrawlSurface();
    ASSERT_GT(VtxCount, 0);
    DestroySurfObjs();
    CrawlSurface();
    EXPECT_EQ(VtxCount, 0);
    EXPECT_EQ(TriCount, 0);
    EXPECT_EQ(surfGroupCount, 0);
}

TEST_F(CrawlLimitTest, WorkersFloodingFarPastTheCubeCapacityLeaveTheMeshAsOneThreadMakesIt) {
    // At the smallest capacity a lone SurfObj's surface has many times the
    // cubes a group may visit; a worker that floods all of it first keeps
    // far more cubes pending than the crawl's limit.
    ASSERT_TRUE(SetSurfMeshCapacity(kMinSurfMeshCapacity));
    SurfStepSize = 0.01f;
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    auto mesh = [] {
        CrawlSurface();
        return MeshBytes();
    };
    SetCubePrefetchWorkers(0);
    const std::string alone = mesh();
    SetCubePrefetchWorkers(1);
    WaitForCubePrefetch(true);
    const int64_t takenBefore = CubesFromWorkers();
    const std::string withWorker = mesh();
    EXPECT_GT(CubesFromWorkers(), takenBefore);
    EXPECT_TRUE(withWorker == alone);
    WaitForCubePrefetch(false);
    SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
    ASSERT_TRUE(SetSurfMeshCapacity(kMaxSurfVertices));
}

TEST_F(CrawlLimitTest, AWalkKeptUnderAnEarlierCapacityIsNotTakenAfterIt) {
    // The workers keep where each seed's walk ended, under the claim
    // table's generation, and a new capacity starts the generations again.
    // Here the worker walks both seeds first; then, at the smallest
    // capacity, its flood from the last seed outgrows its stack before it
    // walks the first one, whose old walk must not be taken for it.
    SetCubePrefetchWorkers(1);
    WaitForCubePrefetch(true);
    WorldSize = 2.0f;
    ASSERT_TRUE(SetSurfMeshCapacity(2 * kMinSurfMeshCapacity));
    PlaceSurfObjs({{-1.5f, 1.5f, 0.0f}, {-1.5f, 1.6f, 0.0f}});
    SurfStepSize = 0.1f;
    CrawlSurface();
    ASSERT_GT(TriCount, 0);
    ASSERT_TRUE(SetSurfMeshCapacity(kMinSurfMeshCapacity));
    PlaceSurfObjs({{0.5f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}});
    SurfStepSize = 0.01f;
    auto frame = [this] {
        ClearText();
        CrawlSurface();
        return MeshBytes() + ConsoleText();
    };
    const std::string withWorker = frame();
    SetCubePrefetchWorkers(0);
    const std::string alone = frame();
    EXPECT_TRUE(withWorker == alone);
    WaitForCubePrefetch(false);
    SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
    ASSERT_TRUE(SetSurfMeshCapacity(kMaxSurfVertices));
}

TEST_F(CrawlLimitTest, APolygonisingWorkerLeavesTheLimitsAndTheirMessagesToTheCrawl) {
    // The scenes of the first test: the indices, the vertices and the
    // cubes run out. The worker starts before the crawl, so that it takes
    // every cube up to the first limit.
    struct Case {
        std::vector<Vec3> positions;
        float step;
    };
    const Case cases[] = {
        {{{0.01f, 0.02f, 0.03f}}, 0.01f},
        {{{-1.5f, 0.0f, 0.0f}, {1.5f, 0.01f, 0.0f}}, 0.008f},
        {{{0.01f, 0.02f, 0.03f}}, 0.005f},
    };
    auto frame = [this] {
        ClearText();
        CrawlSurface();
        return MeshBytes() + ConsoleText();
    };
    for (const Case& c : cases) {
        WorldSize = 2.0f;
        PlaceSurfObjs(c.positions);
        SurfStepSize = c.step;
        SetCubePrefetchWorkers(0);
        const std::string alone = frame();
        SetCubePrefetchWorkers(2);
        UsePolygoniseWorker(PolygoniseWorker::Always);
        WaitForPolygoniseWorker(true);
        const int64_t before = CubesPolygonisedBesideCrawl();
        const std::string beside = frame();
        EXPECT_GT(CubesPolygonisedBesideCrawl(), before) << c.step;
        EXPECT_TRUE(beside == alone) << c.step;
        WaitForPolygoniseWorker(false);
        UsePolygoniseWorker(PolygoniseWorker::Automatic);
        SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
    }
}
