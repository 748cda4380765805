// The per-vertex normals of a crawled mesh, ComputeVertexNormals beside the
// plain one-triangle-at-a-time loop it replaced (kept below as the
// baseline), on the fixed scenes, interleaved iteration by iteration in the
// same run, each on the mesh just crawled. The benchmark's time is ours; the counters give the medians of
// both in ms, baseline / ours, the crawl's time for scale (normals_share is
// our normals over crawl plus normals), and the mesh's size. Before timing,
// the two are checked to give the same bits on the scene's mesh.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench/bench_scene.h"
#include "surface/crawl.h"
#include "surface/mesh_capacity.h"
#include "surface/surf_obj.h"
#include "surface/surf_vertex.h"
#include "surface/surface_settings.h"
#include "surface/world_normals.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The baseline: the scalar loop as it was, the normals summed straight into
// the vertices.
namespace baseline {

inline Vec3 TriangleCross(const Vec3& p, const Vec3& q, const Vec3& r) {
    const float ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z;
    const float bx = r.x - q.x, by = r.y - q.y, bz = r.z - q.z;
    return Vec3{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

inline void NormalizeInPlace(Vec3* v) {
    const double lengthSq = static_cast<double>(v->x) * v->x + static_cast<double>(v->y) * v->y +
                            static_cast<double>(v->z) * v->z;
    const float length = static_cast<float>(std::sqrt(lengthSq));
    if (length == 0.0f) return;
    const double inv = 1.0 / length;
    v->x = static_cast<float>(v->x * inv);
    v->y = static_cast<float>(v->y * inv);
    v->z = static_cast<float>(v->z * inv);
}

inline void AddTo(Vec3* sum, const Vec3& n) {
    sum->x = sum->x + n.x;
    sum->y = sum->y + n.y;
    sum->z = sum->z + n.z;
}

void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
    for (int v = 0; v < vertexCount; ++v) vertices[v].normal = Vec3{0.0f, 0.0f, 0.0f};
    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        Vec3 n = TriangleCross(vertices[i2].position, vertices[i1].position,
                               vertices[i0].position);
        NormalizeInPlace(&n);
        AddTo(&vertices[i0].normal, n);
        AddTo(&vertices[i1].normal, n);
        AddTo(&vertices[i2].normal, n);
    }
    for (int v = 0; v < vertexCount; ++v) NormalizeInPlace(&vertices[v].normal);
}

}  // namespace baseline

bool SameNormals(const SurfVertex* a, const std::vector<SurfVertex>& b) {
    for (size_t v = 0; v < b.size(); ++v) {
        if (std::memcmp(&a[v].normal, &b[v].normal, sizeof(Vec3)) != 0) return false;
    }
    return true;
}

void Normals(benchmark::State& state, BenchScene scene) {
    std::vector<SurfObj> initial;
    if (!SetUpBenchScene(state, scene, &initial)) return;
    auto crawl = [&] {
        std::memcpy(surfObjs, initial.data(), initial.size() * sizeof(SurfObj));
        StepSurfObjs();
        CrawlSurface();
    };
    crawl();
    const int vertexCount = VtxCount;
    const int indexCount = TriCount;
    // The baseline works on a copy of the mesh, taken just before it runs,
    // so that both start on a mesh warm in the cache as after the crawl.
    std::vector<SurfVertex> copy(surfVertices, surfVertices + vertexCount);
    ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
    baseline::ComputeVertexNormals(copy.data(), vertexCount, surfIndices, indexCount);
    if (!SameNormals(surfVertices, copy)) {
        state.SkipWithError("the normals differ from the baseline's");
        return;
    }

    std::vector<double> oursTimes, baselineTimes, crawlTimes;
    bool baselineFirst = false;
    auto timeBaseline = [&] {
        std::memcpy(static_cast<void*>(copy.data()), surfVertices,
                    sizeof(SurfVertex) * static_cast<size_t>(vertexCount));
        const Clock::time_point t0 = Clock::now();
        baseline::ComputeVertexNormals(copy.data(), vertexCount, surfIndices, indexCount);
        baselineTimes.push_back(Seconds(t0, Clock::now()));
        benchmark::DoNotOptimize(copy.data());
    };
    for (auto _ : state) {
        const Clock::time_point c0 = Clock::now();
        crawl();
        crawlTimes.push_back(Seconds(c0, Clock::now()));
        // Which of the two runs first alternates, so that neither always
        // finds the other's leftovers in the cache.
        baselineFirst = !baselineFirst;
        if (baselineFirst) timeBaseline();
        const Clock::time_point t0 = Clock::now();
        ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
        const Clock::time_point t1 = Clock::now();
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
