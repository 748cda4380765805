// The crawl's fixed limits, and settings that would make it endless or
// meaningless.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/stats_line.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_messages.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/crawl/testing.h"
#include "surface/objects/surf_group.h"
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

FrameResult Frame() {
    CrawlSurface();
    return {VtxCount, TriCount, CubeCount};
}

}  // namespace

TEST_F(CrawlLimitTest, ExhaustedStorageSaysSoOnceAndAgainWhenTheLimitNoLongerBinds) {
    struct Case {
        const char* name;
        std::vector<Vec3> positions;
        float step;
        const char* message;
        const char* closing;
        const char* binding;  // as the statistics line names it
    };
    const Case cases[] = {
        // About 37,700 cubes: the indices run out first.
        {"indices", {{0.01f, 0.02f, 0.03f}}, 0.01f, "ran out of triangles\n",
         "ran out of triangles: no longer, after 2 frames\n", "triangles"},
        // Two groups of about 59,000 cubes each: the indices run out, then
        // the vertices.
        {"vertices", {{-1.5f, 0.0f, 0.0f}, {1.5f, 0.01f, 0.0f}}, 0.008f,
         "ran out of triangles\nran out of verticies\n",
         "ran out of verticies: no longer, after 2 frames\n"
         "ran out of triangles: no longer, after 2 frames\n",
         "vertices triangles"},
        // One group of more than 65,536 cubes: all three limits.
        {"cubes",
         {{0.01f, 0.02f, 0.03f}},
         0.005f,
         "ran out of triangles\nran out of verticies\n"
         "error - we ran out of cubes\nerror occured during surface crawl\n",
         "ran out of verticies: no longer, after 2 frames\n"
         "ran out of triangles: no longer, after 2 frames\n"
         "error - we ran out of cubes: no longer, after 2 frames\n"
         "error occured during surface crawl: no longer, after 2 frames\n",
         "vertices triangles cubes"},
    };
    for (const Case& c : cases) {
        WorldSize = 2.0f;
        PlaceSurfObjs(c.positions);
        SurfStepSize = 0.1f;
        const FrameResult normal = Frame();
        EXPECT_STREQ(BindingCrawlLimits(), "") << c.name;
        ClearText();
        SurfStepSize = c.step;
        const FrameResult first = Frame();
        // Printed as written, once, however many cubes ran into the limit.
        EXPECT_EQ(ConsoleText(), c.message) << c.name;
        EXPECT_STREQ(BindingCrawlLimits(), c.binding) << c.name;
        EXPECT_LE(first.vertices, kMaxSurfVertices);
        EXPECT_LE(first.indices, kSurfIndexCapacity);
        EXPECT_LE(first.cubes, kMaxSurfCubes);
        const MeshTopology mesh = InspectMesh();
        EXPECT_EQ(mesh.indicesOutOfRange, 0) << c.name;
        EXPECT_EQ(mesh.repeatedDirectedEdges, 0) << c.name;
        // The same frame again builds the same, silently: the limit still
        // binds.
        ClearText();
        const FrameResult second = Frame();
        EXPECT_EQ(second.vertices, first.vertices) << c.name;
        EXPECT_EQ(second.indices, first.indices) << c.name;
        EXPECT_EQ(ConsoleText(), "") << c.name;
        EXPECT_STREQ(BindingCrawlLimits(), c.binding) << c.name;
        // A normal step size is back to the normal mesh, and the end of the
        // limit is said once.
        ClearText();
        SurfStepSize = 0.1f;
        const FrameResult after = Frame();
        EXPECT_EQ(after.vertices, normal.vertices) << c.name;
        EXPECT_EQ(after.indices, normal.indices) << c.name;
        EXPECT_EQ(after.cubes, normal.cubes) << c.name;
        EXPECT_EQ(ConsoleText(), c.closing) << c.name;
        EXPECT_STREQ(BindingCrawlLimits(), "") << c.name;
        ClearText();
        Frame();
        EXPECT_EQ(ConsoleText(), "") << c.name;
    }
}

TEST_F(CrawlLimitTest, ALimitIsSaidWhenItStartsToBindAndWhenItStops) {
    // Frame 1: three limits start; the repeats within the frame are only
    // counted.
    BeginCrawlReports();
    for (int i = 0; i < 4; ++i) ReportCrawlLimit(CrawlLimit::OutOfVertices);
    ReportCrawlLimit(CrawlLimit::OutOfIndices);
    ReportSeedNoSurface(65536);
    ReportSeedNoSurface(65536);
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(),
              "ran out of verticies\n"
              "ran out of triangles\n"
              "CrawlSurface: no surface within 65536 cubes of a SurfObj; not crawled\n");
    EXPECT_STREQ(BindingCrawlLimits(), "vertices triangles seed-walk");
    // Frame 2: the indices no longer bind; the others go on, unsaid.
    ClearText();
    BeginCrawlReports();
    ReportSeedNoSurface(65536);
    ReportCrawlLimit(CrawlLimit::OutOfVertices);
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(), "ran out of triangles: no longer, after 1 frame\n");
    EXPECT_STREQ(BindingCrawlLimits(), "vertices seed-walk");
    // Frame 3: nothing binds.
    ClearText();
    BeginCrawlReports();
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(),
              "ran out of verticies: no longer, after 2 frames\n"
              "CrawlSurface: no surface near a SurfObj; not crawled: no longer, after 2 frames\n");
    EXPECT_STREQ(BindingCrawlLimits(), "");
    // Frame 4: a limit that binds again starts afresh.
    ClearText();
    BeginCrawlReports();
    ReportCrawlLimit(CrawlLimit::OutOfVertices);
    EndCrawlReports();
    EXPECT_EQ(ConsoleText(), "ran out of verticies\n");
}

// However many frames in a row a full mesh takes, its limit is said twice:
// when it starts and when it stops, with the frames it bound. The mesh
// figures of each frame reach the statistics line.
TEST_F(CrawlLimitTest, ManyFramesAtALimitSayItOnceAndItsEndOnce) {
    ASSERT_TRUE(SetSurfMeshCapacity(kMinSurfMeshCapacity));
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    SurfStepSize = 0.01f;
    constexpr int kFramesAtLimit = 200;
    ClearText();
    for (int frame = 0; frame < kFramesAtLimit; ++frame) {
        CrawlSurface();
        const FrameStats stats = CurrentFrameStats(FrameTimeMeter());
        ASSERT_EQ(stats.vertices, VtxCount);
        ASSERT_EQ(stats.triangles, TriCount / 3);
        ASSERT_EQ(stats.cubes, surfCubesInFrame);
        ASSERT_STRNE(stats.bindingLimits, "");
    }
    EXPECT_EQ(ConsoleText(),
              "ran out of triangles\n"
              "ran out of verticies\n"
              "error - we ran out of cubes\n"
              "error occured during surface crawl\n");
    EXPECT_STREQ(BindingCrawlLimits(), "vertices triangles cubes");
    ClearText();
    SurfStepSize = 0.2f;
    CrawlSurface();
    EXPECT_EQ(ConsoleText(),
              "ran out of verticies: no longer, after 200 frames\n"
              "ran out of triangles: no longer, after 200 frames\n"
              "error - we ran out of cubes: no longer, after 200 frames\n"
              "error occured during surface crawl: no longer, after 200 frames\n");
    EXPECT_STREQ(CurrentFrameStats(FrameTimeMeter()).bindingLimits, "");
    ASSERT_TRUE(SetSurfMeshCapacity(kMaxSurfVertices));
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
        ResetCrawlReports();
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
                  frame > 0 ? ""
                            : "CrawlSurface: no surface within 65536 cubes of a SurfObj; not "
                              "crawled\n"
                              "CrawlSurface: the seed walks of this frame took 65536 cubes; the "
                              "remaining SurfObjs that need a walk are not crawled\n");
        EXPECT_STREQ(BindingCrawlLimits(), "seed-walk seed-walks");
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
    // Each frame as the first at its limits, so that each says them.
    auto frame = [this] {
        ResetCrawlReports();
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
    // Each frame as the first at its limits, so that each says them.
    auto frame = [this] {
        ResetCrawlReports();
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
