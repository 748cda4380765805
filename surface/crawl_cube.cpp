// One cube of the crawl: sampling its corners and turning its case into
// shared vertices and triangles.

#include <cmath>

#include "console/console.h"
#include "surface/crawl_state.h"
#include "surface/crawl_tables_watertight.h"
#include "surface/field.h"
#include "surface/surface_settings.h"

SurfVertex surfVertices[kMaxSurfVertices];
uint32_t surfIndices[kSurfIndexCapacity];
CrawlState crawlState;

namespace {

// c * 255 truncated toward zero, kept to its low 8 bits. Values the
// conversion cannot represent (NaN, infinities, beyond the int range) give
// 0.
uint8_t ColourByte(float c) {
    const float scaled = c * 255.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
}

// Where along edge a-b (t = 0 at b, t = 1 at a) the straight line between
// the corner values meets the threshold, clamped to [0, 1]. An infinite
// corner value (a corner exactly on a SurfObj's centre) puts the vertex on
// the other, finite corner.
float CrossingRatio(float valueA, float valueB) {
    if (ForceRatio != 0) return 0.5f;
    float t = (valueB - SurfThreshold) / (valueB - valueA);
    if (std::isnan(t)) t = valueB > valueA ? 1.0f : 0.0f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return t;
}

// Fills record n as the vertex on edge e of the current cube.
void CreateVertex(int32_t n, int e) {
    const CubeState& cube = crawlState.cube;
    const int a = edgeCorners[e][0];
    const int b = edgeCorners[e][1];
    SurfVertex& v = surfVertices[n];
    const float t = CrossingRatio(cube.value[a], cube.value[b]);
    Vec3Lerp(&cube.position[b], &cube.position[a], t, &v.position);
    Vec4 colour;
    if (UseColor != 0) {
        // At an end of the edge the colour is that corner's own, so that a
        // vertex put on the finite corner does not take in the undefined
        // colour of a corner that lies on a SurfObj's centre.
        if (t == 0.0f) {
            colour = cube.colour[b];
        } else if (t == 1.0f) {
            colour = cube.colour[a];
        } else {
            Vec4Lerp(&cube.colour[b], &cube.colour[a], t, &colour);
        }
    } else {
        colour = SurfColor;
    }
    v.colour[0] = ColourByte(colour.x);
    v.colour[1] = ColourByte(colour.y);
    v.colour[2] = ColourByte(colour.z);
    v.colour[3] = ColourByte(colour.w);
    Vec3Set(&v.normal, 0.0f, 0.0f, 0.0f);
    v.left = -1;
    v.right = -1;
}

// The vertex of edge e of the current cube: found in the vertex tree or
// created. -1 when the vertex array is full (after printing why).
int32_t VertexOnEdge(int e) {
    if (VtxCount >= kMaxSurfVertices) {
        Printf("ran out of verticies\n");
        return -1;
    }
    const int32_t n = VtxCount;
    const int32_t* lower = crawlState.cube.lattice[edgeCorners[e][0]];
    const LatticePoint edge = {lower[0], lower[1], lower[2]};
    surfVertices[n].key = VertexKey(edge, edgeAxis[e]);
    crawlState.vertexEdge[n] = edge;
    VertexRecords records = {surfVertices, crawlState.vertexEdge};
    TreeSearchEnd end = {0, false};
    if (n > 0) {
        const int32_t found = SearchLatticeTree(records, surfVertices[n].key, edge, &end);
        if (found >= 0) return found;
    }
    CreateVertex(n, e);
    if (n > 0) LinkLatticeTree(records, end, n);
    VtxCount += 1;
    return n;
}

}  // namespace

void EvaluateCube(int32_t x, int32_t y, int32_t z) {
    CubeState& cube = crawlState.cube;
    const float step = SurfStepSize;
    cube.caseIndex = 0;
    for (int k = 0; k < kCubeCornerCount; ++k) {
        int32_t* lattice = cube.lattice[k];
        lattice[0] = x + cornerOffset[k][0];
        lattice[1] = y + cornerOffset[k][1];
        lattice[2] = z + cornerOffset[k][2];
        Vec3Set(&cube.position[k], static_cast<float>(lattice[0]) * step,
                static_cast<float>(lattice[1]) * step, static_cast<float>(lattice[2]) * step);
        cube.value[k] = SampleField(&cube.position[k], &cube.colour[k]);
        if (cube.value[k] > SurfThreshold) cube.caseIndex |= 1 << k;
    }
}

void PolygoniseCube() {
    const int caseIndex = crawlState.cube.caseIndex;
    const uint16_t crossed = edgeTable[caseIndex];
    int32_t vertexOf[kCubeEdgeCount];
    for (int e = 0; e < kCubeEdgeCount; ++e) {
        vertexOf[e] = -1;
        if ((crossed & (1u << e)) == 0) continue;
        vertexOf[e] = VertexOnEdge(e);
        if (vertexOf[e] < 0) return;
    }
    const CaseTriangles triangles = ActiveCaseTriangles(caseIndex);
    const int entries = triangles.count;
    if (entries == 0) return;
    if (TriCount >= kMaxSurfIndices) {
        Printf("ran out of triangles\n");
        return;
    }
    for (int j = 0; j < entries; ++j) {
        surfIndices[TriCount + j] = static_cast<uint32_t>(vertexOf[triangles.edges[j]]);
    }
    TriCount += entries;
}

const CubeState& CurrentCube() {
    return crawlState.cube;
}
