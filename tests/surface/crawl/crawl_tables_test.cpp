// The crawl's tables checked against the rules they are built on: the
// geometry of the corner and edge numbering, the crossed edges, the
// triangles' faces and winding, and the complement rule.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/crawl_tables_watertight.h"
#include "surface/crawl/surf_vertex.h"

namespace {

struct Point {
    float x, y, z;
};

Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point Cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point CornerPoint(int k) {
    return {static_cast<float>(cornerOffset[k][0]), static_cast<float>(cornerOffset[k][1]),
            static_cast<float>(cornerOffset[k][2])};
}

Point EdgeMiddle(int e) {
    const Point a = CornerPoint(edgeCorners[e][0]);
    const Point b = CornerPoint(edgeCorners[e][1]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

bool Inside(int caseIndex, int corner) {
    return (caseIndex >> corner) & 1;
}

int InsideCount(int caseIndex) {
    int n = 0;
    for (int k = 0; k < kCubeCornerCount; ++k) n += Inside(caseIndex, k);
    return n;
}

// A triangle table as the crawl reads it, and the rule its faces with all
// four edges crossed follow: whether their segments cut off the inside
// corners (otherwise the outside ones) in a given case.
struct TableUnderTest {
    const char* name;
    const int8_t* edges;  // row c starts at edges + c * rowLength
    int rowLength;
    const uint8_t* count;
    bool (*cutsOffInside)(int caseIndex);

    int Count(int c) const { return count[c]; }
    int Edge(int c, int j) const { return edges[c * rowLength + j]; }
};

const TableUnderTest kTables[] = {
    {"default", &triTable[0][0], kMaxCaseTriangleEdges, triCount,
     [](int c) { return InsideCount(c) <= 4; }},
    {"crack-free", &watertightTriTable[0][0], kMaxWatertightCaseEdges, watertightTriCount,
     [](int) { return true; }},
};

bool OnFace(int e, int face) {
    for (int k = 0; k < 4; ++k) {
        if (faceEdges[face][k] == e) return true;
    }
    return false;
}

TEST(CrawlTables, CornersAndEdgesFollowTheBitLayout) {
    for (int k = 0; k < kCubeCornerCount; ++k) {
        EXPECT_EQ(cornerOffset[k][0], (k >> 2) & 1);
        EXPECT_EQ(cornerOffset[k][1], (k >> 1) & 1);
        EXPECT_EQ(cornerOffset[k][2], k & 1);
    }
    std::set<std::pair<int, int>> seen;
    for (int e = 0; e < kCubeEdgeCount; ++e) {
        const int a = edgeCorners[e][0];
        const int b = edgeCorners[e][1];
        // The two corners differ only in the edge's axis, a being the lower.
        EXPECT_EQ(b - a, 1 << (2 - edgeAxis[e])) << e;
        EXPECT_TRUE(seen.insert({a, b}).second) << e;
    }
    for (int f = 0; f < kCubeFaceCount; ++f) {
        const int axis = f / 2;
        const int side = f % 2;
        for (int k = 0; k < 4; ++k) {
            const int e = faceEdges[f][k];
            EXPECT_NE(edgeAxis[e], axis);
            EXPECT_EQ(cornerOffset[edgeCorners[e][0]][axis], side) << "face " << f;
            EXPECT_EQ(cornerOffset[edgeCorners[e][1]][axis], side) << "face " << f;
        }
    }
}

TEST(CrawlTables, EdgeTableListsTheEdgesWhoseCornersDiffer) {
    EXPECT_EQ(edgeTable[1], 0x109);
    EXPECT_EQ(edgeTable[2], 0x203);
    EXPECT_EQ(edgeTable[3], 0x30A);
    for (int c = 0; c < kCubeCaseCount; ++c) {
        for (int e = 0; e < kCubeEdgeCount; ++e) {
            const bool crossed = Inside(c, edgeCorners[e][0]) != Inside(c, edgeCorners[e][1]);
            EXPECT_EQ(((edgeTable[c] >> e) & 1) != 0, crossed) << "case " << c << " edge " << e;
        }
    }
}

TEST(CrawlTables, NeighbourMasksAreTheSharedEdges) {
    std::set<std::tuple<int, int, int>> seen;
    int previousOrder = -1000;
    for (int i = 0; i < kCubeNeighbourCount; ++i) {
        const int dx = neighbourOffset[i][0], dy = neighbourOffset[i][1],
                  dz = neighbourOffset[i][2];
        const int nonZero = (dx != 0) + (dy != 0) + (dz != 0);
        EXPECT_TRUE(nonZero == 1 || nonZero == 2) << i;
        EXPECT_TRUE(seen.insert({dx, dy, dz}).second) << i;
        const int order = dz * 9 + dy * 3 + dx;  // sorted by dz, then dy, then dx
        EXPECT_GT(order, previousOrder) << i;
        previousOrder = order;
        uint16_t shared = 0;
        for (int e = 0; e < kCubeEdgeCount; ++e) {
            bool bothInNeighbour = true;
            for (int end = 0; end < 2; ++end) {
                const int8_t* c = cornerOffset[edgeCorners[e][end]];
                const int nx = c[0] - dx, ny = c[1] - dy, nz = c[2] - dz;
                bothInNeighbour &= nx >= 0 && nx <= 1 && ny >= 0 && ny <= 1 && nz >= 0 && nz <= 1;
            }
            if (bothInNeighbour) shared = static_cast<uint16_t>(shared | (1u << e));
        }
        EXPECT_EQ(neighbourMask[i], shared) << "neighbour " << i;
    }
}

TEST(CrawlTables, SpotCases) {
    const int8_t case1[] = {EdgeX00, EdgeY00, EdgeZ00};
    const int8_t case254[] = {EdgeX00, EdgeZ00, EdgeY00};
    ASSERT_EQ(triCount[1], 3);
    ASSERT_EQ(triCount[254], 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(triTable[1][j], case1[j]);
        EXPECT_EQ(triTable[254][j], case254[j]);
    }
    EXPECT_EQ(triCount[0], 0);
    EXPECT_EQ(triCount[255], 0);
}

TEST(CrawlTables, EveryCaseUsesExactlyItsCrossedEdges) {
    for (const TableUnderTest& table : kTables) {
        for (int c = 0; c < kCubeCaseCount; ++c) {
            const int n = table.Count(c);
            ASSERT_EQ(n % 3, 0) << table.name << " case " << c;
            ASSERT_LE(n, table.rowLength) << table.name << " case " << c;
            ASSERT_LE(n, kMaxIndicesPerCube) << table.name << " case " << c;
            uint16_t used = 0;
            for (int j = 0; j < n; ++j) {
                const int e = table.Edge(c, j);
                ASSERT_TRUE(e >= 0 && e < kCubeEdgeCount) << table.name << " case " << c;
                used = static_cast<uint16_t>(used | (1u << e));
            }
            for (int j = n; j < table.rowLength; ++j) {
                EXPECT_EQ(table.Edge(c, j), -1) << table.name << " case " << c;
            }
            EXPECT_EQ(used, edgeTable[c]) << table.name << " case " << c;
        }
    }
}

// The gradient, at p, of the trilinear blend of the corners' inside-ness
// (1 inside, 0 outside): it points towards the inside corners.
Point InsideGradient(int caseIndex, Point p) {
    Point g = {0, 0, 0};
    for (int k = 0; k < kCubeCornerCount; ++k) {
        if (!Inside(caseIndex, k)) continue;
        const Point c = CornerPoint(k);
        const float wx = c.x ? p.x : 1 - p.x, wy = c.y ? p.y : 1 - p.y, wz = c.z ? p.z : 1 - p.z;
        g.x += (c.x ? 1 : -1) * wy * wz;
        g.y += (c.y ? 1 : -1) * wx * wz;
        g.z += (c.z ? 1 : -1) * wx * wy;
    }
    return g;
}

TEST(CrawlTables, EveryTriangleWindsAwayFromTheInsideCorners) {
    for (const TableUnderTest& table : kTables) {
        for (int c = 0; c < kCubeCaseCount; ++c) {
            for (int j = 0; j < table.Count(c); j += 3) {
                const Point a = EdgeMiddle(table.Edge(c, j));
                const Point b = EdgeMiddle(table.Edge(c, j + 1));
                const Point m = EdgeMiddle(table.Edge(c, j + 2));
                const Point normal = Cross(Sub(b, a), Sub(m, a));
                const Point centroid = {(a.x + b.x + m.x) / 3, (a.y + b.y + m.y) / 3,
                                        (a.z + b.z + m.z) / 3};
                EXPECT_LT(Dot(normal, InsideGradient(c, centroid)), 0.0f)
                    << table.name << " case " << c << " triangle " << j / 3;
            }
        }
    }
}

// The triangles of a case form a surface inside the cube: every segment
// between two of its vertices is used by one triangle in each direction,
// except the boundary segments, which run once along a face; a face with
// all four edges crossed has its segments cut off the corners the table's
// rule names (the minority in the default table, the inside corners in the
// crack-free one).
TEST(CrawlTables, TrianglesCloseUpInsideTheCubeAndMeetTheFacesByTheFaceRule) {
    for (const TableUnderTest& table : kTables) {
        for (int c = 0; c < kCubeCaseCount; ++c) {
            std::map<std::pair<int, int>, int> directed;
            for (int j = 0; j < table.Count(c); j += 3) {
                for (int v = 0; v < 3; ++v) {
                    ++directed[{table.Edge(c, j + v), table.Edge(c, j + (v + 1) % 3)}];
                }
            }
            const bool cutsOffInside = table.cutsOffInside(c);
            for (const auto& [segment, uses] : directed) {
                EXPECT_EQ(uses, 1) << table.name << " case " << c;
                if (directed.count({segment.second, segment.first}) != 0) continue;
                int face = -1;
                for (int f = 0; f < kCubeFaceCount; ++f) {
                    if (OnFace(segment.first, f) && OnFace(segment.second, f)) face = f;
                }
                ASSERT_GE(face, 0)
                    << table.name << " case " << c << ": open segment inside the cube";
                int crossedOnFace = 0;
                for (int k = 0; k < 4; ++k) {
                    crossedOnFace += (edgeTable[c] >> faceEdges[face][k]) & 1;
                }
                if (crossedOnFace != 4) continue;
                // The two edges meet at the corner the segment cuts off.
                const int8_t* e1 = edgeCorners[segment.first];
                const int8_t* e2 = edgeCorners[segment.second];
                int corner = -1;
                for (int p = 0; p < 2; ++p) {
                    for (int q = 0; q < 2; ++q) {
                        if (e1[p] == e2[q]) corner = e1[p];
                    }
                }
                ASSERT_GE(corner, 0) << table.name << " case " << c;
                EXPECT_EQ(Inside(c, corner), cutsOffInside)
                    << table.name << " case " << c << " face " << face;
            }
        }
    }
}

// The crack-free table differs from the default one only where the default
// one cut a face around its outside corners.
TEST(CrawlTables, CrackFreeTableKeepsEveryCaseThatWasAlreadyDecidedByTheFace) {
    int replaced = 0;
    for (int c = 0; c < kCubeCaseCount; ++c) {
        bool fourCrossedFace = false;
        for (int f = 0; f < kCubeFaceCount; ++f) {
            int crossedOnFace = 0;
            for (int k = 0; k < 4; ++k) crossedOnFace += (edgeTable[c] >> faceEdges[f][k]) & 1;
            fourCrossedFace = fourCrossedFace || crossedOnFace == 4;
        }
        if (InsideCount(c) >= 5 && fourCrossedFace) {
            ++replaced;
            continue;
        }
        ASSERT_EQ(watertightTriCount[c], triCount[c]) << "case " << c;
        for (int j = 0; j < triCount[c]; ++j) {
            EXPECT_EQ(watertightTriTable[c][j], triTable[c][j]) << "case " << c;
        }
    }
    EXPECT_EQ(replaced, 44);
}

TEST(CrawlTables, ComplementCasesAreMirrored) {
    for (int c = 0; c < kCubeCaseCount; ++c) {
        if (InsideCount(c) == 4) continue;
        const int other = kCubeCaseCount - 1 - c;
        ASSERT_EQ(triCount[other], triCount[c]) << c;
        for (int j = 0; j < triCount[c]; j += 3) {
            EXPECT_EQ(triTable[other][j], triTable[c][j]) << c;
            EXPECT_EQ(triTable[other][j + 1], triTable[c][j + 2]) << c;
            EXPECT_EQ(triTable[other][j + 2], triTable[c][j + 1]) << c;
        }
    }
}

}  // namespace
