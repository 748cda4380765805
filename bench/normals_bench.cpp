// The per-vertex normals of a crawled mesh, ComputeVertexNormals beside the
// plain one-triangle-at-a-time loop it replaced (ComputeVertexNormalsScalar,
// the portable path, as the baseline), on the fixed scenes, interleaved
// iteration by iteration in the same run, each on the mesh just crawled. The
// benchmark's time is ours on the whole mesh; the counters give the medians
// of both in ms, baseline / ours, the normals as the frame gets them right
// after the crawl (frame_normals_ms: the normalisation of the sums the crawl
// kept, surface/crawl/parallel/crawl_normals.h), the crawl's time for scale (normals_share
// is our whole-mesh normals over crawl plus normals), and the mesh's size.
// Before timing, the two are checked to give the same bits on the scene's
// mesh.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_scene.h"
#include "bench/bench_timing.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/world_normals.h"

namespace {

bool SameNormals(const SurfVertex* a, const std::vector<SurfVertex>& b) {
    for (size_t v = 0; v < b.size(); ++v) {
        if (std::memcmp(&a[v].normal, &b[v].normal, sizeof(Vec3)) != 0) return false;
    }
    return true;
}

void Normals(benchmark::State& state, BenchScene scene) {
    std::vector<SurfObj> initial;
    if (!SetUpBenchScene(state, scene, &initial)) return;
    auto crawl = [&] { CrawlSceneFrame(initial); };
    crawl();
    const int vertexCount = VtxCount;
    const int indexCount = TriCount;
    // The baseline works on a copy of the mesh, taken just before it runs,
    // so that both start on a mesh warm in the cache as after the crawl.
    std::vector<SurfVertex> copy(surfVertices, surfVertices + vertexCount);
    ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
    ComputeVertexNormalsScalar(copy.data(), vertexCount, surfIndices, indexCount);
    if (!SameNormals(surfVertices, copy)) {
        state.SkipWithError("the normals differ from the baseline's");
        return;
    }

    std::vector<double> oursTimes, baselineTimes, crawlTimes, frameTimes;
    bool baselineFirst = false;
    auto timeBaseline = [&] {
        std::memcpy(static_cast<void*>(copy.data()), surfVertices,
                    sizeof(SurfVertex) * static_cast<size_t>(vertexCount));
        const BenchClock::time_point t0 = BenchClock::now();
        ComputeVertexNormalsScalar(copy.data(), vertexCount, surfIndices, indexCount);
        baselineTimes.push_back(Seconds(t0, BenchClock::now()));
        benchmark::DoNotOptimize(copy.data());
    };
    for (auto _ : state) {
        const BenchClock::time_point c0 = BenchClock::now();
        crawl();
        crawlTimes.push_back(Seconds(c0, BenchClock::now()));
        // The frame's normals take the crawl's sums (they are handed out
        // once), so the whole mesh's below are made from the triangles.
        const BenchClock::time_point f0 = BenchClock::now();
        ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
        frameTimes.push_back(Seconds(f0, BenchClock::now()));
        // Which of the two runs first alternates, so that neither always
        // finds the other's leftovers in the cache.
        baselineFirst = !baselineFirst;
        if (baselineFirst) timeBaseline();
        const BenchClock::time_point t0 = BenchClock::now();
        ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
        const BenchClock::time_point t1 = BenchClock::now();
        benchmark::DoNotOptimize(surfVertices);
        if (!baselineFirst) timeBaseline();
        state.SetIterationTime(Seconds(t0, t1));
        oursTimes.push_back(Seconds(t0, t1));
    }
    const double oursMs = Median(oursTimes) * 1e3;
    const double baselineMs = Median(baselineTimes) * 1e3;
    const double crawlMs = Median(crawlTimes) * 1e3;
    state.counters["normals_ms"] = oursMs;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["baseline_per_ours"] = oursMs > 0.0 ? baselineMs / oursMs : 0.0;
    state.counters["frame_normals_ms"] = Median(frameTimes) * 1e3;
    state.counters["crawl_ms"] = crawlMs;
    state.counters["normals_share"] = crawlMs + oursMs > 0.0 ? oursMs / (crawlMs + oursMs) : 0.0;
    state.counters["vertices"] = vertexCount;
    state.counters["triangles"] = indexCount / 3;
    DestroySurfObjs();
    ResetSurfaceSettings();
}

}  // namespace

BENCHMARK_CAPTURE(Normals, S, kSceneS)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Normals, M, kSceneM)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Normals, L, kSceneL)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
