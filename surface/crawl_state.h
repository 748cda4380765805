#pragma once
// The working state of the surface crawl, shared by its sources: the cube
// being worked on, the visited-cube records, the explicit crawl stack and
// the vertex tree's lattice points. One process-wide instance; not part of
// the crawl's interface.

#include <cstdint>

#include "surface/crawl.h"
#include "surface/lattice_tree.h"
#include "surface/surf_vertex.h"

// One record of the visited-cube set, a node of the cube search tree.
struct SurfCube {
    int32_t key;         // CubeKey of the cube
    int32_t left;        // left child, -1 for none
    int32_t right;       // right child, -1 for none
    LatticePoint point;  // the cube's full lattice position
};

// One level of the depth-first crawl: a cube whose neighbours are being
// visited, its crossed edges, and the next neighbour to test.
struct CrawlFrame {
    LatticePoint cube;
    uint16_t crossed;
    uint8_t nextNeighbour;
};

struct CrawlState {
    CubeState cube;
    // Visited cubes of the current group; CubeCount are in use.
    SurfCube cubes[kMaxSurfCubes];
    // The crawl stack: every frame is a cube entered in this group, so it
    // never holds more than kMaxSurfCubes frames.
    CrawlFrame stack[kMaxSurfCubes];
    // Full lattice point of the lower end of each vertex's edge (the axis
    // is in the vertex's key); parallel to surfVertices.
    LatticePoint vertexEdge[kMaxSurfVertices];
};

extern CrawlState crawlState;

// Adapters that let the tree templates walk the two record arrays.
struct CubeRecords {
    SurfCube* cubes;
    int32_t Key(int32_t i) const { return cubes[i].key; }
    const LatticePoint& Point(int32_t i) const { return cubes[i].point; }
    int32_t& Left(int32_t i) { return cubes[i].left; }
    int32_t& Right(int32_t i) { return cubes[i].right; }
};

struct VertexRecords {
    SurfVertex* vertices;
    LatticePoint* edges;
    int32_t Key(int32_t i) const { return vertices[i].key; }
    const LatticePoint& Point(int32_t i) const { return edges[i]; }
    int32_t& Left(int32_t i) { return vertices[i].left; }
    int32_t& Right(int32_t i) { return vertices[i].right; }
};
