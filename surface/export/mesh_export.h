#pragma once
// Writing the crawl's mesh to a file for other programs: Wavefront OBJ
// (positions, normals, faces), binary little-endian PLY (positions, normals,
// RGBA vertex colours, faces) and binary STL (one normal per facet).
// Positions are in world units; every triangle keeps the winding it is
// drawn with (counter-clockwise seen from the side its normal faces).

#include <cstdint>
#include <string>

#include "surface/crawl/surf_vertex.h"

enum class MeshFormat { Obj, Ply, Stl, Unknown };

// The format a file name asks for by its extension (".obj", ".ply", ".stl",
// in any case); Unknown for any other name.
MeshFormat MeshFormatOfName(const std::string& name);

// A mesh to write: `vertexCount` records at `vertices` and `indexCount`
// indices at `indices`, three per triangle.
struct MeshView {
    const SurfVertex* vertices;
    int vertexCount;
    const uint32_t* indices;
    int indexCount;
};

// What WriteMesh wrote. STL stores no shared vertices: its `vertices` is 3
// per triangle.
struct MeshWriteCounts {
    int vertices = 0;
    int triangles = 0;
};

// Writes `mesh` to `path` in `format`, replacing any file there as a whole
// (see AtomicFileWriter): a failed write leaves the old file. A trailing
// incomplete triangle and triangles with an index outside the vertices are
// left out. Vertex normals are written as the records hold them; STL's
// facet normal is the unit normal of each triangle as wound. False, with
// *error (when not null) giving the system's reason, when the file cannot
// be written, or saying the format is Unknown.
bool WriteMesh(const std::string& path, MeshFormat format, const MeshView& mesh,
               MeshWriteCounts* counts, std::string* error);
