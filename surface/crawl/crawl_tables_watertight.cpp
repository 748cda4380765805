// The crack-free triangle table: the default table with the cases that
// decide a shared face differently replaced.

#include "surface/crawl/crawl_tables_watertight.h"

#include "surface/crawl/surf_vertex.h"

namespace {

// One replaced case: its number, its triangle count and the triangles' edges.
struct ReplacedCase {
    uint8_t caseIndex;
    uint8_t triangles;
    int8_t edges[kMaxWatertightCaseEdges / 3][3];
};

// Every case with five or more inside corners and a face with all four edges
// crossed (44 cases). The default table cuts such a face around its outside
// corners in these cases; here, as in the cases with four or fewer inside
// corners, its segments cut off the inside corners. The triangles were
// traced by tools/make_watertight_table.py: the segments on the six faces,
// joined into closed polygons wound so that the normal points away from the
// inside corners, each fanned into n - 2 triangles from the first vertex
// whose fan keeps that winding at every triangle. The same tracer, run on
// the cases with four or fewer inside corners, gives exactly the default
// table's polygons.
constexpr ReplacedCase kReplacedCases[] = {
    {61, 5, {{0, 9, 5}, {0, 5, 7}, {0, 7, 10}, {0, 10, 11}, {0, 11, 1}}},
    {62, 5, {{0, 3, 10}, {0, 10, 11}, {0, 11, 5}, {0, 5, 7}, {0, 7, 8}}},
    {91, 5, {{2, 11, 9}, {2, 9, 4}, {2, 4, 6}, {2, 6, 10}, {2, 10, 3}}},
    {94, 5, {{0, 3, 8}, {0, 8, 4}, {0, 4, 6}, {0, 6, 11}, {0, 11, 9}}},
    {103, 5, {{1, 5, 4}, {1, 4, 8}, {1, 8, 7}, {1, 7, 6}, {1, 6, 2}}},
    {107, 5, {{2, 11, 5}, {2, 5, 4}, {2, 4, 8}, {2, 8, 3}, {6, 10, 7}}},
    {109, 5, {{0, 8, 7}, {0, 7, 6}, {0, 6, 11}, {0, 11, 1}, {4, 9, 5}}},
    {110, 5, {{0, 3, 7}, {0, 7, 6}, {0, 6, 11}, {0, 11, 5}, {0, 5, 4}}},
    {111, 4, {{4, 8, 7}, {4, 7, 6}, {4, 6, 11}, {4, 11, 5}}},
    {118, 5, {{0, 1, 5}, {0, 5, 6}, {0, 6, 2}, {0, 2, 3}, {0, 3, 8}}},
    {121, 5, {{0, 9, 5}, {0, 5, 6}, {0, 6, 10}, {0, 10, 3}, {1, 2, 11}}},
    {122, 5, {{0, 2, 11}, {0, 11, 5}, {0, 5, 6}, {0, 6, 10}, {0, 10, 8}}},
    {123, 4, {{2, 11, 5}, {2, 5, 6}, {2, 6, 10}, {2, 10, 3}}},
    {124, 5, {{1, 3, 8}, {1, 8, 9}, {1, 9, 5}, {1, 5, 6}, {1, 6, 11}}},
    {125, 4, {{0, 9, 5}, {0, 5, 6}, {0, 6, 11}, {0, 11, 1}}},
    {151, 5, {{1, 9, 4}, {1, 4, 7}, {1, 7, 10}, {1, 10, 2}, {5, 11, 6}}},
    {155, 5, {{2, 6, 5}, {2, 5, 9}, {2, 9, 4}, {2, 4, 7}, {2, 7, 3}}},
    {157, 5, {{0, 4, 7}, {0, 7, 10}, {0, 10, 6}, {0, 6, 5}, {0, 5, 1}}},
    {158, 5, {{0, 3, 10}, {0, 10, 6}, {0, 6, 5}, {0, 5, 9}, {4, 7, 8}}},
    {159, 4, {{4, 7, 10}, {4, 10, 6}, {4, 6, 5}, {4, 5, 9}}},
    {167, 5, {{1, 11, 6}, {1, 6, 4}, {1, 4, 8}, {1, 8, 10}, {1, 10, 2}}},
    {173, 5, {{0, 8, 10}, {0, 10, 6}, {0, 6, 4}, {0, 4, 9}, {0, 9, 1}}},
    {181, 5, {{0, 9, 11}, {0, 11, 6}, {0, 6, 7}, {0, 7, 10}, {0, 10, 2}}},
    {182, 5, {{0, 1, 11}, {0, 11, 6}, {0, 6, 7}, {0, 7, 8}, {2, 3, 10}}},
    {183, 4, {{1, 11, 6}, {1, 6, 7}, {1, 7, 10}, {1, 10, 2}}},
    {185, 5, {{0, 9, 1}, {0, 1, 2}, {0, 2, 6}, {0, 6, 7}, {0, 7, 3}}},
    {188, 5, {{1, 3, 10}, {1, 10, 6}, {1, 6, 7}, {1, 7, 8}, {1, 8, 9}}},
    {190, 4, {{0, 3, 10}, {0, 10, 6}, {0, 6, 7}, {0, 7, 8}}},
    {199, 5, {{1, 9, 8}, {1, 8, 7}, {1, 7, 5}, {1, 5, 11}, {1, 11, 2}}},
    {203, 5, {{2, 10, 7}, {2, 7, 5}, {2, 5, 9}, {2, 9, 8}, {2, 8, 3}}},
    {211, 5, {{1, 9, 4}, {1, 4, 5}, {1, 5, 11}, {1, 11, 10}, {1, 10, 3}}},
    {214, 5, {{0, 1, 9}, {2, 3, 8}, {2, 8, 4}, {2, 4, 5}, {2, 5, 11}}},
    {215, 4, {{1, 9, 4}, {1, 4, 5}, {1, 5, 11}, {1, 11, 2}}},
    {217, 5, {{0, 4, 5}, {0, 5, 1}, {0, 1, 2}, {0, 2, 10}, {0, 10, 3}}},
    {218, 5, {{0, 2, 10}, {0, 10, 8}, {0, 8, 4}, {0, 4, 5}, {0, 5, 9}}},
    {222, 4, {{0, 3, 8}, {0, 8, 4}, {0, 4, 5}, {0, 5, 9}}},
    {227, 5, {{1, 11, 10}, {1, 10, 7}, {1, 7, 4}, {1, 4, 8}, {1, 8, 3}}},
    {229, 5, {{0, 8, 7}, {0, 7, 4}, {0, 4, 9}, {0, 9, 11}, {0, 11, 2}}},
    {230, 5, {{0, 1, 11}, {0, 11, 2}, {0, 2, 3}, {0, 3, 7}, {0, 7, 4}}},
    {233, 5, {{0, 8, 3}, {1, 2, 10}, {1, 10, 7}, {1, 7, 4}, {1, 4, 9}}},
    {235, 4, {{2, 10, 7}, {2, 7, 4}, {2, 4, 8}, {2, 8, 3}}},
    {237, 4, {{0, 8, 7}, {0, 7, 4}, {0, 4, 9}, {0, 9, 1}}},
    {246, 4, {{0, 1, 11}, {0, 11, 2}, {0, 2, 3}, {0, 3, 8}}},
    {249, 4, {{0, 9, 1}, {0, 1, 2}, {0, 2, 10}, {0, 10, 3}}},
};

struct WatertightTableData {
    int8_t edges[kCubeCaseCount][kMaxWatertightCaseEdges];
    uint8_t count[kCubeCaseCount];
};

// The default table's triangles (read from it, which is complete before any
// dynamic initialisation runs, since it is a constant), then the replaced
// cases over them.
WatertightTableData BuildWatertightTable() {
    WatertightTableData table{};
    for (int c = 0; c < kCubeCaseCount; ++c) {
        for (int j = 0; j < kMaxWatertightCaseEdges; ++j) table.edges[c][j] = -1;
        for (int j = 0; j < triCount[c] && j < kMaxCaseTriangleEdges; ++j) {
            table.edges[c][j] = triTable[c][j];
        }
        table.count[c] = triCount[c];
    }
    for (const ReplacedCase& replaced : kReplacedCases) {
        const int c = replaced.caseIndex;
        for (int t = 0; t < replaced.triangles; ++t) {
            for (int v = 0; v < 3; ++v) table.edges[c][3 * t + v] = replaced.edges[t][v];
        }
        table.count[c] = static_cast<uint8_t>(3 * replaced.triangles);
    }
    return table;
}

static_assert(sizeof(kReplacedCases) / sizeof(kReplacedCases[0]) == 44,
              "every case that decided a shared face by its corner count is replaced once");
static_assert(kMaxWatertightCaseEdges <= kMaxIndicesPerCube,
              "the index list has room for the largest case after its limit");

const WatertightTableData kWatertightTable = BuildWatertightTable();

}  // namespace

const int8_t (&watertightTriTable)[kCubeCaseCount][kMaxWatertightCaseEdges] =
    kWatertightTable.edges;
const uint8_t (&watertightTriCount)[kCubeCaseCount] = kWatertightTable.count;
