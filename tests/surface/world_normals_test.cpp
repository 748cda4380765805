#include "surface/world_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "math/math3d.h"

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

// The normals are the vector library's triangle normal, sum and
// normalisation, bit for bit, on a mesh with shared vertices, tiny and
// degenerate triangles and coordinates of very different sizes.
TEST(WorldNormalsTest, NormalsAreTheVectorLibrarysBitForBit) {
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    auto signedUnit = [&next] { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; };
    constexpr int kVertices = 200;
    std::vector<SurfVertex> vertices(kVertices);
    for (int v = 0; v < kVertices; ++v) {
        const float scale = v % 7 == 0 ? 1e-20f : (v % 5 == 0 ? 1e6f : 1.0f);
        const float x = signedUnit() * scale;
        const float y = signedUnit() * scale;
        vertices[v] = VertexAt(x, y, signedUnit() * scale);
    }
    std::vector<uint32_t> indices;
    for (int t = 0; t < 600; ++t) {
        for (int k = 0; k < 3; ++k) indices.push_back(next() % kVertices);
    }
    indices.push_back(0);  // a repeated vertex makes a degenerate triangle
    indices.push_back(0);
    indices.push_back(1);

    std::vector<SurfVertex> expected = vertices;
    for (SurfVertex& v : expected) Vec3Set(&v.normal, 0.0f, 0.0f, 0.0f);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vec3 n;
        Vec3TriangleNormal(&expected[indices[t + 2]].position, &expected[indices[t + 1]].position,
                           &expected[indices[t]].position, &n);
        for (size_t k = 0; k < 3; ++k) {
            Vec3Add(&expected[indices[t + k]].normal, &n, &expected[indices[t + k]].normal);
        }
    }
    for (SurfVertex& v : expected) Vec3Normalize(&v.normal, &v.normal);

    ComputeVertexNormals(vertices.data(), kVertices, indices.data(),
                         static_cast<int>(indices.size()));
    for (int v = 0; v < kVertices; ++v) {
        EXPECT_EQ(std::memcmp(&vertices[v].normal, &expected[v].normal, sizeof(Vec3)), 0)
            << "vertex " << v;
    }
}

}  // namespace
