#pragma once
// The crack-free triangle table of the surface crawl and the setting that
// chooses it. The default table (surface/crawl/crawl_tables.h) decides a face with
// all four edges crossed by how many corners of the whole cube are inside,
// so the two cubes that share such a face can cut it differently and leave
// a hole. The crack-free table decides every such face by the face alone: its
// segments always cut off the face's two inside corners. Both cubes then put
// the same segments on their shared face, and every closed component of the
// mesh is a closed, consistently wound surface.

#include <cstdint>

#include "surface/crawl/crawl_tables.h"
#include "surface/objects/surface_settings.h"

// Edge entries one case of the crack-free table can have: five triangles.
// Deciding every face the same way gives some cases with five or more
// inside corners a polygon of up to seven vertices.
constexpr int kMaxWatertightCaseEdges = 15;

// The setting that chooses the table, SurfWatertight, is declared with the
// other world settings (surface/objects/surface_settings.h): the scene files
// keep it too.

// The crack-free table, in the layout of triTable: watertightTriCount[c]
// entries of watertightTriTable[c] (0 to 15, three per triangle), unused
// entries -1, the same winding as the default table. A case without a face
// with all four edges crossed, and every case with four or fewer inside
// corners, has exactly the default table's triangles.
extern const int8_t (&watertightTriTable)[kCubeCaseCount][kMaxWatertightCaseEdges];
extern const uint8_t (&watertightTriCount)[kCubeCaseCount];

// The triangles of one case: `count` edge numbers at `edges`, three per
// triangle.
struct CaseTriangles {
    const int8_t* edges;
    int count;
};

// The triangles the crawl puts into a cube of case `caseIndex` (0 to 255):
// from the crack-free table while SurfWatertight is non-zero, else from the
// default one.
inline CaseTriangles ActiveCaseTriangles(int caseIndex) {
    if (SurfWatertight != 0) {
        return {watertightTriTable[caseIndex], watertightTriCount[caseIndex]};
    }
    return {triTable[caseIndex], triCount[caseIndex]};
}
