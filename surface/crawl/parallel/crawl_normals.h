#pragma once
// The sums of the normals of the mesh the crawl makes, kept while it makes
// it: each triangle's unit normal added to its corners' sums, triangle by
// triangle in index order, which is the order the normals of a whole mesh
// add them in (surface/world/world_normals.h), so the sums get the same
// bits and the frame's normals are left with normalising each vertex's sum.
//
// Whoever polygonises publishes, now and then, how far the mesh is made;
// a sampling worker whose flood has ended follows those counts and sums
// what they cover, beside the crawl and the polygonising worker
// (surface/crawl/parallel/polygonise_worker.h), which are busy enough on
// their own. What no worker
// summed is summed at the end of the crawl, on its thread.

#include <cstdint>

#include "support/worker_pool.h"
#include "surface/crawl/surf_vertex.h"

namespace normal_lanes {
struct NormalSum;
}

// Starts the sums of a new mesh (the crawl, before its first cube).
void BeginCrawlNormals();
// The mesh made so far: the triangles at surfIndices[0 .. indexCount), all
// of them whole cubes' and with their corners below `vertexCount`, are
// written and may be summed. Counts only grow within a crawl.
void PublishCrawledMesh(int vertexCount, int indexCount);
// Sums the published triangles as they come until `pool` closes its task,
// then what was published before that; for one worker of `pool` at a time
// (another that calls it meanwhile returns at once).
void FollowCrawledMesh(const WorkerPool& pool);
// Most triangles the end of the crawl sums on its own thread. With more
// left (no worker followed the mesh, or it came late), the sums are
// dropped: the normals of the whole mesh (surface/world/world_normals.h) share
// that work with the workers from about this size on.
constexpr int kMaxTrianglesLeftToSum = 8192;

// Ends the mesh: sums what is left of surfIndices[0 .. indexCount), unless
// that is more than kMaxTrianglesLeftToSum; the sums then cover
// surfVertices[0 .. vertexCount) and those indices. No worker may be
// following then.
void EndCrawlNormals(int vertexCount, int indexCount);
// The finished sums, one per vertex, when they cover exactly the mesh of
// these arrays and counts; null otherwise (or where the normals have no
// SSE2 path). They are handed out once: a second call for the same mesh
// gets null.
const normal_lanes::NormalSum* TakeCrawlNormalSums(const SurfVertex* vertices, int vertexCount,
                                                   const uint32_t* indices, int indexCount);
