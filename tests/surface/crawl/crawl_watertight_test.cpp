// The crack-free mode of the crawl: with SurfWatertight 1 every closed
// component of the mesh is a closed, consistently wound surface, frame after
// frame, in scenes that stress the ambiguous faces; with SurfWatertight 0 the
// mesh is exactly the one the default table has always built.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "console/command.h"
#include "console/cvar.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_tables_watertight.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/surf_obj.h"
#include "tests/surface/crawl/mesh_digest.h"
#include "tests/surface/surface_fixture.h"

namespace {

// A scene: how the SurfObjs are made, and which of its frames are looked
// at (every `stride`-th of `frames` motion steps).
struct Scene {
    const char* name;
    int32_t objects;
    float stepSize;
    float worldSize;
    float velScalar;
    int frames;
    int stride;
    // FNV-1a of every looked-at frame's mesh with the default table, taken
    // from the crawl as it was before the crack-free mode existed.
    uint64_t defaultTableHash;
};

// The start-up defaults; 50 sources on a finer lattice; sources kept on
// the walls of a small world by fast motion; one lone source.
const Scene kScenes[] = {
    {"start-up defaults", 10, 0.1f, 1.0f, 0.005f, 400, 10, 0x9805250a48c12d78ull},
    {"50 sources at step 0.05", 50, 0.05f, 1.0f, 0.005f, 120, 10, 0x21a4885d6d565903ull},
    {"sources touching the walls", 12, 0.1f, 0.5f, 0.05f, 300, 5, 0x33cf39c7556f0a10ull},
    {"one lone source", 1, 0.07f, 1.0f, 0.02f, 300, 6, 0xbb6bae64395c2e4full},
};

// The drawn part of the mesh: counts, each vertex's edge key, colour and
// position, and the index list.
void AddDrawnMesh(Digest* digest) {
    digest->AddValue(VtxCount);
    digest->AddValue(TriCount);
    for (int v = 0; v < VtxCount; ++v) {
        const SurfVertex& vertex = surfVertices[v];
        digest->AddValue(vertex.key);
        digest->Add(vertex.colour, sizeof vertex.colour);
        digest->AddValue(vertex.position);
    }
    digest->Add(surfIndices, sizeof(uint32_t) * static_cast<size_t>(TriCount));
}

// What the property needs of one frame's mesh, for each of its components
// (triangles joined through shared vertices).
struct MeshShape {
    int undirectedEdgesNotUsedTwice = 0;
    int directedEdgesUsedTwice = 0;
    int components = 0;
    int componentsWithOddEuler = 0;
};

int FindRoot(std::vector<int>* parent, int v) {
    while ((*parent)[v] != v) v = (*parent)[v] = (*parent)[(*parent)[v]];
    return v;
}

MeshShape InspectShape() {
    MeshShape shape;
    const int triangles = TriCount / 3;
    std::vector<std::pair<uint32_t, uint32_t>> directed;
    directed.reserve(3 * static_cast<size_t>(triangles));
    std::vector<int> parent(static_cast<size_t>(VtxCount));
    std::iota(parent.begin(), parent.end(), 0);
    for (int t = 0; t < triangles; ++t) {
        const uint32_t* tri = &surfIndices[3 * t];
        for (int k = 0; k < 3; ++k) {
            directed.push_back({tri[k], tri[(k + 1) % 3]});
            const int a = FindRoot(&parent, static_cast<int>(tri[k]));
            const int b = FindRoot(&parent, static_cast<int>(tri[(k + 1) % 3]));
            parent[a] = b;
        }
    }
    std::sort(directed.begin(), directed.end());
    for (size_t i = 1; i < directed.size(); ++i) {
        if (directed[i] == directed[i - 1]) ++shape.directedEdgesUsedTwice;
    }
    std::vector<std::pair<uint32_t, uint32_t>> undirected;
    undirected.reserve(directed.size());
    for (const auto& [a, b] : directed) undirected.push_back({std::min(a, b), std::max(a, b)});
    std::sort(undirected.begin(), undirected.end());
    // Euler characteristic V - E + F per component, keyed by its root.
    std::vector<int> euler(static_cast<size_t>(VtxCount), 0);
    std::vector<bool> used(static_cast<size_t>(VtxCount), false);
    for (size_t i = 0; i < undirected.size();) {
        size_t j = i;
        while (j < undirected.size() && undirected[j] == undirected[i]) ++j;
        if (j - i != 2) ++shape.undirectedEdgesNotUsedTwice;
        euler[FindRoot(&parent, static_cast<int>(undirected[i].first))] -= 1;
        i = j;
    }
    for (int t = 0; t < triangles; ++t) {
        euler[FindRoot(&parent, static_cast<int>(surfIndices[3 * t]))] += 1;
        for (int k = 0; k < 3; ++k) used[surfIndices[3 * t + k]] = true;
    }
    for (int v = 0; v < VtxCount; ++v) {
        if (used[v]) euler[FindRoot(&parent, v)] += 1;
    }
    for (int v = 0; v < VtxCount; ++v) {
        if (!used[v] || FindRoot(&parent, v) != v) continue;
        ++shape.components;
        if (euler[v] % 2 != 0) ++shape.componentsWithOddEuler;
    }
    return shape;
}

class CrawlWatertightTest : public SurfaceTest {
  protected:
    void TearDown() override {
        SurfWatertight = 0;
        SurfaceTest::TearDown();
    }

    void StartScene(const Scene& scene) {
        ResetSurfaceSettings();
        // UseSurfTree and UseColor as at start-up.
        const SceneSettings world = {scene.objects, scene.worldSize, scene.stepSize, 1, 1};
        VelScalar = scene.velScalar;
        ASSERT_EQ(CreateScene(world, kStartUpRandState), scene.objects);
    }

    // Steps through the scene and calls `look` after the crawl of every
    // looked-at frame.
    template <typename Look>
    void RunScene(const Scene& scene, Look look) {
        StartScene(scene);
        for (int frame = 1; frame <= scene.frames; ++frame) {
            StepSurfObjs();
            if (frame % scene.stride != 0) continue;
            CrawlSurface();
            look(frame);
        }
    }
};

TEST_F(CrawlWatertightTest, DefaultTableBuildsTheSameMeshAsBefore) {
    for (const Scene& scene : kScenes) {
        SurfWatertight = 0;
        Digest digest;
        RunScene(scene, [&](int) { AddDrawnMesh(&digest); });
        EXPECT_EQ(digest.Value(), scene.defaultTableHash) << scene.name;
    }
    EXPECT_EQ(ConsoleText(), "");
}

TEST_F(CrawlWatertightTest, EveryComponentIsClosedAndConsistentlyWound) {
    for (const Scene& scene : kScenes) {
        SurfWatertight = 1;
        int looked = 0;
        RunScene(scene, [&](int frame) {
            ++looked;
            ASSERT_GT(TriCount, 0) << scene.name << " frame " << frame;
            const MeshShape shape = InspectShape();
            EXPECT_EQ(shape.undirectedEdgesNotUsedTwice, 0) << scene.name << " frame " << frame;
            EXPECT_EQ(shape.directedEdgesUsedTwice, 0) << scene.name << " frame " << frame;
            EXPECT_EQ(shape.componentsWithOddEuler, 0) << scene.name << " frame " << frame;
            EXPECT_GT(shape.components, 0);
        });
        EXPECT_EQ(looked, scene.frames / scene.stride);
    }
    // No limit was reached, so every mesh was complete.
    EXPECT_EQ(ConsoleText(), "");
}

// The same frames with the default table do have holes: the check above
// would see them.
TEST_F(CrawlWatertightTest, DefaultTableLeavesHolesInTheSameScenes) {
    int framesWithHoles = 0;
    for (const Scene& scene : kScenes) {
        SurfWatertight = 0;
        RunScene(scene,
                 [&](int) { framesWithHoles += InspectShape().undirectedEdgesNotUsedTwice > 0; });
    }
    EXPECT_GT(framesWithHoles, 0);
}

TEST_F(CrawlWatertightTest, SettingTakesZeroOrOneAndKeepsItsValueOtherwise) {
    ASSERT_NE(cvarFind("SurfWatertight"), nullptr);
    cmdExecLine("SurfWatertight 1");
    EXPECT_EQ(SurfWatertight, 1);
    for (const char* word : {"2", "-1"}) {
        ClearText();
        cmdExecLine((std::string("SurfWatertight ") + word).c_str());
        EXPECT_EQ(SurfWatertight, 1) << word;
        EXPECT_EQ(ConsoleText(), std::string("SurfWatertight ") + word +
                                     " refused: the range is 0 to 1; SurfWatertight stays 1\n");
    }
    cmdExecLine("SurfWatertight 0");
    EXPECT_EQ(SurfWatertight, 0);
}

}  // namespace
