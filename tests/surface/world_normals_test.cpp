#include "surface/world_normals.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
