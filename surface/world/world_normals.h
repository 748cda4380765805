#pragma once
// Per-vertex normals of the frame's mesh, computed from its triangles.

#include <cstdint>

#include "surface/crawl/surf_vertex.h"

// Sets the normal of vertices 0 .. vertexCount - 1 to the normalised sum of
// the unit normals of the triangles that use the vertex (every triangle
// weighs the same whatever its area). A triangle (i0, i1, i2) faces the side
// from which i0, i1, i2 run counter-clockwise. Degenerate triangles add
// nothing, and a vertex that only they use keeps a zero normal. The indices
// are read three at a time from indices[0 .. indexCount - 1]; a trailing
// incomplete triangle and any triangle with an index outside the vertex
// range are skipped, so no vertex outside the range is written. On the
// crawl's own arrays, with the counts it left, the sums it kept while it
// made the mesh are used (surface/crawl/parallel/crawl_normals.h): a caller that moves the
// crawl's vertices before asking for their normals must copy them first.
void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount);

// The same, one triangle at a time straight into the vertices: the portable
// path, the fallback when the faster one has no room for its sums, and the
// benchmark's baseline.
void ComputeVertexNormalsScalar(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                                int indexCount);
