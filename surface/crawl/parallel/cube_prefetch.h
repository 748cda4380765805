#pragma once
// Cubes sampled ahead of the crawl on worker threads. While a group is
// crawled, the workers walk from the group's seeds (the last one first) and
// flood the surface they find, each cube sampled once by whoever claims it
// first, exactly as the crawl samples it (surface/crawl/field_reach_cube.h,
// through lists of their own), with the vertices of its crossed edges made
// in a record of their own. The crawl still visits every cube itself, in its own order,
// and takes a cube's case and new vertices from a worker when one has
// finished that cube, sampling it itself otherwise: the workers only change
// who computes the same bits, never what the crawl does with them.
//
// The sampling is by far the crawl's largest cost and the order of the
// visits decides the vertex numbering, so this splits the one from the
// other. The cubes are claimed in a fixed table keyed by their place in the
// box of the group's reach; a group whose box is wider than the keys hold
// (262,144 cubes a side) is crawled without workers. The table and the
// records are sized by the cube capacity, made at the first group that has
// workers after the capacity changed, and the threads are started at the
// first group after the worker count changed: that group's start allocates,
// no other (memory that cannot be had is refused with a message and the old
// storage kept, surface/crawl/mesh_capacity.h).
//
// This file also owns the pool: it decides whether the polygonising worker
// runs (surface/crawl/parallel/polygonise_worker.h), starts it beside the
// sampling workers and lends the pool to the frame's normals
// (SurfaceWorkerPool, surface/world/world_normals.h). Tests and the
// benchmark switch its paths through surface/crawl/testing.h.

#include <cstdint>

#include "support/worker_pool.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/field_reach_cube.h"
#include "surface/crawl/lattice_keys.h"
#include "surface/field/field_reach.h"

// Most workers the automatic count starts where each of them, the
// polygonising worker, the crawl and the rest of the system keep
// processors of their own (the workers' placement, support/
// worker_placement.h): a worker samples a cube in about two and a half
// times the crawl's time for taking one, so four fall behind it and the
// crawl samples about an eighth of the cubes itself at 100 SurfObjs; six
// leave it a third of that, and the frame was 4 to 6 % faster. More were
// no faster: the crawl's own visit is then the limit.
constexpr int kMaxAutoPrefetchWorkers = 6;
// Most workers the automatic count starts on fewer processors than that:
// the polygonising worker and the placement come first.
constexpr int kMaxAutoPrefetchWorkersUnplaced = 4;
// Most workers "SurfWorkers" accepts, and its value for the automatic
// count.
constexpr int kMaxPrefetchWorkers = 16;
constexpr int kAutomaticPrefetchWorkers = -1;
// Most cubes the workers sample per group; the crawl samples the rest.
constexpr int kMaxPrefetchRecords = 1 << 18;

// The "SurfWorkers" setting: the workers to use, or
// kAutomaticPrefetchWorkers for one fewer than the processors the process
// may run on, at most kMaxAutoPrefetchWorkersUnplaced, or more, up to
// kMaxAutoPrefetchWorkers, while they and the polygonising worker can all
// be placed; 0 crawls alone.
extern int32_t SurfWorkers;
// The workers the next group's crawl uses.
int CubePrefetchWorkers();

// The workers' pool, sized to CubePrefetchWorkers(), for other work of the
// frame done between crawls (the mesh's normals); null when there are no
// workers or a crawl is using them.
WorkerPool* SurfaceWorkerPool();

// Starts the workers on group `group`, whose field `reach` was just built;
// from here on until StopCubePrefetch nothing they read may change: the
// SurfObjs, the SurfTree, the grouping and the surface settings.
void StartCubePrefetch(const FieldReach& reach, int group);
// Stops the workers and adds their samples to this thread's counts.
void StopCubePrefetch();

// Fewer sampling workers than this fall behind the faster crawl that the
// polygonising worker leaves: on 4 processors, three sampling workers
// alone beat two with it.
constexpr int kMinWorkersForPolygonising = 3;

// The crossed edges' vertices of a cube the crawl sampled itself, made in
// the workers' store of vertices, for the polygonising worker; null when
// the store is full.
const EdgeVertex* KeepCrawledVertices(const CrawledCube& cube);

// Whether workers are sampling the current group (a flag the crawl checks
// before it looks a cube up).
extern bool cubePrefetchRunning;

// The crawl's look at cube `origin`: when a worker finished it, the
// vertices of its crossed edges in ascending edge order, with its case in
// *caseIndex; else null, and the cube is then marked as the crawl's own so
// that the workers leave it alone.
const EdgeVertex* TakePrefetchedCube(const LatticePoint& origin, int* caseIndex);

// Where a worker's walk from seed m (an index into groupOrder) of the
// current group ended: the first cube at or after the seed's own, walking
// +x, that is not entirely inside, in *end, and the cubes walked before it
// in *walked, all of them entirely inside. False when no worker has walked
// that seed to its end, or when more than maxWalked cubes lay before it.
bool TakeSeedWalk(int m, int maxWalked, LatticePoint* end, int* walked);
