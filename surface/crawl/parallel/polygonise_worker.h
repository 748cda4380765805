#pragma once
// The crawled cubes' vertices and triangles made on a worker thread, beside
// the crawl's visit. The visit stays on the crawl's thread: its order
// numbers the vertices. It queues every cube it enters, with the case and
// the vertices of the crossed edges (made by a sampling worker or, for the
// cubes the crawl sampled itself, by the crawl), and the worker polygonises
// the queue in that order with the crawl's own code, so the mesh has the
// same bits whichever thread made it.
//
// Only the crawl's thread prints: the worker stops before a cube that could
// reach one of the mesh's limits, and the crawl settles the queue (waits
// for the worker and polygonises what it left, limit messages included)
// before it reports anything itself and at the end of every group. A
// worker that has not started by then finds the queue taken over and does
// nothing. After a settle the crawl polygonises each cube as it enters it,
// until the next group.
//
// The worker is one more thread of the sampling workers' pool (see
// surface/crawl/parallel/cube_prefetch.h), which decides when it runs.

#include "surface/crawl/crawl_state.h"

// Whether the cubes the crawl enters are queued for the worker (a flag the
// crawl checks for every cube).
extern bool polygonisingBesideCrawl;

// The queue sized for `cubes` (the cube capacity), when the pool is sized;
// a size that cannot be had is refused with a message and the old queue
// kept. False when there is no queue: the worker does not run then.
bool SizePolygoniseQueue(int cubes);
// Group start, on the crawl's thread, before the worker is handed its task:
// an empty queue (sized by SizePolygoniseQueue).
void StartPolygonisingBesideCrawl();
// The worker's task: polygonises the queue as it fills, until the crawl
// settles it.
void PolygoniseQueuedCubes();
// Waits as that setting asks (the group's start calls it after handing the
// worker its task).
void AwaitPolygoniseWorker();

// The crawl's: cube n of the group (crawlState.cubes[n]), just evaluated
// into crawlState.crawled, goes in the queue. False when it cannot: the
// queue is settled first and the caller polygonises the cube itself.
bool QueueCrawledCube(int n);
// The crawl's: waits for the worker, polygonises the cubes it left and
// turns the queue off for the rest of the group. Nothing when it is off.
void SettlePolygonising();
