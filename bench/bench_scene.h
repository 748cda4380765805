#pragma once
// The benchmarks' fixed scenes and how a scene is set up: the start-up
// settings, the start-up random state, then the scene's own values, with the
// SurfObjs created once so that every timed frame starts from the same state.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surface_settings.h"

struct BenchScene {
    int32_t objects;
    float worldSize;
    float stepSize;
    int32_t useSurfTree;
    // SurfObjs of mixed radii and strengths, and a few negative ones
    // (ShapeBenchSurfObjs).
    bool shaped = false;
};

// S: the start-up defaults. M: a busier world. L: the most SurfObjs the
// grouping holds at a fine step, still within the default mesh limits.
constexpr BenchScene kSceneS = {10, 1.0f, 0.1f, 1};
constexpr BenchScene kSceneM = {50, 1.0f, 0.05f, 1};
constexpr BenchScene kSceneL = {100, 1.0f, 0.045f, 1};
// Shaped: M's SurfObjs with every fourth larger, every fourth of the rest
// smaller and stronger, and every tenth carving.
constexpr BenchScene kSceneShaped = {50, 1.0f, 0.05f, 1, true};

// Gives the SurfObjs the shapes of kSceneShaped.
inline void ShapeBenchSurfObjs() {
    for (int i = 0; i < surfObjArrayCount; ++i) {
        SurfObjShape shape = kDefaultSurfObjShape;
        if (i % 4 == 0) shape.radius = 1.4f;
        if (i % 4 == 1) shape = {0.7f, 2.0f, false};
        if (i % 10 == 3) shape = {0.6f, 2.0f, true};
        SetSurfObjShape(i, shape);
    }
}

// The random state the program starts with.
constexpr uint64_t kStartUpRandState = 7;

// Sets `scene` up and stores the SurfObjs' first state in *initial; false,
// with the benchmark told why, when they cannot be created.
inline bool SetUpBenchScene(benchmark::State& state, const BenchScene& scene,
                            std::vector<SurfObj>* initial) {
    MathInit();
    ResetSurfaceSettings();
    RandSetState(kStartUpRandState);
    SurfObjCount = scene.objects;
    WorldSize = scene.worldSize;
    SurfStepSize = scene.stepSize;
    UseSurfTree = scene.useSurfTree;
    if (CreateSurfObjs() != scene.objects) {
        state.SkipWithError("could not create the SurfObjs");
        return false;
    }
    if (scene.shaped) ShapeBenchSurfObjs();
    initial->assign(surfObjs, surfObjs + surfObjArrayCount);
    return true;
}

// The scene's first frame again: the SurfObjs put back to their first
// state, the motion step and the crawl.
inline void CrawlSceneFrame(const std::vector<SurfObj>& initial) {
    std::memcpy(static_cast<void*>(surfObjs), initial.data(), initial.size() * sizeof(SurfObj));
    StepSurfObjs();
    CrawlSurface();
}
