#pragma once
// The crawl's entry points and switches for tests and the benchmark, not
// for the product (which calls CrawlSurface, surface/crawl/crawl.h, and sets
// "SurfWorkers"). The switches are process-wide and stay as set until set
// again: a test that changes one sets it back when it ends. Main thread only, between crawls.

#include <cstdint>

#include "surface/crawl/crawl_state.h"

// One cube at a time, outside a crawl.

// Samples the field at the eight corners of cube (x, y, z) and fills the
// working state and its caseIndex.
void EvaluateCube(int32_t x, int32_t y, int32_t z);
// Adds the vertices and triangles of the last evaluated cube to the mesh,
// sharing the vertices of edges that earlier cubes of this frame crossed.
void PolygoniseCube();
// The working state of the last EvaluateCube.
const CubeState& CurrentCube();

// The crawl's workers (surface/crawl/parallel/cube_prefetch.h).

// Sets SurfWorkers, clamped to its range.
void SetCubePrefetchWorkers(int workers);

// Cubes the crawl took from the workers since the program started (a
// statistic).
int64_t CubesFromWorkers();

// When on, StartCubePrefetch returns only once the workers have flooded
// the group, so that every cube they reach comes from them (for tests of
// that path: otherwise which cubes they take first depends on timing).
void WaitForCubePrefetch(bool wait);

// Whether the crawled cubes are polygonised on one more worker thread
// beside the sampling workers (see surface/crawl/parallel/polygonise_worker.h).
// Automatic: when there are at least kMinWorkersForPolygonising sampling
// workers and a processor for every thread, the crawl's included; Never
// and Always (whenever there are sampling workers) are for tests and
// measurements. Never while WaitForCubePrefetch is on, whose wait is for
// every worker to end.
enum class PolygoniseWorker { Automatic, Never, Always };
void UsePolygoniseWorker(PolygoniseWorker use);

// With `wait` on, the group's start returns only once the worker has begun
// (for tests: otherwise whether it gets to any cube depends on timing).
void WaitForPolygoniseWorker(bool wait);

// Cubes the worker polygonised since the program started (a statistic).
int64_t CubesPolygonisedBesideCrawl();
