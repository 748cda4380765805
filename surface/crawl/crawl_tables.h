#pragma once
// The fixed tables of the surface crawl: how a lattice cube's corners,
// edges and faces are numbered, which of its 18 face and edge neighbours
// share which of its edges, which edges each of the 256 corner cases
// crosses, and the triangles of each case.
//
// Conventions: corner k of cube (x, y, z) is lattice point (x + dx, y + dy,
// z + dz) with dx = bit 2, dy = bit 1, dz = bit 0 of k. A case has bit k set
// when corner k is inside (field above the threshold). Every edge runs from
// its lower corner to its upper corner along one axis.

#include <cstdint>

constexpr int kCubeCornerCount = 8;
constexpr int kCubeEdgeCount = 12;
constexpr int kCubeFaceCount = 6;
// Neighbours sharing a face or an edge; the 8 that share only a corner are
// never visited.
constexpr int kCubeNeighbourCount = 18;
constexpr int kCubeCaseCount = 256;
// A case has at most four triangles: twelve edge entries.
constexpr int kMaxCaseTriangleEdges = 12;

// Axis codes, as they enter the edge keys.
enum LatticeAxis : int { AxisX = 0, AxisY = 1, AxisZ = 2 };

// Corner names spell out (dx, dy, dz).
enum CubeCorner : int {
    Corner000 = 0,
    Corner001 = 1,
    Corner010 = 2,
    Corner011 = 3,
    Corner100 = 4,
    Corner101 = 5,
    Corner110 = 6,
    Corner111 = 7,
};

// Edge names give the edge's axis, then the offsets of its other two
// coordinates in x, y, z order: EdgeY01 runs along y at dx = 0, dz = 1.
enum CubeEdge : int {
    EdgeZ00 = 0,   // corners 0-1
    EdgeY01 = 1,   // corners 1-3
    EdgeZ01 = 2,   // corners 2-3
    EdgeY00 = 3,   // corners 0-2
    EdgeZ10 = 4,   // corners 4-5
    EdgeY11 = 5,   // corners 5-7
    EdgeZ11 = 6,   // corners 6-7
    EdgeY10 = 7,   // corners 4-6
    EdgeX00 = 8,   // corners 0-4
    EdgeX01 = 9,   // corners 1-5
    EdgeX10 = 10,  // corners 2-6
    EdgeX11 = 11,  // corners 3-7
};

// Faces, named by the axis they are perpendicular to and their side.
enum CubeFace : int {
    FaceXLow = 0,
    FaceXHigh = 1,
    FaceYLow = 2,
    FaceYHigh = 3,
    FaceZLow = 4,
    FaceZHigh = 5,
};

// (dx, dy, dz) of each corner: its number's bits 2, 1, 0.
extern const int8_t cornerOffset[kCubeCornerCount][3];
// Lower and upper corner of each edge.
extern const int8_t (&edgeCorners)[kCubeEdgeCount][2];
// Axis of each edge.
extern const int8_t edgeAxis[kCubeEdgeCount];
// The four edges around each face.
extern const int8_t faceEdges[kCubeFaceCount][4];

// Crossed edges of each case: bit e set when the two corners of edge e
// differ in inside-ness (derived from edgeCorners).
extern const uint16_t (&edgeTable)[kCubeCaseCount];

// The triangles of each case: triCount[c] entries of triTable[c] (0, 3, 6,
// 9 or 12), three edge numbers per triangle; each triangle's vertices are
// the vertices on those edges, wound so that the normal (b - a) x (c - a)
// points away from the inside corners. Unused entries are -1.
extern const int8_t (&triTable)[kCubeCaseCount][kMaxCaseTriangleEdges];
extern const uint8_t (&triCount)[kCubeCaseCount];

// The 18 neighbours in visiting order (sorted by dz, then dy, then dx):
// their offset and the mask of this cube's edges that they share. A
// neighbour is visited when one of its shared edges is crossed.
extern const int8_t neighbourOffset[kCubeNeighbourCount][3];
extern const uint16_t (&neighbourMask)[kCubeNeighbourCount];
// Per case, the neighbours that share an edge the case crosses: bit i for
// neighbour i.
struct CaseNeighbourTable {
    uint32_t of[kCubeCaseCount];
};
extern const CaseNeighbourTable caseNeighbours;
static_assert(kCubeNeighbourCount <= 32, "a case's neighbours are bits of a uint32_t");
// Per case, how many edges it crosses (a table: the baseline x86-64 target
// has no population-count instruction).
struct CaseCrossedCountTable {
    uint8_t of[kCubeCaseCount];
};
extern const CaseCrossedCountTable crossedEdgeCount;
