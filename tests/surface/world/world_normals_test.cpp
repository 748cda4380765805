#include "surface/world/world_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/crawl/testing.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "tests/harness/console_capture.h"
#include "tests/surface/failing_storage.h"

namespace {

SurfVertex VertexAt(float x, float y, float z) {
    SurfVertex v{};
    Vec3Set(&v.position, x, y, z);
    Vec3Set(&v.normal, 9.0f, 9.0f, 9.0f);  // stale value from an earlier frame
    return v;
}

void ExpectNormal(const SurfVertex& v, float x, float y, float z) {
    EXPECT_NEAR(v.normal.x, x, 1e-6f);
    EXPECT_NEAR(v.normal.y, y, 1e-6f);
    EXPECT_NEAR(v.normal.z, z, 1e-6f);
}

TEST(WorldNormalsTest, IsolatedTriangleGetsItsFaceNormalAtEveryVertex) {
    // Counter-clockwise seen from +Z, and large so that only the direction
    // counts.
    SurfVertex v[3] = {VertexAt(0, 0, 0), VertexAt(4, 0, 0), VertexAt(0, 4, 0)};
    const uint32_t tri[3] = {0, 1, 2};
    ComputeVertexNormals(v, 3, tri, 3);
    for (const SurfVertex& vertex : v) ExpectNormal(vertex, 0, 0, 1);
}

TEST(WorldNormalsTest, SharedEdgeOfARightAngleGetsTheBisector) {
    // One triangle in the z = 0 plane facing +Z, one in the x = 0 plane
    // facing +X, sharing the edge from vertex 0 to vertex 1 along Y.
    SurfVertex v[4] = {VertexAt(0, 0, 0), VertexAt(0, 1, 0), VertexAt(1, 0, 0), VertexAt(0, 0, 1)};
    const uint32_t tris[6] = {0, 2, 1, 0, 1, 3};
    ComputeVertexNormals(v, 4, tris, 6);
    const float h = std::sqrt(0.5f);
    ExpectNormal(v[0], h, 0, h);
    ExpectNormal(v[1], h, 0, h);
    ExpectNormal(v[2], 0, 0, 1);
    ExpectNormal(v[3], 1, 0, 0);
}

TEST(WorldNormalsTest, EveryTriangleWeighsTheSameWhateverItsArea) {
    SurfVertex v[4] = {VertexAt(0, 0, 0), VertexAt(0, 100, 0), VertexAt(100, 0, 0),
                       VertexAt(0, 0, 0.01f)};
    const uint32_t tris[6] = {0, 2, 1, 0, 1, 3};
    ComputeVertexNormals(v, 4, tris, 6);
    const float h = std::sqrt(0.5f);
    ExpectNormal(v[0], h, 0, h);
}

TEST(WorldNormalsTest, DegenerateAndOutOfRangeTrianglesAddNothing) {
    SurfVertex v[4] = {VertexAt(0, 0, 0), VertexAt(1, 0, 0), VertexAt(2, 0, 0), VertexAt(5, 5, 5)};
    // A collinear triangle, one naming a vertex beyond the count, and a
    // trailing incomplete triangle.
    const uint32_t tris[8] = {0, 1, 2, 0, 1, 7, 3, 0};
    ComputeVertexNormals(v, 4, tris, 8);
    for (const SurfVertex& vertex : v) ExpectNormal(vertex, 0, 0, 0);
}

// The normals as the vector library makes them: each triangle's
// Vec3TriangleNormal added with Vec3Add, in index order, to its corners, and
// each sum put through Vec3Normalize; incomplete and out-of-range triangles
// skipped.
std::vector<Vec3> ReferenceNormals(const std::vector<SurfVertex>& vertices,
                                   const std::vector<uint32_t>& indices) {
    std::vector<Vec3> normals(vertices.size(), Vec3{0.0f, 0.0f, 0.0f});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
        Vec3 n;
        Vec3TriangleNormal(&vertices[i2].position, &vertices[i1].position, &vertices[i0].position,
                           &n);
        for (uint32_t corner : {i0, i1, i2}) Vec3Add(&normals[corner], &n, &normals[corner]);
    }
    for (Vec3& n : normals) Vec3Normalize(&n, &n);
    return normals;
}

// Every normal's bits against `expected`.
void ExpectSameNormals(const std::vector<SurfVertex>& vertices, const std::vector<Vec3>& expected) {
    int differing = 0;
    for (size_t v = 0; v < vertices.size(); ++v) {
        if (std::memcmp(&vertices[v].normal, &expected[v], sizeof(Vec3)) == 0) continue;
        if (++differing <= 5) {
            ADD_FAILURE() << "vertex " << v << ": " << vertices[v].normal.x << " "
                          << vertices[v].normal.y << " " << vertices[v].normal.z << ", expected "
                          << expected[v].x << " " << expected[v].y << " " << expected[v].z;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << vertices.size() << " vertices";
}

// Runs ComputeVertexNormals on `vertices` and compares every normal's bits
// with the reference: on this thread alone and, for meshes large enough,
// shared with workers.
void ExpectReferenceBits(const std::vector<SurfVertex>& mesh,
                         const std::vector<uint32_t>& indices) {
    const std::vector<Vec3> expected = ReferenceNormals(mesh, indices);
    for (const int workers : {0, 2}) {
        SCOPED_TRACE(::testing::Message() << workers << " workers");
        SetCubePrefetchWorkers(workers);
        std::vector<SurfVertex> vertices = mesh;
        ComputeVertexNormals(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                             static_cast<int>(indices.size()));
        ExpectSameNormals(vertices, expected);
    }
    SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
}

// The normals are the vector library's bit for bit on made-up meshes with
// shared vertices, tiny and degenerate triangles, coordinates of very
// different sizes (down to ones whose cross products vanish or are
// denormal, up to ones whose squares overflow), repeated and out-of-range
// indices and a trailing incomplete triangle. The sizes put the vertex count
// and the triangle count on either side of the groups, batches and chunks
// the work is split into, of the size from which the work is shared, and
// past the mesh's default vertex capacity.
TEST(WorldNormalsTest, NormalsAreTheVectorLibrarysBitForBit) {
    struct Case {
        int vertices;
        int triangles;
    };
    const Case cases[] = {{1, 1},
                          {3, 2},
                          {5, 7},
                          {203, 601},
                          {kMaxSurfVertices + 3, 400},
                          {4099, 10243},
                          {kMaxSurfVertices + 3, 9000}};
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    auto signedUnit = [&next] { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.vertices << " vertices, " << c.triangles << " triangles");
        std::vector<SurfVertex> vertices(c.vertices);
        for (int v = 0; v < c.vertices; ++v) {
            const float scale =
                v % 7 == 0 ? 1e-20f : (v % 5 == 0 ? 1e6f : (v % 97 == 3 ? 1e19f : 1.0f));
            const float x = signedUnit() * scale;
            const float y = signedUnit() * scale;
            vertices[v] = VertexAt(x, y, signedUnit() * scale);
        }
        std::vector<uint32_t> indices;
        for (int t = 0; t < c.triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t r = next();
                // One index in about sixty beyond the vertices, a few of them
                // far beyond.
                uint32_t index = r % static_cast<uint32_t>(c.vertices);
                if (r % 61 == 0) index = static_cast<uint32_t>(c.vertices) + (r >> 28);
                if (r % 509 == 0) index = 0xffffffffu;
                indices.push_back(index);
            }
        }
        indices.push_back(0);  // a repeated vertex makes a degenerate triangle
        indices.push_back(0);
        indices.push_back(static_cast<uint32_t>(c.vertices - 1));
        indices.push_back(0);  // and an incomplete one ends the list
        ExpectReferenceBits(vertices, indices);
    }
}

// The same on meshes the crawl really builds, one after the other as frames
// of different sizes come, from a busy scene down to the start-up one, and
// one cut short by a small mesh capacity. On the crawl's own arrays the
// normals come from the sums it kept while it wrote the triangles (on
// whichever thread polygonised them); on a copy, and on the same arrays a
// second time, from the whole mesh again.
TEST(WorldNormalsTest, CrawledMeshesGetTheVectorLibrarysNormalsBitForBit) {
    struct Scene {
        int32_t objects;
        float stepSize;
        int meshCapacity;
    };
    const Scene scenes[] = {{50, 0.05f, kMaxSurfVertices},
                            {10, 0.1f, kMaxSurfVertices},
                            {100, 0.045f, kMaxSurfVertices},
                            {100, 0.045f, kMinSurfMeshCapacity}};
    struct Threads {
        int workers;
        PolygoniseWorker polygoniser;
    };
    const Threads threads[] = {
        {0, PolygoniseWorker::Never}, {2, PolygoniseWorker::Never}, {2, PolygoniseWorker::Always}};
    MathInit();
    for (const Scene& scene : scenes) {
        ASSERT_TRUE(SetSurfMeshCapacity(scene.meshCapacity));
        for (const Threads& t : threads) {
            SCOPED_TRACE(::testing::Message()
                         << scene.objects << " SurfObjs, step " << scene.stepSize << ", capacity "
                         << scene.meshCapacity << ", " << t.workers << " workers, polygonising "
                         << static_cast<int>(t.polygoniser));
            ResetSurfaceSettings();
            RandSetState(7);
            SurfObjCount = scene.objects;
            SurfStepSize = scene.stepSize;
            ASSERT_EQ(CreateSurfObjs(), scene.objects);
            StepSurfObjs();
            SetCubePrefetchWorkers(t.workers);
            UsePolygoniseWorker(t.polygoniser);
            CrawlSurface();
            ASSERT_GT(TriCount, 0);
            const std::vector<SurfVertex> mesh(surfVertices, surfVertices + VtxCount);
            const std::vector<uint32_t> indices(surfIndices, surfIndices + TriCount);
            const std::vector<Vec3> expected = ReferenceNormals(mesh, indices);
            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(::testing::Message() << "in place, pass " << pass);
                ComputeVertexNormals(surfVertices, VtxCount, surfIndices, TriCount);
                ExpectSameNormals(std::vector<SurfVertex>(surfVertices, surfVertices + VtxCount),
                                  expected);
            }
            ExpectReferenceBits(mesh, indices);
            UsePolygoniseWorker(PolygoniseWorker::Automatic);
            DestroySurfObjs();
        }
    }
    ASSERT_TRUE(SetSurfMeshCapacity(kMaxSurfVertices));
    ResetSurfaceSettings();
}

// The records the normals keep refuse a size they cannot get, once each,
// and the normals are made without them, with the same bits.
TEST(WorldNormalsTest, RecordsThatCannotBeHadAreRefusedOnceAndTheNormalsKeepTheirBits) {
    MathInit();
    ConsoleCapture capture;
    // A capacity above any other test's, so that the records must grow; the
    // crawl alone, so that no worker storage is asked for.
    constexpr int kCapacity = 8 * kMaxSurfVertices;
    ASSERT_TRUE(SetSurfMeshCapacity(kCapacity));
    ResetSurfaceSettings();
    RandSetState(7);
    SurfObjCount = 50;
    SurfStepSize = 0.05f;
    ASSERT_EQ(CreateSurfObjs(), 50);
    StepSurfObjs();
    SetCubePrefetchWorkers(0);
    {
        FailingStorage storage(0);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame);
            CrawlSurface();
            ASSERT_GT(TriCount, 0);
            const std::vector<SurfVertex> mesh(surfVertices, surfVertices + VtxCount);
            const std::vector<uint32_t> indices(surfIndices, surfIndices + TriCount);
            ComputeVertexNormals(surfVertices, VtxCount, surfIndices, TriCount);
            ExpectSameNormals(std::vector<SurfVertex>(surfVertices, surfVertices + VtxCount),
                              ReferenceNormals(mesh, indices));
        }
    }
#if defined(__SSE2__) && !defined(UZ_PORTABLE_NORMALS)
    const std::string refused =
        " (" + std::to_string(kCapacity) + " records); the normals are made without them\n";
    // The world's own sums may have grown that far in an earlier test of
    // this process; the crawl's are sized by the capacity alone.
    const std::string crawls = "SurfMeshCapacity: no memory for the crawl's normal sums" + refused;
    const std::string worlds = "SurfMeshCapacity: no memory for the normals' sums" + refused;
    const std::string text = capture.Text();
    EXPECT_TRUE(text == crawls + worlds || text == crawls) << text;
#endif
    DestroySurfObjs();
    SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
    ASSERT_TRUE(SetSurfMeshCapacity(kMaxSurfVertices));
    ResetSurfaceSettings();
}

}  // namespace
