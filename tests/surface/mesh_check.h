#pragma once
// Checks over the crawl's mesh (surfVertices, surfIndices, VtxCount,
// TriCount) shared by the crawl tests.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "surface/crawl/surf_vertex.h"

// The bytes of the current mesh: its vertices, then its indices. Two meshes
// with the same bytes are the same mesh, in the same order.
inline std::string MeshBytes() {
    std::string bytes(reinterpret_cast<const char*>(surfVertices),
                      sizeof(SurfVertex) * static_cast<size_t>(VtxCount));
    bytes.append(reinterpret_cast<const char*>(surfIndices),
                 sizeof(uint32_t) * static_cast<size_t>(TriCount));
    return bytes;
}

struct MeshTopology {
    int vertices = 0;
    int undirectedEdges = 0;
    int triangles = 0;
    int repeatedDirectedEdges = 0;  // directed edges used by more than one triangle
    int unpairedDirectedEdges = 0;  // directed edges whose reverse is missing
    int indicesOutOfRange = 0;
    int degenerateTriangles = 0;  // a vertex index repeated within a triangle
    int usedVertices = 0;

    bool ClosedAndConsistent() const {
        return repeatedDirectedEdges == 0 && unpairedDirectedEdges == 0;
    }
    int EulerCharacteristic() const { return vertices - undirectedEdges + triangles; }
};

inline MeshTopology InspectMesh() {
    MeshTopology mesh;
    mesh.vertices = VtxCount;
    mesh.triangles = TriCount / 3;
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    std::set<uint32_t> used;
    for (int t = 0; t + 2 < TriCount; t += 3) {
        const uint32_t* tri = &surfIndices[t];
        for (int v = 0; v < 3; ++v) {
            if (tri[v] >= static_cast<uint32_t>(VtxCount)) ++mesh.indicesOutOfRange;
            used.insert(tri[v]);
            ++directed[{tri[v], tri[(v + 1) % 3]}];
        }
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) ++mesh.degenerateTriangles;
    }
    std::set<std::pair<uint32_t, uint32_t>> undirected;
    for (const auto& [edge, uses] : directed) {
        if (uses > 1) ++mesh.repeatedDirectedEdges;
        if (directed.count({edge.second, edge.first}) == 0) ++mesh.unpairedDirectedEdges;
        undirected.insert({std::min(edge.first, edge.second), std::max(edge.first, edge.second)});
    }
    mesh.undirectedEdges = static_cast<int>(undirected.size());
    mesh.usedVertices = static_cast<int>(used.size());
    return mesh;
}
