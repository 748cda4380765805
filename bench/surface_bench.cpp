// The world's frame on fixed scenes, with the two figures it is judged by,
// measured in the same run and interleaved with it, iteration by iteration:
//   lower bound  the field evaluations alone, one per lattice point next to
//                the surface (each corner of every cube the surface passes
//                through), each with exactly the SurfObjs in reach
//                (bench/lower_bound.h); beside it the tighter bound of only
//                the ends of the edges that carry a vertex;
//   full grid    sampling every lattice point around the SurfObjs and
//                contouring every cube (bench/full_grid_baseline.h).
// The benchmark's time is the world frame (motion step, crawl, normals);
// the counters give the medians of all three in ms, their ratios, and the
// frame's triangles, cubes over all groups and field evaluations, with the
// list entries walked per evaluation beside the SurfObjs that really
// contribute at a lower-bound point, the crawl's workers with the cubes it
// took from them, and the cubes a worker polygonised beside the crawl.
// Each scene runs with the automatic "SurfWorkers"; as "/sampling_only"
// with the same sampling workers but no polygonising worker; and, as
// "/one_thread", with no workers. The lower bound and the full grid run on
// one thread.
//
// Every iteration starts from the same SurfObjs, so each scene's frame is
// the same every time.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_scene.h"
#include "bench/bench_timing.h"
#include "bench/full_grid_baseline.h"
#include "bench/lower_bound.h"
#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/crawl/testing.h"
#include "surface/field/field_reach.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/world_normals.h"

namespace {

void WorldFrame(benchmark::State& state, BenchScene scene, int workers,
                PolygoniseWorker polygoniser) {
    std::vector<SurfObj> initial;
    if (!SetUpBenchScene(state, scene, &initial)) return;
    SetCubePrefetchWorkers(workers);
    UsePolygoniseWorker(polygoniser);
    auto frame = [&] {
        CrawlSceneFrame(initial);
        ComputeVertexNormals(surfVertices, VtxCount, surfIndices, TriCount);
    };
    frame();
    FieldLowerBound lowerBound;
    lowerBound.Prepare(LowerBoundPoints::CubeCorners);
    FieldLowerBound edgeEnds;
    edgeEnds.Prepare(LowerBoundPoints::EdgeEnds);
    FullGridBaseline fullGrid;
    const int gridTriangles = fullGrid.Run();
    const int64_t samplesBefore = fieldReachCounts.samples;
    const int64_t termsBefore = fieldReachCounts.terms;
    const int64_t fromWorkersBefore = CubesFromWorkers();
    const int64_t polygonisedBefore = CubesPolygonisedBesideCrawl();
    frame();
    const int64_t samplesPerFrame = fieldReachCounts.samples - samplesBefore;
    const int64_t termsPerFrame = fieldReachCounts.terms - termsBefore;
    const int64_t fromWorkersPerFrame = CubesFromWorkers() - fromWorkersBefore;
    const int64_t polygonisedPerFrame = CubesPolygonisedBesideCrawl() - polygonisedBefore;

    std::vector<double> frameTimes, boundTimes, edgeEndTimes, gridTimes;
    for (auto _ : state) {
        const BenchClock::time_point t0 = BenchClock::now();
        frame();
        const BenchClock::time_point t1 = BenchClock::now();
        benchmark::DoNotOptimize(lowerBound.Evaluate());
        const BenchClock::time_point t2 = BenchClock::now();
        benchmark::DoNotOptimize(fullGrid.Run());
        const BenchClock::time_point t3 = BenchClock::now();
        benchmark::DoNotOptimize(edgeEnds.Evaluate());
        const BenchClock::time_point t4 = BenchClock::now();
        state.SetIterationTime(Seconds(t0, t1));
        frameTimes.push_back(Seconds(t0, t1));
        boundTimes.push_back(Seconds(t1, t2));
        gridTimes.push_back(Seconds(t2, t3));
        edgeEndTimes.push_back(Seconds(t3, t4));
    }
    const double frameMs = Median(frameTimes) * 1e3;
    const double boundMs = Median(boundTimes) * 1e3;
    const double gridMs = Median(gridTimes) * 1e3;
    const double edgeEndMs = Median(edgeEndTimes) * 1e3;
    state.counters["frame_ms"] = frameMs;
    state.counters["lower_bound_ms"] = boundMs;
    state.counters["full_grid_ms"] = gridMs;
    state.counters["frame_per_lower_bound"] = boundMs > 0.0 ? frameMs / boundMs : 0.0;
    state.counters["full_grid_per_frame"] = frameMs > 0.0 ? gridMs / frameMs : 0.0;
    state.counters["edge_ends_ms"] = edgeEndMs;
    state.counters["frame_per_edge_ends"] = edgeEndMs > 0.0 ? frameMs / edgeEndMs : 0.0;
    state.counters["edge_end_points"] = edgeEnds.Points();
    state.counters["triangles"] = TriCount / 3;
    state.counters["full_grid_triangles"] = gridTriangles;
    state.counters["cubes"] = surfCubesInFrame;
    state.counters["workers"] = CubePrefetchWorkers();
    state.counters["cubes_from_workers"] = static_cast<double>(fromWorkersPerFrame);
    state.counters["cubes_polygonised_beside"] = static_cast<double>(polygonisedPerFrame);
    state.counters["field_evaluations"] = static_cast<double>(samplesPerFrame);
    state.counters["list_entries_per_evaluation"] =
        samplesPerFrame > 0 ? static_cast<double>(termsPerFrame) / samplesPerFrame : 0.0;
    state.counters["lower_bound_points"] = lowerBound.Points();
    state.counters["lower_bound_sources_per_point"] =
        lowerBound.Points() > 0 ? static_cast<double>(lowerBound.Terms()) / lowerBound.Points()
                                : 0.0;
    state.counters["full_grid_points"] = fullGrid.GridPoints();
    DestroySurfObjs();
    ResetSurfaceSettings();
    UsePolygoniseWorker(PolygoniseWorker::Automatic);
}

}  // namespace

int main(int argc, char** argv) {
    struct Scene {
        const char* name;
        BenchScene scene;
    };
    const Scene scenes[] = {
        {"S", kSceneS}, {"M", kSceneM}, {"L", kSceneL}, {"Shaped", kSceneShaped}};
    struct Threads {
        const char* suffix;
        int workers;
        PolygoniseWorker polygoniser;
    };
    const Threads threads[] = {
        {"", kAutomaticPrefetchWorkers, PolygoniseWorker::Automatic},
        {"/sampling_only", kAutomaticPrefetchWorkers, PolygoniseWorker::Never},
        {"/one_thread", 0, PolygoniseWorker::Never},
    };
    // Every scene with its threads, then the next threads, as the results
    // have always been listed.
    for (const Threads& t : threads) {
        for (const Scene& s : scenes) {
            const std::string name = std::string("WorldFrame/") + s.name + t.suffix;
            benchmark::RegisterBenchmark(name.c_str(), WorldFrame, s.scene, t.workers,
                                         t.polygoniser)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
