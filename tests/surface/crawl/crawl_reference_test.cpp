// The crawl's mesh over many frames of several scenes, compared byte for
// byte with recorded digests of the mesh that the first, tree-searching
// implementation of the crawl built for the same frames. A faster crawl must
// reproduce them exactly: positions, colours, keys, vertex numbering,
// indices and the counts. Only the search links (left, right) are left out:
// they describe a search structure, not the mesh.

#include <cstdint>
#include <cstring>

#include "surface/crawl/crawl.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/crawl/testing.h"
#include "surface/field/field_reach.h"
#include "surface/field/testing.h"
#include "surface/objects/surf_group.h"
#include "tests/surface/crawl/mesh_digest.h"
#include "tests/surface/surface_fixture.h"

namespace {

// CubeCount, the last group's cubes, counts only while the vertex array has
// room: a frame whose vertex array is full stops crawling further groups,
// which could not add to the mesh.
void AddMesh(Digest* digest) {
    digest->AddValue(VtxCount);
    digest->AddValue(TriCount);
    if (VtxCount < kMaxSurfVertices) digest->AddValue(CubeCount);
    digest->AddValue(sortCount);
    for (int v = 0; v < VtxCount; ++v) {
        const SurfVertex& vertex = surfVertices[v];
        digest->AddValue(vertex.key);
        digest->Add(vertex.colour, sizeof vertex.colour);
        digest->AddValue(vertex.position);
        digest->AddValue(vertex.normal);
    }
    digest->Add(surfIndices, sizeof(uint32_t) * static_cast<size_t>(TriCount));
}

struct Scene {
    const char* name;
    SceneSettings world;  // SurfObjs, WorldSize, step, UseSurfTree, UseColor
    int32_t forceRatio;
    int frames;
    uint64_t digest;  // of every frame's mesh, in order
};

// The start-up defaults and their variations, a busier world (M), wide
// worlds with several groups, and steps at which the mesh reaches the
// vertex, index and cube limits. In the wide worlds the sources were chosen
// so that a single pass over them finds every cluster whole: the recorded
// meshes predate grouping by connectivity, which changes the mesh only where
// that pass split a cluster.
const Scene kScenes[] = {
    {"defaults", {10, 1.0f, 0.1f, 1, 1}, 0, 40, 0x634A17D75F7D0961ull},
    {"defaults, no tree", {10, 1.0f, 0.1f, 0, 1}, 0, 40, 0x634A17D75F7D0961ull},
    {"defaults, no colour", {10, 1.0f, 0.1f, 1, 0}, 0, 40, 0xB8D77F4B70DD3E80ull},
    {"defaults, midpoints", {10, 1.0f, 0.1f, 1, 1}, 1, 40, 0xD97EB402F47866B1ull},
    {"M", {50, 1.0f, 0.05f, 1, 1}, 0, 12, 0xD26F3CD404E4511Cull},
    {"M, no tree", {50, 1.0f, 0.05f, 0, 1}, 0, 12, 0xD26F3CD404E4511Cull},
    {"M, no colour, midpoints", {50, 1.0f, 0.05f, 1, 0}, 1, 12, 0x3E3E2A58581C0740ull},
    {"wide world", {10, 4.0f, 0.08f, 1, 1}, 0, 20, 0x723C676540F25FE8ull},
    {"wide world, no tree", {10, 4.0f, 0.08f, 0, 1}, 0, 20, 0x723C676540F25FE8ull},
    {"many groups", {18, 6.0f, 0.1f, 1, 1}, 0, 20, 0xA26C298F4B1722C0ull},
    // Steps so fine that the seed walks and the crawl touch more lattice
    // bricks than the pool holds, so the last part of the crawl goes
    // through the fallback tables.
    {"beyond the brick pool", {3, 1.0f, 0.0003f, 1, 1}, 0, 2, 0x50B0E81308FC64E5ull},
    {"beyond the brick pool, no tree, no colour", {10, 1.0f, 0.0004f, 0, 0}, 0, 2, 0x92F9DB16666A5450ull},
    {"at the index limit", {10, 1.0f, 0.02f, 1, 1}, 0, 4, 0xDB102EF60072F41Eull},
    {"past the limits", {10, 1.0f, 0.01f, 1, 1}, 0, 3, 0x27B26CB9371AD7BDull},
    {"past the limits, no tree", {10, 1.0f, 0.01f, 0, 0}, 0, 3, 0x499B87879136497Eull},
    {"separate sources past the cube limit", {8, 6.0f, 0.006f, 1, 1}, 0, 2, 0xE49F70114DF84E14ull},
};

uint64_t RunScene(const Scene& scene) {
    ForceRatio = scene.forceRatio;
    EXPECT_EQ(CreateScene(scene.world, kStartUpRandState), scene.world.objects);
    Digest digest;
    for (int f = 0; f < scene.frames; ++f) {
        StepSurfObjs();
        CrawlSurface();
        AddMesh(&digest);
    }
    return digest.Value();
}

using CrawlReferenceTest = SurfaceTest;

}  // namespace

// How the corners are sampled and by whom: together in vector lanes (where
// the processor has them) or one corner at a time; by the crawl alone, with
// workers racing it, or with workers that have flooded every group first
// (so that every cube they reach comes from them). And who polygonises the
// crawled cubes: the crawl, or a worker beside it, racing or started before
// the crawl (so that it takes every cube up to the limits).
enum class Polygoniser { Crawl, Racing, First };
struct Sampling {
    bool lanes;
    int workers;
    bool workersFirst;
    Polygoniser polygoniser;
};
const Sampling kSamplings[] = {
    {true, 0, false, Polygoniser::Crawl},   {true, 3, false, Polygoniser::Crawl},
    {true, 3, true, Polygoniser::Crawl},    {true, 3, false, Polygoniser::Racing},
    {true, 3, false, Polygoniser::First},   {false, 0, false, Polygoniser::Crawl},
    {false, 2, false, Polygoniser::Racing}, {false, 2, true, Polygoniser::Crawl},
};

TEST_F(CrawlReferenceTest, EveryFrameOfEverySceneIsTheRecordedMesh) {
    for (const Sampling& sampling : kSamplings) {
        UseCubeLanes(sampling.lanes);
        SetCubePrefetchWorkers(sampling.workers);
        WaitForCubePrefetch(sampling.workersFirst);
        UsePolygoniseWorker(sampling.polygoniser == Polygoniser::Crawl ? PolygoniseWorker::Never
                                                                       : PolygoniseWorker::Always);
        WaitForPolygoniseWorker(sampling.polygoniser == Polygoniser::First);
        const int64_t takenBefore = CubesFromWorkers();
        const int64_t polygonisedBefore = CubesPolygonisedBesideCrawl();
        for (const Scene& scene : kScenes) {
            ResetSurfaceSettings();
            const uint64_t digest = RunScene(scene);
            EXPECT_EQ(digest, scene.digest)
                << scene.name
                << (sampling.lanes && CubeLanesAvailable() ? " (lanes" : " (corner by corner")
                << ", " << sampling.workers << " workers"
                << (sampling.workersFirst ? " first" : "")
                << (sampling.polygoniser == Polygoniser::Crawl ? "" : ", polygonising worker")
                << (sampling.polygoniser == Polygoniser::First ? " first" : "") << "): digest "
                << std::hex << digest;
        }
        if (sampling.workersFirst) {
            EXPECT_GT(CubesFromWorkers(), takenBefore);
        }
        if (sampling.polygoniser == Polygoniser::First) {
            EXPECT_GT(CubesPolygonisedBesideCrawl(), polygonisedBefore);
        }
    }
    UseCubeLanes(true);
    SetCubePrefetchWorkers(-1);
    WaitForCubePrefetch(false);
    UsePolygoniseWorker(PolygoniseWorker::Automatic);
    WaitForPolygoniseWorker(false);
}
