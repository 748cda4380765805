/*
 * Builds, at compile time, the lookup tables that turn a cube's inside corners into crossed edges,
 * triangles and neighbours to visit. A case number has bit k set when corner k is inside. The
 * edge's corner pairs yield the crossed-edge masks, and those masks yield both the neighbour sets
 * and the crossed-edge counts. The triangles come from a handwritten list of cases with up to four
 * inside corners, completed by complementing it. The definitions at the end publish the results
 * under external names, and all tables depend on one shared corner, edge and neighbour numbering,
 * so a change to it must reach each of them.
 */
#include "surface/crawl/crawl_tables.h"

namespace {

// One listed case: its number, its triangle count and the triangles' edges.
struct ListedCase {
    // Bit k stands for corner k, so 12 (binary 1100) means that corners 2 and 3 are inside.
    uint8_t caseIndex;
    // Says how many rows of edges are meant. The unused rows are zero-filled and 0 is a real edge
    // number, so the rows alone cannot show where the list ends.
    uint8_t triangles;
    // Each entry is an edge number from 0 to 11, and the order of the three gives the triangle its
    // winding. Four rows are enough because no listed case needs more.
    int8_t edges[4][3];
};

// The triangulation of every case with four or fewer inside corners (163
// cases). Each case's triangles use exactly its crossed edges and fan the
// polygons those edges cut out of the cube's faces (n - 2 triangles for a
// polygon of n vertices). On a face with all four edges crossed the
// segments cut off the inside corners, so diagonal inside corners on a face
// are never joined. The winding follows the outward rule stated with
// triTable. The cases with five or more inside corners are not listed: they
// are the complements of the cases with three or fewer and are derived
// below.
constexpr ListedCase kListedCases[] = {
    {0, 0, {}},
    {1, 1, {{8, 3, 0}}},
    {2, 1, {{0, 1, 9}}},
    {3, 2, {{8, 3, 9}, {1, 9, 3}}},
    {4, 1, {{3, 10, 2}}},
    {5, 2, {{8, 10, 0}, {2, 0, 10}}},
    {6, 2, {{0, 1, 9}, {3, 10, 2}}},
    {7, 3, {{8, 10, 9}, {1, 9, 10}, {10, 2, 1}}},
    {8, 1, {{11, 1, 2}}},
    {9, 2, {{8, 3, 0}, {11, 1, 2}}},
    {10, 2, {{0, 2, 9}, {11, 9, 2}}},
    {11, 3, {{8, 3, 9}, {11, 9, 3}, {3, 2, 11}}},
    {12, 2, {{3, 10, 1}, {11, 1, 10}}},
    {13, 3, {{8, 10, 0}, {1, 0, 10}, {10, 11, 1}}},
    {14, 3, {{0, 3, 9}, {11, 9, 3}, {3, 10, 11}}},
    {15, 2, {{8, 10, 11}, {11, 9, 8}}},
    {16, 1, {{7, 8, 4}}},
    {17, 2, {{4, 7, 0}, {3, 0, 7}}},
    {18, 2, {{0, 1, 9}, {7, 8, 4}}},
    {19, 3, {{4, 7, 9}, {1, 9, 7}, {7, 3, 1}}},
    {20, 2, {{3, 10, 2}, {7, 8, 4}}},
    {21, 3, {{4, 7, 0}, {2, 0, 7}, {7, 10, 2}}},
    {22, 3, {{0, 1, 9}, {3, 10, 2}, {7, 8, 4}}},
    {23, 4, {{4, 7, 9}, {1, 9, 7}, {7, 10, 1}, {2, 1, 10}}},
    {24, 2, {{11, 1, 2}, {7, 8, 4}}},
    {25, 3, {{4, 7, 0}, {3, 0, 7}, {11, 1, 2}}},
    {26, 3, {{0, 2, 9}, {11, 9, 2}, {7, 8, 4}}},
    {27, 4, {{4, 7, 9}, {11, 9, 7}, {7, 3, 11}, {2, 11, 3}}},
    {28, 3, {{3, 10, 1}, {11, 1, 10}, {7, 8, 4}}},
    {29, 4, {{4, 7, 0}, {1, 0, 7}, {7, 10, 1}, {11, 1, 10}}},
    {30, 4, {{0, 3, 9}, {11, 9, 3}, {3, 10, 11}, {7, 8, 4}}},
    {32, 1, {{9, 5, 4}}},
    {33, 2, {{8, 3, 0}, {9, 5, 4}}},
    {34, 2, {{0, 1, 4}, {5, 4, 1}}},
    {35, 3, {{8, 3, 4}, {5, 4, 3}, {3, 1, 5}}},
    {36, 2, {{3, 10, 2}, {9, 5, 4}}},
    {37, 3, {{8, 10, 0}, {2, 0, 10}, {9, 5, 4}}},
    {38, 3, {{0, 1, 4}, {5, 4, 1}, {3, 10, 2}}},
    {39, 4, {{8, 10, 4}, {5, 4, 10}, {10, 2, 5}, {1, 5, 2}}},
    {40, 2, {{11, 1, 2}, {9, 5, 4}}},
    {41, 3, {{8, 3, 0}, {11, 1, 2}, {9, 5, 4}}},
    {42, 3, {{0, 2, 4}, {5, 4, 2}, {2, 11, 5}}},
    {43, 4, {{8, 3, 4}, {5, 4, 3}, {3, 2, 5}, {11, 5, 2}}},
    {44, 3, {{3, 10, 1}, {11, 1, 10}, {9, 5, 4}}},
    {45, 4, {{8, 10, 0}, {1, 0, 10}, {10, 11, 1}, {9, 5, 4}}},
    {46, 4, {{0, 3, 4}, {5, 4, 3}, {3, 10, 5}, {11, 5, 10}}},
    {48, 2, {{7, 8, 5}, {9, 5, 8}}},
    {49, 3, {{9, 5, 0}, {3, 0, 5}, {5, 7, 3}}},
    {50, 3, {{0, 1, 8}, {7, 8, 1}, {1, 5, 7}}},
    {51, 2, {{3, 1, 5}, {5, 7, 3}}},
    {52, 3, {{3, 10, 2}, {7, 8, 5}, {9, 5, 8}}},
    {53, 4, {{9, 5, 0}, {2, 0, 5}, {5, 7, 2}, {10, 2, 7}}},
    {54, 4, {{0, 1, 8}, {7, 8, 1}, {1, 5, 7}, {3, 10, 2}}},
    {56, 3, {{11, 1, 2}, {7, 8, 5}, {9, 5, 8}}},
    {57, 4, {{9, 5, 0}, {3, 0, 5}, {5, 7, 3}, {11, 1, 2}}},
    {58, 4, {{0, 2, 8}, {7, 8, 2}, {2, 11, 7}, {5, 7, 11}}},
    {60, 4, {{3, 10, 1}, {11, 1, 10}, {7, 8, 5}, {9, 5, 8}}},
    {64, 1, {{10, 7, 6}}},
    {65, 2, {{8, 3, 0}, {10, 7, 6}}},
    {66, 2, {{0, 1, 9}, {10, 7, 6}}},
    {67, 3, {{8, 3, 9}, {1, 9, 3}, {10, 7, 6}}},
    {68, 2, {{3, 7, 2}, {6, 2, 7}}},
    {69, 3, {{8, 7, 0}, {2, 0, 7}, {7, 6, 2}}},
    {70, 3, {{0, 1, 9}, {3, 7, 2}, {6, 2, 7}}},
    {71, 4, {{8, 7, 9}, {1, 9, 7}, {7, 6, 1}, {2, 1, 6}}},
    {72, 2, {{11, 1, 2}, {10, 7, 6}}},
    {73, 3, {{8, 3, 0}, {11, 1, 2}, {10, 7, 6}}},
    {74, 3, {{0, 2, 9}, {11, 9, 2}, {10, 7, 6}}},
    {75, 4, {{8, 3, 9}, {11, 9, 3}, {3, 2, 11}, {10, 7, 6}}},
    {76, 3, {{3, 7, 1}, {11, 1, 7}, {7, 6, 11}}},
    {77, 4, {{8, 7, 0}, {1, 0, 7}, {7, 6, 1}, {11, 1, 6}}},
    {78, 4, {{0, 3, 9}, {11, 9, 3}, {3, 7, 11}, {6, 11, 7}}},
    {80, 2, {{6, 10, 4}, {8, 4, 10}}},
    {81, 3, {{4, 6, 0}, {3, 0, 6}, {6, 10, 3}}},
    {82, 3, {{0, 1, 9}, {6, 10, 4}, {8, 4, 10}}},
    {83, 4, {{4, 6, 9}, {1, 9, 6}, {6, 10, 1}, {3, 1, 10}}},
    {84, 3, {{3, 8, 2}, {6, 2, 8}, {8, 4, 6}}},
    {85, 2, {{2, 0, 4}, {4, 6, 2}}},
    {86, 4, {{0, 1, 9}, {3, 8, 2}, {6, 2, 8}, {8, 4, 6}}},
    {88, 3, {{11, 1, 2}, {6, 10, 4}, {8, 4, 10}}},
    {89, 4, {{4, 6, 0}, {3, 0, 6}, {6, 10, 3}, {11, 1, 2}}},
    {90, 4, {{0, 2, 9}, {11, 9, 2}, {6, 10, 4}, {8, 4, 10}}},
    {92, 4, {{3, 8, 1}, {11, 1, 8}, {8, 4, 11}, {6, 11, 4}}},
    {96, 2, {{9, 5, 4}, {10, 7, 6}}},
    {97, 3, {{8, 3, 0}, {9, 5, 4}, {10, 7, 6}}},
    {98, 3, {{0, 1, 4}, {5, 4, 1}, {10, 7, 6}}},
    {99, 4, {{8, 3, 4}, {5, 4, 3}, {3, 1, 5}, {10, 7, 6}}},
    {100, 3, {{3, 7, 2}, {6, 2, 7}, {9, 5, 4}}},
    {101, 4, {{8, 7, 0}, {2, 0, 7}, {7, 6, 2}, {9, 5, 4}}},
    {102, 4, {{0, 1, 4}, {5, 4, 1}, {3, 7, 2}, {6, 2, 7}}},
    {104, 3, {{11, 1, 2}, {9, 5, 4}, {10, 7, 6}}},
    {105, 4, {{8, 3, 0}, {11, 1, 2}, {9, 5, 4}, {10, 7, 6}}},
    {106, 4, {{0, 2, 4}, {5, 4, 2}, {2, 11, 5}, {10, 7, 6}}},
    {108, 4, {{3, 7, 1}, {11, 1, 7}, {7, 6, 11}, {9, 5, 4}}},
    {112, 3, {{6, 10, 5}, {9, 5, 10}, {10, 8, 9}}},
    {113, 4, {{9, 5, 0}, {3, 0, 5}, {5, 6, 3}, {10, 3, 6}}},
    {114, 4, {{0, 1, 8}, {10, 8, 1}, {1, 5, 10}, {6, 10, 5}}},
    {116, 4, {{3, 8, 2}, {6, 2, 8}, {8, 9, 6}, {5, 6, 9}}},
    {120, 4, {{11, 1, 2}, {6, 10, 5}, {9, 5, 10}, {10, 8, 9}}},
    {128, 1, {{5, 11, 6}}},
    {129, 2, {{8, 3, 0}, {5, 11, 6}}},
    {130, 2, {{0, 1, 9}, {5, 11, 6}}},
    {131, 3, {{8, 3, 9}, {1, 9, 3}, {5, 11, 6}}},
    {132, 2, {{3, 10, 2}, {5, 11, 6}}},
    {133, 3, {{8, 10, 0}, {2, 0, 10}, {5, 11, 6}}},
    {134, 3, {{0, 1, 9}, {3, 10, 2}, {5, 11, 6}}},
    {135, 4, {{8, 10, 9}, {1, 9, 10}, {10, 2, 1}, {5, 11, 6}}},
    {136, 2, {{6, 5, 2}, {1, 2, 5}}},
    {137, 3, {{8, 3, 0}, {6, 5, 2}, {1, 2, 5}}},
    {138, 3, {{0, 2, 9}, {5, 9, 2}, {2, 6, 5}}},
    {139, 4, {{8, 3, 9}, {5, 9, 3}, {3, 2, 5}, {6, 5, 2}}},
    {140, 3, {{3, 10, 1}, {5, 1, 10}, {10, 6, 5}}},
    {141, 4, {{8, 10, 0}, {1, 0, 10}, {10, 6, 1}, {5, 1, 6}}},
    {142, 4, {{0, 3, 9}, {5, 9, 3}, {3, 10, 5}, {6, 5, 10}}},
    {144, 2, {{7, 8, 4}, {5, 11, 6}}},
    {145, 3, {{4, 7, 0}, {3, 0, 7}, {5, 11, 6}}},
    {146, 3, {{0, 1, 9}, {7, 8, 4}, {5, 11, 6}}},
    {147, 4, {{4, 7, 9}, {1, 9, 7}, {7, 3, 1}, {5, 11, 6}}},
    {148, 3, {{3, 10, 2}, {7, 8, 4}, {5, 11, 6}}},
    {149, 4, {{4, 7, 0}, {2, 0, 7}, {7, 10, 2}, {5, 11, 6}}},
    {150, 4, {{0, 1, 9}, {3, 10, 2}, {7, 8, 4}, {5, 11, 6}}},
    {152, 3, {{6, 5, 2}, {1, 2, 5}, {7, 8, 4}}},
    {153, 4, {{4, 7, 0}, {3, 0, 7}, {6, 5, 2}, {1, 2, 5}}},
    {154, 4, {{0, 2, 9}, {5, 9, 2}, {2, 6, 5}, {7, 8, 4}}},
    {156, 4, {{3, 10, 1}, {5, 1, 10}, {10, 6, 5}, {7, 8, 4}}},
    {160, 2, {{9, 11, 4}, {6, 4, 11}}},
    {161, 3, {{8, 3, 0}, {9, 11, 4}, {6, 4, 11}}},
    {162, 3, {{0, 1, 4}, {6, 4, 1}, {1, 11, 6}}},
    {163, 4, {{8, 3, 4}, {6, 4, 3}, {3, 1, 6}, {11, 6, 1}}},
    {164, 3, {{3, 10, 2}, {9, 11, 4}, {6, 4, 11}}},
    {165, 4, {{8, 10, 0}, {2, 0, 10}, {9, 11, 4}, {6, 4, 11}}},
    {166, 4, {{0, 1, 4}, {6, 4, 1}, {1, 11, 6}, {3, 10, 2}}},
    {168, 3, {{6, 4, 2}, {1, 2, 4}, {4, 9, 1}}},
    {169, 4, {{8, 3, 0}, {6, 4, 2}, {1, 2, 4}, {4, 9, 1}}},
    {170, 2, {{0, 2, 6}, {6, 4, 0}}},
    {172, 4, {{3, 10, 1}, {9, 1, 10}, {10, 6, 9}, {4, 9, 6}}},
    {176, 3, {{7, 8, 6}, {11, 6, 8}, {8, 9, 11}}},
    {177, 4, {{9, 11, 0}, {3, 0, 11}, {11, 6, 3}, {7, 3, 6}}},
    {178, 4, {{0, 1, 8}, {7, 8, 1}, {1, 11, 7}, {6, 7, 11}}},
    {180, 4, {{3, 10, 2}, {7, 8, 6}, {11, 6, 8}, {8, 9, 11}}},
    {184, 4, {{6, 7, 2}, {1, 2, 7}, {7, 8, 1}, {9, 1, 8}}},
    {192, 2, {{10, 7, 11}, {5, 11, 7}}},
    {193, 3, {{8, 3, 0}, {10, 7, 11}, {5, 11, 7}}},
    {194, 3, {{0, 1, 9}, {10, 7, 11}, {5, 11, 7}}},
    {195, 4, {{8, 3, 9}, {1, 9, 3}, {10, 7, 11}, {5, 11, 7}}},
    {196, 3, {{3, 7, 2}, {11, 2, 7}, {7, 5, 11}}},
    {197, 4, {{8, 7, 0}, {2, 0, 7}, {7, 5, 2}, {11, 2, 5}}},
    {198, 4, {{0, 1, 9}, {3, 7, 2}, {11, 2, 7}, {7, 5, 11}}},
    {200, 3, {{10, 7, 2}, {1, 2, 7}, {7, 5, 1}}},
    {201, 4, {{8, 3, 0}, {10, 7, 2}, {1, 2, 7}, {7, 5, 1}}},
    {202, 4, {{0, 2, 9}, {5, 9, 2}, {2, 10, 5}, {7, 5, 10}}},
    {204, 2, {{3, 7, 5}, {5, 1, 3}}},
    {208, 3, {{5, 11, 4}, {8, 4, 11}, {11, 10, 8}}},
    {209, 4, {{4, 5, 0}, {3, 0, 5}, {5, 11, 3}, {10, 3, 11}}},
    {210, 4, {{0, 1, 9}, {5, 11, 4}, {8, 4, 11}, {11, 10, 8}}},
    {212, 4, {{3, 8, 2}, {11, 2, 8}, {8, 4, 11}, {5, 11, 4}}},
    {216, 4, {{10, 8, 2}, {1, 2, 8}, {8, 4, 1}, {5, 1, 4}}},
    {224, 3, {{9, 11, 4}, {7, 4, 11}, {11, 10, 7}}},
    {225, 4, {{8, 3, 0}, {9, 11, 4}, {7, 4, 11}, {11, 10, 7}}},
    {226, 4, {{0, 1, 4}, {7, 4, 1}, {1, 11, 7}, {10, 7, 11}}},
    {228, 4, {{3, 7, 2}, {11, 2, 7}, {7, 4, 11}, {9, 11, 4}}},
    {232, 4, {{10, 7, 2}, {1, 2, 7}, {7, 4, 1}, {9, 1, 4}}},
    {240, 2, {{8, 9, 11}, {11, 10, 8}}},
};

// The array sits in a struct because a function cannot return a plain array, and the table has to
// come out of a constexpr function.
struct EdgeTableData {
    // Bit e is set when edge e is crossed; the twelve edges use the low twelve bits.
    uint16_t crossed[kCubeCaseCount];
};

// Wrapped in a struct for the same reason as EdgeTableData, and it keeps the triangles and their
// lengths together so that one pass fills both.
struct TriangleTableData {
    // Three edge numbers per triangle, packed from the front, with -1 in the entries after the
    // last triangle.
    int8_t edges[kCubeCaseCount][kMaxCaseTriangleEdges];
    // Counts entries of the row, not triangles: a case with two triangles has 6 here.
    uint8_t count[kCubeCaseCount];
};

// Each pair names the end with the lower coordinate first, so the second corner is one step
// further along the edge's axis. Edges 0 to 3 lie in the plane x = 0, edges 4 to 7 repeat them at
// x = 1, and edges 8 to 11 run along x between the two.
constexpr int8_t kEdgeCorners[kCubeEdgeCount][2] = {
    {Corner000, Corner001}, {Corner001, Corner011}, {Corner010, Corner011}, {Corner000, Corner010},
    {Corner100, Corner101}, {Corner101, Corner111}, {Corner110, Corner111}, {Corner100, Corner110},
    {Corner000, Corner100}, {Corner001, Corner101}, {Corner010, Corner110}, {Corner011, Corner111},
};

// Tests the two ends of every edge in every case; an edge is crossed when exactly one of its ends
// is inside.
constexpr EdgeTableData BuildEdgeTable() {
    EdgeTableData table{};
    for (int c = 0; c < kCubeCaseCount; ++c) {
        uint16_t mask = 0;
        for (int e = 0; e < kCubeEdgeCount; ++e) {
            const bool lowInside = (c >> kEdgeCorners[e][0]) & 1;
            const bool highInside = (c >> kEdgeCorners[e][1]) & 1;
            // Case 3 has corners 0 and 1 inside. Edge 0 joins those two and stays clear, while
            // edges 1, 3, 8 and 9 each have one end inside, which gives 0x30A. The cast is needed
            // because the OR is computed in a wider integer type.
            if (lowInside != highInside) mask = static_cast<uint16_t>(mask | (1u << e));
        }
        table.crossed[c] = mask;
    }
    return table;
}

// Adds up the case's corner bits: 248 is binary 11111000 and gives 5, the smallest count that the
// triangle table derives instead of listing.
constexpr int InsideCorners(int c) {
    int n = 0;
    for (int k = 0; k < kCubeCornerCount; ++k) n += (c >> k) & 1;
    return n;
}

// Copies the listed cases in, then fills each case with five or more inside
// corners from its complement (255 - c), which has the same crossed edges:
// the same triangles with the second and third edge exchanged, so that each
// faces the other way.
constexpr TriangleTableData BuildTriangleTable() {
    TriangleTableData table{};
    for (int c = 0; c < kCubeCaseCount; ++c) {
        table.count[c] = 0;
        // The zeros left by the initialiser would read as edge 0, so every entry is set to -1
        // before any triangle is written.
        for (int j = 0; j < kMaxCaseTriangleEdges; ++j) table.edges[c][j] = -1;
    }
    for (const ListedCase& listed : kListedCases) {
        const int c = listed.caseIndex;
        // Stops at the case's own triangle count; copying the unused rows as well would replace
        // the -1 entries with edge 0.
        for (int t = 0; t < listed.triangles; ++t) {
            for (int v = 0; v < 3; ++v) table.edges[c][3 * t + v] = listed.edges[t][v];
        }
        table.count[c] = static_cast<uint8_t>(3 * listed.triangles);
    }
    for (int c = 0; c < kCubeCaseCount; ++c) {
        // Cases with up to four inside corners are already in place. The rest have a complement
        // with at most three, which is always a listed case, so the order in which this loop
        // visits them does not matter.
        if (InsideCorners(c) <= 4) continue;
        // Subtracting from the highest case number flips all eight corner bits: case 254 takes its
        // triangles from case 1.
        const int source = kCubeCaseCount - 1 - c;
        table.count[c] = table.count[source];
        for (int j = 0; j < table.count[source]; j += 3) {
            // Keeping the first edge and swapping the other two reverses the winding without
            // changing the triangle. Case 1 has 8, 3, 0, so case 254 gets 8, 0, 3.
            table.edges[c][j] = table.edges[source][j];
            table.edges[c][j + 1] = table.edges[source][j + 2];
            table.edges[c][j + 2] = table.edges[source][j + 1];
        }
    }
    return table;
}

// Has to be defined before the neighbour and crossed-edge tables are built, because their builders
// read it during compilation.
constexpr EdgeTableData kEdgeTable = BuildEdgeTable();

// The face neighbours share four edges, the edge neighbours one; each mask
// is the set of this cube's edges that lie on the shared face or are the
// shared edge (neighbours in the order of neighbourOffset).
constexpr uint16_t kNeighbourMask[kCubeNeighbourCount] = {
    0x100, 0x008, 0x588, 0x080, 0x400, 0x001, 0x311, 0x010, 0x00F,
    0x0F0, 0x004, 0xC44, 0x040, 0x200, 0x002, 0xA22, 0x020, 0x800,
};

// A neighbour's bit is set when at least one edge it shares with this cube is crossed, since the
// surface then continues into that neighbour. Case 1 crosses edges 0, 3 and 8 (0x109), which meets
// the masks of neighbours 0, 1, 2, 5, 6 and 8 and gives 0x167.
constexpr CaseNeighbourTable BuildCaseNeighbours() {
    CaseNeighbourTable table{};
    for (int c = 0; c < kCubeCaseCount; ++c) {
        for (int i = 0; i < kCubeNeighbourCount; ++i) {
            // The OR relies on the table starting at zero. Bit i must keep the order of
            // neighbourOffset, because the crawl's pending set numbers neighbours the same way.
            if ((kNeighbourMask[i] & kEdgeTable.crossed[c]) != 0) table.of[c] |= uint32_t{1} << i;
        }
    }
    return table;
}

constexpr CaseCrossedCountTable BuildCrossedEdgeCount() {
    CaseCrossedCountTable table{};
    for (int c = 0; c < kCubeCaseCount; ++c) {
        // Each step clears the lowest set bit, so the loop runs once per crossed edge: 0x109,
        // 0x108, 0x100, then 0 makes three. A case without crossed edges, such as 0 or 255, stays
        // at zero.
        for (unsigned e = kEdgeTable.crossed[c]; e != 0; e &= e - 1) table.of[c] += 1;
    }
    return table;
}

// Evaluated by the compiler, so a listed entry that made the builder write outside its row would
// stop the build.
constexpr TriangleTableData kTriangleTable = BuildTriangleTable();

// Three masks worked out by hand pin the numbering: corner 0 alone crosses edges 0, 3 and 8, and
// corner 1 alone crosses edges 0, 1 and 9. Renumbering corners or edges in one place only is
// likely to fail here.
static_assert(kEdgeTable.crossed[1] == 0x109 && kEdgeTable.crossed[2] == 0x203 &&
                  kEdgeTable.crossed[3] == 0x30A,
              "edge table disagrees with the corner and edge numbering");
// There are 1 + 8 + 28 + 56 + 70 = 163 ways to have zero to four of the eight corners inside.
static_assert(sizeof(kListedCases) / sizeof(kListedCases[0]) == 163,
              "every case with four or fewer inside corners is listed once");

}  // namespace

// The offsets are the bits of the corner number, x being bit 2, y bit 1 and z bit 0: corner 5 is
// binary 101, hence {1, 0, 1}.
const int8_t cornerOffset[kCubeCornerCount][3] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1},
};

// A reference publishes the same array that the builders used, without a second copy that could
// drift from it. The array's dimensions are part of the type.
const int8_t (&edgeCorners)[kCubeEdgeCount][2] = kEdgeCorners;

// Follows from the corner pairs: the bit in which an edge's two corners differ is its axis. Edge 5
// joins corners 5 and 7, which differ in bit 1, so it runs along y.
const int8_t edgeAxis[kCubeEdgeCount] = {
    AxisZ, AxisY, AxisZ, AxisY, AxisZ, AxisY, AxisZ, AxisY, AxisX, AxisX, AxisX, AxisX,
};

// Each face's edges: the edges whose two corners both lie on the face.
const int8_t faceEdges[kCubeFaceCount][4] = {
    {EdgeZ00, EdgeY01, EdgeZ01, EdgeY00},  // x = 0: corners 0, 1, 2, 3
    {EdgeZ10, EdgeY11, EdgeZ11, EdgeY10},  // x = 1: corners 4, 5, 6, 7
    {EdgeZ00, EdgeZ10, EdgeX00, EdgeX01},  // y = 0: corners 0, 1, 4, 5
    {EdgeZ01, EdgeZ11, EdgeX10, EdgeX11},  // y = 1: corners 2, 3, 6, 7
    {EdgeY00, EdgeY10, EdgeX00, EdgeX10},  // z = 0: corners 0, 2, 4, 6
    {EdgeY01, EdgeY11, EdgeX01, EdgeX11},  // z = 1: corners 1, 3, 5, 7
};

// Indexed by case number; yields the crossed-edge mask.
const uint16_t (&edgeTable)[kCubeCaseCount] = kEdgeTable.crossed;
// Rows hold edge numbers, not vertex indices; the vertex on each named edge has to be looked up or
// made separately.
const int8_t (&triTable)[kCubeCaseCount][kMaxCaseTriangleEdges] = kTriangleTable.edges;
// Gives the used length of the matching triTable row, so a reader can loop to it instead of
// searching for -1.
const uint8_t (&triCount)[kCubeCaseCount] = kTriangleTable.count;

// Lists the 6 face and 12 edge neighbours, with x varying fastest and z slowest. The 8 neighbours
// that touch only at a corner are left out because they share no edge. Entries i and 17 - i are
// opposite: 2 is {0, 0, -1} and 15 is {0, 0, 1}. Reordering changes the visiting order and
// requires the same reordering of kNeighbourMask.
const int8_t neighbourOffset[kCubeNeighbourCount][3] = {
    {0, -1, -1}, {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {-1, -1, 0},
    {0, -1, 0},  {1, -1, 0},  {-1, 0, 0}, {1, 0, 0},  {-1, 1, 0}, {0, 1, 0},
    {1, 1, 0},   {0, -1, 1},  {-1, 0, 1}, {0, 0, 1},  {1, 0, 1},  {0, 1, 1},
};

// Parallel to neighbourOffset. Entry 0 lies at y - 1 and z - 1 and shares just edge 8, hence
// 0x100.
const uint16_t (&neighbourMask)[kCubeNeighbourCount] = kNeighbourMask;
// An object rather than a reference, so that the crawl's inner loop reads
// it at a fixed address.
const CaseNeighbourTable caseNeighbours = BuildCaseNeighbours();
// Equals the number of set bits in the case's edgeTable entry, which is also the number of
// distinct edges its triangles use: 4 for case 3, whose two triangles have 6 entries.
const CaseCrossedCountTable crossedEdgeCount = BuildCrossedEdgeCount();
