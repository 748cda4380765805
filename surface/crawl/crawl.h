#pragma once
// The surface crawl: a surface-following marching-cubes polygoniser. Space
// is a lattice of cubes of edge SurfStepSize; the crawl starts next to each
// SurfObj and spreads depth-first only through cube faces and edges that the
// surface crosses. Each visited cube's crossed edges get shared vertices and
// a fixed table turns its corner case into at most four triangles. The
// result is the mesh of surface/crawl/surf_vertex.h.
//
// Main thread only; nothing here is re-entrant. A frame allocates only at
// its start, when the capacity changed (surface/crawl/mesh_capacity.h),
// and at the first group after a capacity or worker change (the workers'
// storage and threads, surface/crawl/parallel/cube_prefetch.h). A limit's
// message is printed when it starts to bind and when it stops, not in every
// frame between (surface/crawl/crawl_messages.h).
//
// This is what the product calls; the crawl's files share
// surface/crawl/crawl_state.h, and tests and the benchmark reach single
// cubes and the workers' switches through surface/crawl/testing.h.

#include <cstdint>

// Cubes one group's crawl can visit by default (surfCubeCapacity holds the
// current budget, see surface/crawl/mesh_capacity.h). Reaching it reports
// "error - we ran out of cubes" and "error occured during surface crawl",
// abandons the group's remaining seeds and leaves the mesh built so far;
// the next group starts with a fresh budget.
constexpr int kMaxSurfCubes = 65536;

// Cubes visited in this frame over all groups (CubeCount shows only the
// last group's); a statistic for the benchmark.
extern int32_t surfCubesInFrame;

// Builds this frame's mesh: regroups the SurfObjs (while SortSurf is
// non-zero, or once after the array was replaced), empties the mesh, then
// crawls every group from each of its SurfObjs. Builds an empty mesh, with
// one console message per new bad value, while SurfStepSize is not a finite
// number above 0 or SurfThreshold is not a finite number of 0 or more. The
// frame's mesh figures and binding limits go to the statistics line
// (PublishMeshStats).
void CrawlSurface();
