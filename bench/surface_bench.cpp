// Time per frame of the surface world's work, StepSurfObjs then
// CrawlSurface, on fixed scenes built from the start-up random sequence.
// Every iteration starts from the same SurfObjs, so each scene's frame is
// the same every time; the mesh counts are reported as counters.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "math/math3d.h"
#include "surface/crawl.h"
#include "surface/surf_obj.h"
#include "surface/surf_vertex.h"
#include "surface/surface_settings.h"

namespace {

struct Scene {
    int32_t objects;
    float worldSize;
    float stepSize;
};

// S: the start-up defaults. M: a busier world. L: the most SurfObjs the
// grouping holds, in a wider world.
constexpr Scene kSceneS = {10, 1.0f, 0.1f};
constexpr Scene kSceneM = {50, 1.0f, 0.05f};
constexpr Scene kSceneL = {100, 2.0f, 0.04f};

constexpr uint64_t kStartUpRandState = 7;

void WorldFrame(benchmark::State& state, Scene scene, int32_t useSurfTree) {
    MathInit();
    ResetSurfaceSettings();
    RandSetState(kStartUpRandState);
    SurfObjCount = scene.objects;
    WorldSize = scene.worldSize;
    SurfStepSize = scene.stepSize;
    UseSurfTree = useSurfTree;
    if (CreateSurfObjs() != scene.objects) {
        state.SkipWithError("could not create the SurfObjs");
        return;
    }
    const std::vector<SurfObj> initial(surfObjs, surfObjs + surfObjArrayCount);
    for (auto _ : state) {
        std::memcpy(surfObjs, initial.data(), initial.size() * sizeof(SurfObj));
        StepSurfObjs();
        CrawlSurface();
        benchmark::DoNotOptimize(surfIndices[0]);
    }
    state.counters["VtxCount"] = VtxCount;
    state.counters["TriCount"] = TriCount;
    state.counters["CubeCount"] = CubeCount;
    DestroySurfObjs();
    ResetSurfaceSettings();
}

}  // namespace

BENCHMARK_CAPTURE(WorldFrame, S_tree, kSceneS, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, M_tree, kSceneM, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, L_tree, kSceneL, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, S_direct, kSceneS, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, M_direct, kSceneM, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, L_direct, kSceneL, 0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
