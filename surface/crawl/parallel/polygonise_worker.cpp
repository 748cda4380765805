#include "surface/crawl/parallel/polygonise_worker.h"

#include <atomic>

#include "console/console.h"
#include "support/worker_pool.h"
#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/crawl_normals.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/testing.h"
#include "surface/objects/surface_settings.h"

bool polygonisingBesideCrawl = false;

namespace {

// The crawl makes its entered cubes visible to the worker this many at a
// time: one store to the shared count per cube would move its cache line
// between the two threads for every cube.
constexpr int kPublishEvery = 16;

// Cubes ahead of the one being polygonised whose vertices the worker asks
// for: the records were written on other processors, and a few cubes'
// work hides most of a fetch.
constexpr int kFetchAhead = 4;

// Who has the queue: nobody yet, the worker (until it has Finished), or the
// crawl's thread, which Took it over before the worker began.
enum QueueOwner : int { kNobody, kWorker, kFinished, kTaken };

struct QueuedCube {
    const EdgeVertex* vertices;  // the crossed edges' vertices, in edge order
    int caseIndex;
};

// Three cache lines: the crawl's own, the counts it hands the worker, and
// the worker's (which the crawl reads once the worker has finished).
struct Queue {
    // One entry per cube of the group, in the visiting order (the cubes'
    // lattice points are crawlState.cubes); made when the capacity changes
    // (a full queue settles, so a shorter one left by a refused change
    // still serves). The worker reads the entries through a copy of their
    // address.
    alignas(64) ZeroedArray<QueuedCube> cubes;
    // The size that could not be had (said once).
    StorageRefusal refusedCubes;
    int queued = 0;  // the crawl's: cubes in the queue
    bool waitForWorker = false;
    alignas(64) std::atomic<int> published{0};
    std::atomic<bool> settling{false};
    alignas(64) std::atomic<int> owner{kNobody};
    const QueuedCube* entries = nullptr;
    // The worker's: cubes it polygonised and the mesh's counts while it
    // works (final once it has finished).
    int done = 0;
    MeshCounts counts = {0, 0};
    int64_t polygonised = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

bool SizePolygoniseQueue(int cubes) {
    Queue& q = TheQueue();
    if (q.cubes.Size() == static_cast<size_t>(cubes) || q.refusedCubes.Holds(cubes)) {
        return q.cubes.Size() > 0;
    }
    if (q.cubes.Make(static_cast<size_t>(cubes), cubes <= kResidentSurfMeshCapacity)) {
        q.refusedCubes.Clear();
        return true;
    }
    q.refusedCubes.Note(cubes);
    Printf("SurfWorkers: no memory for the polygonising worker's queue of %d cubes; %s\n", cubes,
           q.cubes.Size() > 0 ? "it keeps its shorter one" : "the crawl polygonises alone");
    return q.cubes.Size() > 0;
}

void StartPolygonisingBesideCrawl() {
    Queue& q = TheQueue();
    q.queued = 0;
    q.done = 0;
    q.published.store(0, std::memory_order_relaxed);
    q.settling.store(false, std::memory_order_relaxed);
    q.entries = q.cubes.Data();
    q.owner.store(kNobody, std::memory_order_relaxed);
    polygonisingBesideCrawl = true;
}

void PolygoniseQueuedCubes() {
    Queue& q = TheQueue();
    int expected = kNobody;
    if (!q.owner.compare_exchange_strong(expected, kWorker, std::memory_order_acq_rel)) return;
    // The crawl's thread leaves the counts alone until it settles.
    MeshCounts counts = {VtxCount, TriCount};
    int done = 0;
    bool stopped = false;
    while (!stopped) {
        // The flag first: once it is seen, the count read after it is the
        // final one.
        const bool last = q.settling.load(std::memory_order_acquire);
        const int ready = q.published.load(std::memory_order_acquire);
        for (; done < ready; ++done) {
            if (done + kFetchAhead < ready) {
                const QueuedCube& ahead = q.entries[done + kFetchAhead];
                const int vertices = crossedEdgeCount.of[ahead.caseIndex];
                if (vertices > 0) {
                    __builtin_prefetch(ahead.vertices);
                    __builtin_prefetch(ahead.vertices + vertices - 1);
                }
            }
            const QueuedCube& cube = q.entries[done];
            // A cube that could reach a limit is left, with the rest, to
            // the crawl's thread, which reports it.
            if (!CubeFitsMesh(cube.caseIndex, counts)) {
                stopped = true;
                break;
            }
            PolygoniseMadeCube(crawlState.cubes[done].point, cube.caseIndex, cube.vertices,
                               &counts);
        }
        PublishCrawledMesh(counts.vertices, counts.indices);
        if (stopped || last) break;
        SpinUntil([&q, done] {
            return q.settling.load(std::memory_order_relaxed) ||
                   q.published.load(std::memory_order_relaxed) > done;
        });
    }
    q.done = done;
    q.counts = counts;
    q.polygonised += done;
    q.owner.store(kFinished, std::memory_order_release);
}

void WaitForPolygoniseWorker(bool wait) {
    TheQueue().waitForWorker = wait;
}

void AwaitPolygoniseWorker() {
    Queue& q = TheQueue();
    if (!polygonisingBesideCrawl || !q.waitForWorker) return;
    SpinUntil([&q] { return q.owner.load(std::memory_order_acquire) != kNobody; });
}

bool QueueCrawledCube(int n) {
    Queue& q = TheQueue();
    const CrawledCube& cube = crawlState.crawled;
    const bool hasVertices = crossedEdgeCount.of[cube.caseIndex] > 0;
    const EdgeVertex* vertices = cube.vertices;
    if (vertices == nullptr && hasVertices && n < static_cast<int>(q.cubes.Size())) {
        vertices = KeepCrawledVertices(cube);
    }
    // Cubes go in in the order they are entered, so n is q.queued; a full
    // queue or a full store of vertices ends the queue for the group.
    if (n >= static_cast<int>(q.cubes.Size()) || (vertices == nullptr && hasVertices)) {
        SettlePolygonising();
        return false;
    }
    q.cubes[n] = {vertices, cube.caseIndex};
    q.queued = n + 1;
    if (q.queued % kPublishEvery == 0) q.published.store(q.queued, std::memory_order_release);
    return true;
}

void SettlePolygonising() {
    if (!polygonisingBesideCrawl) return;
    polygonisingBesideCrawl = false;
    Queue& q = TheQueue();
    q.published.store(q.queued, std::memory_order_release);
    q.settling.store(true, std::memory_order_release);
    int from = 0;
    int expected = kNobody;
    if (!q.owner.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) {
        SpinUntil([&q] { return q.owner.load(std::memory_order_acquire) == kFinished; });
        from = q.done;
        VtxCount = q.counts.vertices;
        TriCount = q.counts.indices;
    }
    MeshCounts counts = {VtxCount, TriCount};
    for (int n = from; n < q.queued; ++n) {
        PolygoniseMadeCube(crawlState.cubes[n].point, q.cubes[n].caseIndex, q.cubes[n].vertices,
                           &counts);
    }
    VtxCount = counts.vertices;
    TriCount = counts.indices;
    PublishCrawledMesh(VtxCount, TriCount);
}

int64_t CubesPolygonisedBesideCrawl() {
    return TheQueue().polygonised;
}
