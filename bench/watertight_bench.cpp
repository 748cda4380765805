// What the crack-free table costs: the world's frame (StepSurfObjs then
// CrawlSurface) with SurfWatertight 1 beside the same frame with the default
// table, on the same scenes as the surface benchmark. Each iteration runs
// both, so the ratio comes from one run on one machine state; it is reported
// as the counter "crack_free_per_default" (time with the crack-free table
// over time with the default one), with the triangle counts of both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_scene.h"
#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_tables_watertight.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// One frame from the scene's first state with the given table; its time in
// seconds.
double TimedFrame(const std::vector<SurfObj>& initial, int32_t watertight) {
    SurfWatertight = watertight;
    std::memcpy(surfObjs, initial.data(), initial.size() * sizeof(SurfObj));
    const Clock::time_point start = Clock::now();
    StepSurfObjs();
    CrawlSurface();
    benchmark::DoNotOptimize(surfIndices[0]);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void CrackFreeAgainstDefault(benchmark::State& state, BenchScene scene) {
    std::vector<SurfObj> initial;
    if (!SetUpBenchScene(state, scene, &initial)) return;
    double defaultSeconds = 0.0;
    double crackFreeSeconds = 0.0;
    int32_t defaultTriangles = 0;
    int32_t crackFreeTriangles = 0;
    for (auto _ : state) {
        defaultSeconds += TimedFrame(initial, 0);
        defaultTriangles = TriCount / 3;
        crackFreeSeconds += TimedFrame(initial, 1);
        crackFreeTriangles = TriCount / 3;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["default_ms"] = 1000.0 * defaultSeconds / frames;
    state.counters["crack_free_ms"] = 1000.0 * crackFreeSeconds / frames;
    state.counters["crack_free_per_default"] = crackFreeSeconds / defaultSeconds;
    state.counters["default_triangles"] = defaultTriangles;
    state.counters["crack_free_triangles"] = crackFreeTriangles;
    SurfWatertight = 0;
    DestroySurfObjs();
    ResetSurfaceSettings();
}

}  // namespace

BENCHMARK_CAPTURE(CrackFreeAgainstDefault, S, kSceneS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrackFreeAgainstDefault, M, kSceneM)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
