// The surface crawl on real scenes: the shape of the mesh it builds, its
// vertex interpolation and keys, the limits, and settings that must not
// make it misbehave.

#include <cmath>
#include <string>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "console/stats_line.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/lattice_keys.h"
#include "surface/crawl/testing.h"
#include "surface/field/field.h"
#include "surface/objects/surf_group.h"
#include "tests/surface/mesh_check.h"
#include "tests/surface/surface_fixture.h"

namespace {

using CrawlTest = SurfaceTest;

Vec3 TriangleNormal(const uint32_t* tri) {
    const Vec3& a = surfVertices[tri[0]].position;
    const Vec3& b = surfVertices[tri[1]].position;
    const Vec3& c = surfVertices[tri[2]].position;
    Vec3 ab, ac, n;
    Vec3Sub(&b, &a, &ab);
    Vec3Sub(&c, &a, &ac);
    Vec3Cross(&ab, &ac, &n);
    return n;
}

TEST_F(CrawlTest, LoneObjectGivesAClosedOutwardSphere) {
    struct Case {
        Vec3 centre;
        float step;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.1f},  // centre on a lattice point
        {{0.013f, -0.027f, 0.031f}, 0.1f},
        {{-0.61f, 0.4f, 0.77f}, 0.05f},
        {{0.2f, 0.1f, -0.3f}, 0.3f},  // coarse: few cubes
    };
    for (const Case& c : cases) {
        SurfStepSize = c.step;
        PlaceSurfObjs({c.centre});
        CrawlSurface();
        const MeshTopology mesh = InspectMesh();
        ASSERT_GT(mesh.triangles, 0);
        EXPECT_EQ(TriCount % 3, 0);
        EXPECT_EQ(mesh.indicesOutOfRange, 0);
        EXPECT_TRUE(mesh.ClosedAndConsistent()) << "repeated " << mesh.repeatedDirectedEdges
                                                << " unpaired " << mesh.unpairedDirectedEdges;
        EXPECT_EQ(mesh.EulerCharacteristic(), 2) << c.step;
        EXPECT_EQ(mesh.usedVertices, VtxCount);
        const float radius = 1.0f / std::sqrt(1.0f + SurfThreshold);
        for (int t = 0; t < TriCount; t += 3) {
            const Vec3 n = TriangleNormal(&surfIndices[t]);
            Vec3 out;
            Vec3Sub(&surfVertices[surfIndices[t]].position, &c.centre, &out);
            EXPECT_GE(Vec3Dot(&n, &out), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
        for (int v = 0; v < VtxCount; ++v) {
            EXPECT_NEAR(Vec3Distance(&surfVertices[v].position, &c.centre), radius, c.step);
        }
        EXPECT_EQ(ConsoleText(), "");
    }
}

// The lattice edge a vertex lies on, from its key (small coordinates only).
void EdgeEnds(int v, Vec3* a, Vec3* b) {
    const uint32_t key = static_cast<uint32_t>(surfVertices[v].key);
    auto coordinate = [](uint32_t bits) {
        const int32_t c = static_cast<int32_t>(bits & kLatticeKeyMask);
        return c >= 512 ? c - 1024 : c;
    };
    const int32_t p[3] = {coordinate(key), coordinate(key >> 10), coordinate(key >> 20)};
    const int axis = static_cast<int>(key >> 30);
    Vec3Set(a, p[0] * SurfStepSize, p[1] * SurfStepSize, p[2] * SurfStepSize);
    Vec3Set(b, (p[0] + (axis == 0)) * SurfStepSize, (p[1] + (axis == 1)) * SurfStepSize,
            (p[2] + (axis == 2)) * SurfStepSize);
}

TEST_F(CrawlTest, SeveralObjectsGiveVerticesOnCrossedEdgesAndNoRepeatedEdge) {
    RandSetState(7);
    ASSERT_EQ(CreateSurfObjs(), 10);
    for (int32_t tree : {1, 0}) {
        UseSurfTree = tree;
        for (int frame = 0; frame < 40; ++frame) {
            StepSurfObjs();
            CrawlSurface();
            const MeshTopology mesh = InspectMesh();
            ASSERT_GT(mesh.triangles, 0);
            EXPECT_EQ(mesh.indicesOutOfRange, 0);
            EXPECT_EQ(mesh.repeatedDirectedEdges, 0) << "frame " << frame;
            EXPECT_EQ(mesh.degenerateTriangles, 0);
        }
        // Every vertex sits on a lattice edge whose ends straddle the
        // threshold (the field summed over all objects), between its ends.
        if (tree == 0) {
            for (int v = 0; v < VtxCount; ++v) {
                Vec3 a, b;
                EdgeEnds(v, &a, &b);
                Vec4 colour;
                const float fa = SampleField(&a, &colour);
                const float fb = SampleField(&b, &colour);
                EXPECT_NE(fa > SurfThreshold, fb > SurfThreshold) << "vertex " << v;
                const Vec3& p = surfVertices[v].position;
                EXPECT_NEAR(Vec3Distance(&a, &p) + Vec3Distance(&p, &b), SurfStepSize, 1e-5f);
            }
        }
    }
    EXPECT_EQ(ConsoleText(), "");
}

TEST_F(CrawlTest, ExplicitStackVisitsCubesInTheRecursiveOrder) {
    PlaceSurfObjs({{0.05f, -0.12f, 0.2f}, {0.5f, 0.1f, 0.0f}});
    UseSurfTree = 0;
    CrawlSurface();
    ASSERT_EQ(surfGroupCount, 1);
    // Replays the depth-first recursion from the same first cube.
    std::vector<std::tuple<int, int, int>> order;
    std::set<std::tuple<int, int, int>> visited;
    struct Recursive {
        std::vector<std::tuple<int, int, int>>* order;
        std::set<std::tuple<int, int, int>>* visited;
        void Visit(int x, int y, int z) {
            if (!visited->insert({x, y, z}).second) return;
            order->push_back({x, y, z});
            EvaluateCube(x, y, z);
            const uint16_t crossed = edgeTable[CurrentCube().caseIndex];
            for (int i = 0; i < kCubeNeighbourCount; ++i) {
                if (neighbourMask[i] & crossed) {
                    Visit(x + neighbourOffset[i][0], y + neighbourOffset[i][1],
                          z + neighbourOffset[i][2]);
                }
            }
        }
    } recursive{&order, &visited};
    const int32_t crawled = CubeCount;
    // The second seed starts a crawl of its own only if the first did not
    // reach it; here one surface joins both, so one recursion covers all.
    const LatticePoint first = crawlState.cubes[0].point;
    recursive.Visit(first.x, first.y, first.z);
    ASSERT_EQ(static_cast<int32_t>(order.size()), crawled);
    for (int i = 0; i < crawled; ++i) {
        const LatticePoint& p = crawlState.cubes[i].point;
        EXPECT_EQ(std::make_tuple(p.x, p.y, p.z), order[i]) << "cube " << i;
    }
}

TEST(LatticeKeys, PackTheLowTenBitsAndTheAxis) {
    struct Case {
        LatticePoint point;
        int axis;  // -1 for a cube key
        uint32_t key;
    };
    const Case cases[] = {
        {{0, 0, 0}, AxisZ, 0x80000000u},  // edge 0 of cube (0, 0, 0)
        {{0, 0, 0}, AxisX, 0u},           // edge 8
        {{0, 0, 0}, AxisY, 0x40000000u},  // edge 3
        {{-1, 0, 0}, -1, 0x3FFu},
        {{1, 2, 3}, -1, 1u | 2u << 10 | 3u << 20},
        {{1024 + 5, -1024, 0}, -1, 5u},  // 1024 apart: the same key
        {{-1, -1, -1}, AxisY, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        const int32_t key = c.axis < 0 ? CubeKey(c.point) : VertexKey(c.point, c.axis);
        EXPECT_EQ(static_cast<uint32_t>(key), c.key)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

// Sets up cube (0, 0, 0) with corner 4 alone inside (case 16, one triangle
// on edges 7, 8, 4) and polygonises it.
void PolygoniseCornerFourInside(float inside, float outside, Vec4 insideColour,
                                Vec4 outsideColour) {
    CubeState& cube = crawlState.cube;
    for (int k = 0; k < kCubeCornerCount; ++k) {
        for (int a = 0; a < 3; ++a) cube.lattice[k][a] = cornerOffset[k][a];
        Vec3Set(&cube.position[k], cornerOffset[k][0] * SurfStepSize,
                cornerOffset[k][1] * SurfStepSize, cornerOffset[k][2] * SurfStepSize);
        cube.value[k] = k == Corner100 ? inside : outside;
        cube.colour[k] = k == Corner100 ? insideColour : outsideColour;
    }
    cube.caseIndex = 1 << Corner100;
    VtxCount = 0;
    TriCount = 0;
    PolygoniseCube();
}

TEST_F(CrawlTest, VertexInterpolatesPositionAndColourAlongItsEdge) {
    SurfStepSize = 1.0f;
    const Vec4 red = {1, 0, 0, 1};
    const Vec4 blue = {0, 0, 1, 0};
    // Edge 8 runs from corner a = 0 (value 0) to b = 4 (value 10): with the
    // threshold 4, t = 0.6 from b, so the vertex lies 0.4 of the way from a
    // to b, and its colour is 0.4 of b's and 0.6 of a's.
    PolygoniseCornerFourInside(10.0f, 0.0f, red, blue);
    ASSERT_EQ(VtxCount, 3);
    ASSERT_EQ(TriCount, 3);
    const SurfVertex& onX = surfVertices[surfIndices[1]];
    EXPECT_FLOAT_EQ(onX.position.x, 0.4f);
    EXPECT_EQ(onX.position.y, 0.0f);
    EXPECT_EQ(onX.position.z, 0.0f);
    EXPECT_EQ(onX.key, 0);
    EXPECT_NEAR(onX.colour[0], 102, 1);
    EXPECT_EQ(onX.colour[1], 0);
    EXPECT_NEAR(onX.colour[2], 153, 1);
    EXPECT_NEAR(onX.colour[3], 102, 1);
    EXPECT_EQ(onX.normal.x, 0.0f);
    // The triangle's other vertices, on edges 7 (y) and 4 (z) of corner 4.
    EXPECT_FLOAT_EQ(surfVertices[surfIndices[0]].position.y, 0.6f);
    EXPECT_FLOAT_EQ(surfVertices[surfIndices[2]].position.z, 0.6f);

    ForceRatio = 1;
    PolygoniseCornerFourInside(10.0f, 0.0f, red, blue);
    EXPECT_EQ(surfVertices[surfIndices[1]].position.x, 0.5f);
    ForceRatio = 0;

    // UseColor 0: every vertex gets SurfColor (1, 1, 1, 0.3).
    UseColor = 0;
    PolygoniseCornerFourInside(10.0f, 0.0f, red, blue);
    EXPECT_EQ(surfVertices[0].colour[0], 255);
    EXPECT_EQ(surfVertices[0].colour[3], 76);
    // A corner right on a SurfObj's centre has an infinite value and an
    // undefined (NaN) colour: the vertex goes to the finite corner, not to a
    // NaN position, and takes that corner's colour.
    UseColor = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PolygoniseCornerFourInside(std::numeric_limits<float>::infinity(), 0.0f, {nan, nan, nan, nan},
                               blue);
    const SurfVertex& onFiniteCorner = surfVertices[surfIndices[1]];
    EXPECT_EQ(onFiniteCorner.position.x, 0.0f);
    EXPECT_EQ(onFiniteCorner.colour[2], 255);
}

TEST_F(CrawlTest, VertexOnAnEdgeSharedByTwoGroupsIsCreatedOnce) {
    // Centres 2.35 apart: two groups. With a low threshold and a coarse
    // lattice, the x edge from -0.5 to 0 is crossed by both surfaces.
    SurfThreshold = 0.05f;
    SurfStepSize = 0.5f;
    WorldSize = 2.0f;
    PlaceSurfObjs({{-1.45f, 0.0f, 0.0f}, {0.9f, 0.0f, 0.0f}});
    CrawlSurface();
    ASSERT_EQ(surfGroupCount, 2);
    const LatticePoint lower = {-1, 0, 0};
    int shared = -1;
    for (int v = 0; v < VtxCount; ++v) {
        if (surfVertices[v].key == VertexKey(lower, AxisX)) {
            EXPECT_EQ(shared, -1) << "edge has two vertices";
            shared = v;
        }
    }
    ASSERT_GE(shared, 0);
    bool usedByFirst = false, usedBySecond = false;
    for (int t = 0; t < TriCount; t += 3) {
        const uint32_t* tri = &surfIndices[t];
        if (tri[0] != static_cast<uint32_t>(shared) && tri[1] != static_cast<uint32_t>(shared) &&
            tri[2] != static_cast<uint32_t>(shared)) {
            continue;
        }
        const float x = (surfVertices[tri[0]].position.x + surfVertices[tri[1]].position.x +
                         surfVertices[tri[2]].position.x) /
                        3.0f;
        (x < surfVertices[shared].position.x ? usedByFirst : usedBySecond) = true;
    }
    EXPECT_TRUE(usedByFirst);
    EXPECT_TRUE(usedBySecond);
}

TEST_F(CrawlTest, LatticePositionsWhoseKeysAliasStayApart) {
    // 102.4 world units are 1024 cubes of 0.1: every key of one sphere equals
    // a key of the other. Both scenes must still give one closed sphere per
    // SurfObj.
    struct Case {
        const char* name;
        std::vector<Vec3> positions;
    };
    std::vector<Vec3> chain;  // one group, the first and last 1024 cubes apart
    for (int k = 0; k < 70; ++k) chain.push_back({0.031f + k * (102.4f / 69.0f), 0.017f, 0.023f});
    const Case cases[] = {
        {"two groups: edges alias", {{0.031f, 0.017f, 0.023f}, {102.431f, 0.017f, 0.023f}}},
        {"one group: cubes and edges alias", chain},
    };
    for (const Case& c : cases) {
        WorldSize = 200.0f;
        PlaceSurfObjs(c.positions);
        CrawlSurface();
        EXPECT_EQ(surfGroupCount, c.positions.size() == 2 ? 2 : 1) << c.name;
        const MeshTopology mesh = InspectMesh();
        EXPECT_TRUE(mesh.ClosedAndConsistent()) << c.name;
        EXPECT_EQ(mesh.EulerCharacteristic(), 2 * static_cast<int>(c.positions.size())) << c.name;
        // No triangle reaches from one sphere to another.
        for (int t = 0; t < TriCount; t += 3) {
            const Vec3& a = surfVertices[surfIndices[t]].position;
            EXPECT_LT(Vec3Distance(&a, &surfVertices[surfIndices[t + 1]].position),
                      2 * SurfStepSize);
            EXPECT_LT(Vec3Distance(&a, &surfVertices[surfIndices[t + 2]].position),
                      2 * SurfStepSize);
        }
        EXPECT_EQ(ConsoleText(), "") << c.name;
    }
}

}  // namespace

namespace {

// The statistics line shows the mesh of the frame: its vertices, its
// triangles (a third of the indices) and the cubes of every group, not
// only of the last one crawled.
TEST_F(CrawlTest, TheFrameMeshReachesTheStatisticsLine) {
    WorldSize = 2.0f;
    PlaceSurfObjs({{-1.5f, 0.0f, 0.0f}, {1.5f, 0.01f, 0.02f}});
    CrawlSurface();
    ASSERT_EQ(surfGroupCount, 2);
    const FrameStats stats = CurrentFrameStats(FrameTimeMeter());
    EXPECT_EQ(stats.vertices, VtxCount);
    EXPECT_GT(stats.vertices, 0);
    EXPECT_EQ(3 * stats.triangles, TriCount);
    EXPECT_EQ(stats.triangles, InspectMesh().triangles);
    EXPECT_EQ(stats.cubes, surfCubesInFrame);
    // Two spheres of the same size: about twice the last group's cubes.
    EXPECT_GT(stats.cubes, CubeCount + CubeCount / 2);
    EXPECT_STREQ(stats.bindingLimits, "");
    char line[kStatsLineSize];
    FormatStatsLine(stats, line);
    const std::string counts = "vertices " + std::to_string(VtxCount) + "  triangles " +
                               std::to_string(TriCount / 3) + "  cubes " +
                               std::to_string(surfCubesInFrame);
    EXPECT_NE(std::string(line).find(counts), std::string::npos) << line;
}

}  // namespace
