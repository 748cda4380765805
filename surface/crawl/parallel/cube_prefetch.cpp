#include "surface/crawl/parallel/cube_prefetch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "console/console.h"
#include "support/worker_placement.h"
#include "support/worker_pool.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/edge_vertex.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/parallel/crawl_normals.h"
#include "surface/crawl/parallel/polygonise_worker.h"
#include "surface/crawl/testing.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surface_settings.h"

namespace {

// The claim table: blocks of 4 x 4 x 4 cubes in a fixed number of slots
// (open addressing on the block's key), each block a word per cube, so
// that neighbouring cubes share cache lines as they would on a dense grid.
// Keys and words are tagged with the generation of the group that wrote
// them, so that a new group starts on an empty table without clearing it.
// A key packs the generation and the block's place in the group's box (16
// bits each); a word packs the generation, the cube's case and 0 (claimed,
// not sampled yet) or where its record starts plus 1. Generation 0 is never
// current, so a zeroed table holds nothing.
constexpr int kGenerationShift = 48;
constexpr uint64_t kGenerationCount = uint64_t{1} << 16;
constexpr int kCaseShift = 32;
constexpr uint64_t kRecordMask = 0xFFFFFFFFu;
constexpr int kBlockShift = 2;
constexpr int kBlockSide = 1 << kBlockShift;
constexpr int kBlockCubes = kBlockSide * kBlockSide * kBlockSide;
constexpr int64_t kMaxBoxSide = int64_t{1} << (16 + kBlockShift);
// Farthest lattice coordinate of a box, well inside int32 for the cube
// arithmetic of a walk or a flood.
constexpr double kMaxBoxCoordinate = 1073741824.0;  // 2^30
// Records per block slot: a block holds about a dozen cubes of a surface
// that passes through it, so the table is about two thirds full when the
// records are, and under half full for the benchmark's scenes.
constexpr int kRecordsPerBlockSlot = 8;
// Slots a block lookup tries before it gives up (its cubes are then the
// crawl's).
constexpr int kMaxProbes = 32;
// A record is the vertices of a cube's crossed edges, one after the other
// in a shared store, so that a cube's record takes the lines of the
// vertices it has (a handful: one or two lines) rather than room for all
// twelve edges (three lines), which the workers write and the crawl reads
// across cores. Vertices a worker takes from the store at once, so that
// the workers do not contend for its count on every cube; a worker starts
// a cube only with room for twelve left.
constexpr int kRecordChunk = 64;

// A block's words. The keys are kept apart, in an array of their own:
// every lookup reads keys and a word is written for every cube, so a key
// beside words would lose its line to each writer of a cube near it.
struct alignas(64) Block {
    std::atomic<uint64_t> word[kBlockCubes];
};

// The blocks a thread found last, by a hash of their key: a walk stays in
// a block for several cubes in a row, and a block keeps its slot while its
// generation is current, so a hit skips the probe of the keys. Emptied at
// the start of every group (the generations come round again).
struct BlockCache {
    static constexpr int kEntries = 8;
    uint64_t key[kEntries];
    Block* block[kEntries];
    void Clear() {
        for (uint64_t& k : key) k = 0;
    }
    static int EntryOf(uint64_t place) {
        return static_cast<int>((place ^ place >> 15 ^ place >> 30) & (kEntries - 1));
    }
};

// A thread's part of the store of vertices: its next free vertex and the
// end of the chunk it took last.
struct RecordCursor {
    int next = 0;
    int end = 0;
};

// What one worker keeps: its own field lists (they are made as cells are
// first sampled) and the cubes its flood has still to expand.
struct alignas(64) WorkerState {
    FieldReach reach;
    BlockCache blocks;
    FieldSampleCounts counts = {0, 0};  // the worker's samples
    struct Pending {
        LatticePoint cube;
        int caseIndex;
    };
    // The flood's pending cubes, room for as many as the crawl may visit
    // in a group, made when the capacity changes; a flood that would hold
    // more stops there.
    ZeroedArray<Pending> stack;
    RecordCursor records;
};

// Where a worker's walk from a seed (an index into groupOrder) ended: the
// first cube at or after the seed's own, walking +x, that is not entirely
// inside, and the cubes walked before it; valid while `generation` is the
// current one. A line each: the workers write them while the crawl reads
// others.
struct alignas(64) SeedWalk {
    std::atomic<uint64_t> generation{0};
    LatticePoint end = {0, 0, 0};
    int32_t walked = 0;
};

// Worker states live in storage from the mesh's allocator, like the rest of
// the workers' storage, so that running out of memory is one path.
struct ReleaseWorkerState {
    void operator()(WorkerState* state) const {
        state->~WorkerState();
        surfMeshFree(state, sizeof(WorkerState));
    }
};
using WorkerStateHolder = std::unique_ptr<WorkerState, ReleaseWorkerState>;

// A new worker's state in zeroed storage (its field lists start empty, as
// a value-initialised one's would), or null when the memory cannot be had.
// The state is written once now, so that its field lists are resident from
// the start, as the crawl's own are (surface/crawl/mesh_capacity.cpp), and the
// program's memory stays flat while the workers reach new cells.
WorkerState* MakeWorkerState() {
    void* memory = surfMeshAllocate(sizeof(WorkerState));
    if (memory == nullptr) return nullptr;
    // Written once, so the state is resident from the start (a soak reads
    // later growth as a leak).
    std::memset(memory, 0, sizeof(WorkerState));
    return new (memory) WorkerState;
}

struct alignas(64) Prefetch {
    WorkerPool pool{"uz-surface"};
    bool waitForWorkers = false;
    PolygoniseWorker usePolygoniser = PolygoniseWorker::Automatic;
    // The sampling workers' states; the pool has one more thread when the
    // polygonising worker runs.
    std::vector<WorkerStateHolder> workers;
    int samplers = 0;

    // The claim table and the group's box (its lowest cube).
    ZeroedArray<std::atomic<uint64_t>> keys;
    ZeroedArray<Block> table;
    uint64_t tableMask = 0;
    LatticePoint low = {0, 0, 0};
    uint64_t generation = 0;

    // The records' store: room for every crossed edge of recordLimit cubes.
    ZeroedArray<EdgeVertex> records;
    int recordLimit = 0;
    // The record limit whose storage could not be had (reported once).
    StorageRefusal refusedLimit;
    int seedFirst = 0;  // the group's seeds are taken from the last one down
    SeedWalk walks[kMaxSurfObjs];
    float step = 0.0f;
    VertexStyle style = {};

    // What the workers change, each on a cache line of its own, apart from
    // what they read on every cube above.
    alignas(64) std::atomic<int> nextRecord{0};
    alignas(64) std::atomic<int> nextSeed{0};
    alignas(64) std::atomic<int64_t> samples{0};
    std::atomic<int64_t> terms{0};
    // The crawl's alone, on a line of its own: its statistic, its block
    // cache and its part of the store of vertices.
    alignas(64) int64_t cubesTaken = 0;
    BlockCache crawlBlocks;
    RecordCursor crawlRecords;
};

Prefetch& State() {
    static Prefetch prefetch;
    return prefetch;
}

// Room at `cursor` for a cube's vertices, twelve whatever its case, taking
// a new chunk of the store when the last is used up; false when the store
// is full.
bool RoomForCube(Prefetch& s, RecordCursor* cursor) {
    if (cursor->end - cursor->next >= kCubeEdgeCount) return true;
    const int storeSize = static_cast<int>(s.records.Size());
    const int first = s.nextRecord.fetch_add(kRecordChunk, std::memory_order_relaxed);
    if (first > storeSize - kCubeEdgeCount) return false;
    cursor->next = first;
    cursor->end = std::min(first + kRecordChunk, storeSize);
    return true;
}

// Makes the vertices of the crossed edges of a cube of case `caseIndex`
// seen through `cube` at `cursor` (which RoomForCube made room at), in
// ascending edge order; returns where they start.
int WriteRecord(Prefetch& s, RecordCursor* cursor, int caseIndex, const CornerView& cube) {
    const int start = cursor->next;
    EdgeVertex* record = &s.records[start];
    int rank = 0;
    for (unsigned crossed = edgeTable[caseIndex]; crossed != 0; crossed &= crossed - 1) {
        record[rank++] = EdgeVertexOf(__builtin_ctz(crossed), cube, s.style);
    }
    cursor->next += rank;
    return start;
}

int AutomaticWorkers() {
    const int processors = ProcessorCountOfThisThread();
    // The sampling workers and the polygonising worker, all placed.
    const int placed = std::min(processors - 1 - kProcessorsBesideWorkers, kMaxAutoPrefetchWorkers);
    const int unplaced = std::clamp(processors - 1, 0, kMaxAutoPrefetchWorkersUnplaced);
    return std::max(placed, unplaced);
}

// Whether the polygonising worker runs beside `samplers` sampling workers.
bool PolygoniserRuns(const Prefetch& s, int samplers) {
    if (samplers == 0 || s.waitForWorkers) return false;
    switch (s.usePolygoniser) {
        case PolygoniseWorker::Never:
            return false;
        case PolygoniseWorker::Always:
            return true;
        case PolygoniseWorker::Automatic:
            break;
    }
    return samplers >= kMinWorkersForPolygonising && ProcessorCountOfThisThread() >= samplers + 2;
}

bool Current(const Prefetch& s, uint64_t word) {
    return (word >> kGenerationShift) == s.generation;
}

// The case a cube's word holds when a worker has finished the cube, else
// -1 (not claimed in this group, or claimed and not sampled yet).
int FinishedCaseOf(const Prefetch& s, uint64_t word) {
    if (!Current(s, word) || (word & kRecordMask) == 0) return -1;
    return static_cast<int>((word >> kCaseShift) & 0xFF);
}

// The word of cube p: in the block that holds it or, with `claim`, in the
// block this call takes for it. Null when p lies outside the box or its
// block is not there and cannot be taken.
std::atomic<uint64_t>* WordOf(Prefetch& s, BlockCache& cache, const LatticePoint& p, bool claim) {
    const uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(p.x) - s.low.x);
    const uint64_t y = static_cast<uint64_t>(static_cast<int64_t>(p.y) - s.low.y);
    const uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(p.z) - s.low.z);
    if ((x | y | z) >= static_cast<uint64_t>(kMaxBoxSide)) return nullptr;
    const uint64_t place = (z >> kBlockShift) << 32 | (y >> kBlockShift) << 16 | (x >> kBlockShift);
    const uint64_t want = s.generation << kGenerationShift | place;
    const int local =
        static_cast<int>(((z & (kBlockSide - 1)) << (2 * kBlockShift)) |
                         ((y & (kBlockSide - 1)) << kBlockShift) | (x & (kBlockSide - 1)));
    const int entry = BlockCache::EntryOf(place);
    if (cache.key[entry] == want) return &cache.block[entry]->word[local];
    uint64_t at = (place * 0x9E3779B97F4A7C15ull >> 24) & s.tableMask;
    for (int probe = 0; probe < kMaxProbes; ++probe, at = (at + 1) & s.tableMask) {
        std::atomic<uint64_t>& key = s.keys[at];
        uint64_t seen = key.load(std::memory_order_acquire);
        if (seen != want) {
            if (Current(s, seen)) continue;
            if (!claim) return nullptr;
            // Lost to another block's claim: that block now holds the slot.
            if (!key.compare_exchange_strong(seen, want, std::memory_order_acq_rel) &&
                seen != want) {
                continue;
            }
        }
        cache.key[entry] = want;
        cache.block[entry] = &s.table[at];
        return &s.table[at].word[local];
    }
    return nullptr;
}

// Sets the box to the cubes that can meet the reach of `reach`'s SurfObjs
// (every cube with a corner in some reach, and one more cube around);
// false when there is none or it is too wide for the keys.
bool LayOutBox(Prefetch& s, const FieldReach& reach) {
    if (reach.objectCount == 0 || (reach.treeMode && !reach.treeValid)) return false;
    double lo[3] = {0.0, 0.0, 0.0};
    double hi[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < reach.objectCount; ++i) {
        if (reach.reachSq[i] < 0.0) return false;
        const double r = std::sqrt(reach.reachSq[i]);
        for (int a = 0; a < 3; ++a) {
            const double from = std::floor((reach.centre[i][a] - r) / reach.step) - 1.0;
            const double to = std::floor((reach.centre[i][a] + r) / reach.step) + 1.0;
            if (i == 0 || from < lo[a]) lo[a] = from;
            if (i == 0 || to > hi[a]) hi[a] = to;
        }
    }
    for (int a = 0; a < 3; ++a) {
        if (!(lo[a] > -kMaxBoxCoordinate && hi[a] < kMaxBoxCoordinate)) return false;
        if (hi[a] - lo[a] + 1.0 > static_cast<double>(kMaxBoxSide)) return false;
    }
    s.low = {static_cast<int32_t>(lo[0]), static_cast<int32_t>(lo[1]), static_cast<int32_t>(lo[2])};
    return true;
}

// Forgets every seed's walk: for when the generations start again.
void ForgetSeedWalks(Prefetch& s) {
    for (SeedWalk& walk : s.walks) walk.generation.store(0, std::memory_order_relaxed);
}

// Records, a table and the workers' stacks for the current cube capacity,
// made when it changes from zeroed memory, whose pages become resident as
// the workers first reach them. When the memory cannot be had the workers
// keep what they have and say so once: every use of the storage is bounded
// by its own size, so storage for a smaller capacity only lets them sample
// fewer cubes ahead of the crawl. False when there is none to work with.
bool SizeStorage(Prefetch& s) {
    const int limit = std::min(surfCubeCapacity, kMaxPrefetchRecords);
    // A refused limit is asked for again only with new mesh storage.
    const bool retry = !s.refusedLimit.Holds(limit);
    const bool resident = surfCubeCapacity <= kResidentSurfMeshCapacity;
    bool made = true;
    if (retry && limit != s.recordLimit) {
        uint64_t slots = 1;
        while (slots * kRecordsPerBlockSlot < static_cast<uint64_t>(limit)) slots *= 2;
        ZeroedArray<EdgeVertex> records;
        ZeroedArray<std::atomic<uint64_t>> keys;
        ZeroedArray<Block> table;
        made = records.Make(static_cast<size_t>(limit) * kCubeEdgeCount, resident) &&
               keys.Make(slots, resident) && table.Make(slots, resident);
        if (made) {
            s.records.Swap(records);
            s.keys.Swap(keys);
            s.table.Swap(table);
            s.tableMask = slots - 1;
            s.recordLimit = limit;
            s.generation = 0;
            ForgetSeedWalks(s);
        }
    }
    for (WorkerStateHolder& w : s.workers) {
        if (retry && made && w->stack.Size() != static_cast<size_t>(limit)) {
            made = w->stack.Make(limit, resident);
        }
    }
    bool usable = s.recordLimit != 0;
    for (const WorkerStateHolder& w : s.workers) usable = usable && w->stack.Size() > 0;
    if (!made) {
        s.refusedLimit.Note(limit);
        if (usable) {
            Printf(
                "SurfWorkers: no memory for the workers' storage for %d cubes; they keep "
                "their old storage\n",
                limit);
        } else {
            Printf(
                "SurfWorkers: no memory for the workers' storage for %d cubes; the crawl runs "
                "without them\n",
                limit);
        }
    } else if (retry) {
        s.refusedLimit.Clear();
    }
    return usable;
}

// A new generation for the group about to start; the table is cleared
// when the generations come round again.
void NextGeneration(Prefetch& s) {
    if (++s.generation < kGenerationCount) return;
    ForgetSeedWalks(s);
    for (uint64_t i = 0; i <= s.tableMask; ++i) {
        s.keys[i].store(0, std::memory_order_relaxed);
        for (std::atomic<uint64_t>& word : s.table[i].word) {
            word.store(0, std::memory_order_relaxed);
        }
    }
    s.generation = 1;
}

enum : int { kNotClaimed = -1, kOutOfRecords = -2 };

// Claims cube p for this worker and samples it: its case, or kNotClaimed
// when p is outside the box or already claimed, or kOutOfRecords.
int ClaimAndSample(Prefetch& s, WorkerState& w, const LatticePoint& p) {
    std::atomic<uint64_t>* word = WordOf(s, w.blocks, p, true);
    if (word == nullptr) return kNotClaimed;
    const uint64_t current = s.generation << kGenerationShift;
    uint64_t seen = word->load(std::memory_order_relaxed);
    if (Current(s, seen) ||
        !word->compare_exchange_strong(seen, current, std::memory_order_relaxed)) {
        return kNotClaimed;
    }
    if (!RoomForCube(s, &w.records)) return kOutOfRecords;
    CornerView cube;
    CubeCornerPositions(p, s.step, &cube.low, &cube.high);
    float value[kCubeCornerCount];
    CornerColours colour;
    const int caseIndex =
        SampleCubeInReach(w.reach, p, cube.low, cube.high, s.style.threshold, value, &colour);
    cube.value = value;
    cube.colour = &colour;
    cube.vertices = nullptr;
    const int start = WriteRecord(s, &w.records, caseIndex, cube);
    word->store(
        current | static_cast<uint64_t>(caseIndex) << kCaseShift | static_cast<uint64_t>(start + 1),
        std::memory_order_release);
    return caseIndex;
}

// The case of cube p when a worker has finished it, else -1.
int FinishedCase(Prefetch& s, WorkerState& w, const LatticePoint& p) {
    std::atomic<uint64_t>* word = WordOf(s, w.blocks, p, false);
    if (word == nullptr) return -1;
    return FinishedCaseOf(s, word->load(std::memory_order_acquire));
}

// Keeps where the walk from seed m ended, for the crawl.
void KeepSeedWalk(Prefetch& s, int m, const LatticePoint& end, int walked) {
    SeedWalk& walk = s.walks[m];
    walk.end = end;
    walk.walked = walked;
    walk.generation.store(s.generation, std::memory_order_release);
}

// Walks from the seed of groupOrder[m] as the crawl does, keeping where
// the walk ended, and floods the surface found there, highest neighbour
// first (the crawl goes lowest first, so from a shared seed the two part
// ways). The walk goes on through cubes other workers finished, and stops
// at a cube that is someone else's and not finished (its case unknown).
// False when the records are used up.
bool FloodFromSeed(Prefetch& s, WorkerState& w, int m) {
    LatticePoint p;
    if (!SeedCubeOf(groupOrder[m], &p)) return true;
    int caseIndex;
    for (int walked = 0;; ++walked, p.x += 1) {
        caseIndex = ClaimAndSample(s, w, p);
        if (caseIndex == kOutOfRecords) return false;
        if (caseIndex == kNotClaimed) {
            const int found = FinishedCase(s, w, p);
            if (found < 0) return true;
            if (found == kCubeCaseCount - 1) continue;
            KeepSeedWalk(s, m, p, walked);
            return true;
        }
        if (caseIndex != kCubeCaseCount - 1) {
            KeepSeedWalk(s, m, p, walked);
            break;
        }
    }
    // A record takes only its crossed edges' room, so the store holds more
    // cubes than the stack; a full stack ends the flood like full records.
    size_t depth = 0;
    w.stack[depth++] = {p, caseIndex};
    while (depth > 0 && !s.pool.Closing()) {
        const WorkerState::Pending top = w.stack[--depth];
        for (uint32_t pending = caseNeighbours.of[top.caseIndex]; pending != 0;) {
            const int i = 31 - __builtin_clz(pending);
            pending &= ~(uint32_t{1} << i);
            const LatticePoint next = {top.cube.x + neighbourOffset[i][0],
                                       top.cube.y + neighbourOffset[i][1],
                                       top.cube.z + neighbourOffset[i][2]};
            const int nextCase = ClaimAndSample(s, w, next);
            if (nextCase == kOutOfRecords || depth == w.stack.Size()) return false;
            if (nextCase != kNotClaimed) w.stack[depth++] = {next, nextCase};
        }
    }
    return true;
}

void PrefetchTask(void*, int worker) {
    Prefetch& s = State();
    if (worker >= s.samplers) {
        PolygoniseQueuedCubes();
        return;
    }
    WorkerState& w = *s.workers[worker];
    BuildFieldReach(&w.reach, s.step);
    w.counts = {0, 0};
    w.reach.counts = &w.counts;
    w.records = RecordCursor();
    w.blocks.Clear();
    while (!s.pool.Closing()) {
        const int m = s.nextSeed.fetch_sub(1, std::memory_order_relaxed);
        if (m < s.seedFirst) break;
        if (!FloodFromSeed(s, w, m)) break;
    }
    s.samples.fetch_add(w.counts.samples, std::memory_order_relaxed);
    s.terms.fetch_add(w.counts.terms, std::memory_order_relaxed);
    // The first worker done with the flood sums the normals of the
    // triangles the polygonising worker writes.
    if (s.pool.Size() > s.samplers) FollowCrawledMesh(s.pool);
}

// The pool with the number of sampling workers the setting asks for, each
// with its state, and the polygonising worker when it runs.
// A worker whose state cannot be had is left out (said once per number of
// workers asked for); the polygonising worker runs only with its queue.
void SizePool(Prefetch& s, int samplers) {
    static StorageRefusal refusedWorkers;
    if (static_cast<int>(s.workers.size()) < samplers) {
        const int asked = samplers;
        while (static_cast<int>(s.workers.size()) < asked) {
            WorkerState* state = MakeWorkerState();
            if (state == nullptr) break;
            s.workers.emplace_back(state);
        }
        if (static_cast<int>(s.workers.size()) < asked) {
            if (!refusedWorkers.Holds(asked)) {
                Printf("SurfWorkers: no memory for %d workers' state; %d run\n", asked,
                       static_cast<int>(s.workers.size()));
            }
            refusedWorkers.Note(asked);
        } else {
            refusedWorkers.Clear();
        }
        samplers = std::min(samplers, static_cast<int>(s.workers.size()));
    } else {
        s.workers.resize(samplers);
    }
    const bool polygoniser = PolygoniserRuns(s, samplers) && SizePolygoniseQueue(surfCubeCapacity);
    const int threads = samplers + (polygoniser ? 1 : 0);
    s.samplers = samplers;
    if (s.pool.Size() == threads) return;
    s.pool.Resize(threads);
}

}  // namespace

int CubePrefetchWorkers() {
    if (SurfWorkers < 0) return AutomaticWorkers();
    return std::min(static_cast<int>(SurfWorkers), kMaxPrefetchWorkers);
}

void SetCubePrefetchWorkers(int workers) {
    SurfWorkers = std::clamp(workers, kAutomaticPrefetchWorkers, kMaxPrefetchWorkers);
}

int64_t CubesFromWorkers() {
    return State().cubesTaken;
}

void WaitForCubePrefetch(bool wait) {
    State().waitForWorkers = wait;
}

void UsePolygoniseWorker(PolygoniseWorker use) {
    State().usePolygoniser = use;
}

WorkerPool* SurfaceWorkerPool() {
    Prefetch& s = State();
    if (cubePrefetchRunning) return nullptr;
    const int workers = CubePrefetchWorkers();
    if (workers == 0) return nullptr;
    SizePool(s, workers);
    return s.pool.Size() > 0 ? &s.pool : nullptr;
}

void StartCubePrefetch(const FieldReach& reach, int group) {
    Prefetch& s = State();
    cubePrefetchRunning = false;
    const int workers = CubePrefetchWorkers();
    if (workers == 0 || !LayOutBox(s, reach)) return;
    SizePool(s, workers);
    if (s.samplers == 0 || !SizeStorage(s)) return;
    NextGeneration(s);
    s.nextRecord.store(0, std::memory_order_relaxed);
    s.seedFirst = groupStart[group];
    s.nextSeed.store(groupEnd[group] - 1, std::memory_order_relaxed);
    s.step = SurfStepSize;
    s.style = CurrentVertexStyle();
    s.crawlBlocks.Clear();
    s.crawlRecords = RecordCursor();
    cubePrefetchRunning = true;
    if (s.pool.Size() > s.samplers) StartPolygonisingBesideCrawl();
    s.pool.Open(PrefetchTask, nullptr);
    if (s.waitForWorkers) s.pool.Finish();
    AwaitPolygoniseWorker();
}

void StopCubePrefetch() {
    Prefetch& s = State();
    if (!cubePrefetchRunning) return;
    SettlePolygonising();
    s.pool.Close();
    cubePrefetchRunning = false;
    fieldReachCounts.samples += s.samples.exchange(0, std::memory_order_relaxed);
    fieldReachCounts.terms += s.terms.exchange(0, std::memory_order_relaxed);
}

bool cubePrefetchRunning = false;

const EdgeVertex* TakePrefetchedCube(const LatticePoint& origin, int* caseIndex) {
    Prefetch& s = State();
    if (!cubePrefetchRunning) return nullptr;
    std::atomic<uint64_t>* word = WordOf(s, s.crawlBlocks, origin, true);
    if (word == nullptr) return nullptr;
    const uint64_t seen = word->load(std::memory_order_acquire);
    if (!Current(s, seen)) {
        word->store(s.generation << kGenerationShift, std::memory_order_relaxed);
        return nullptr;
    }
    const int found = FinishedCaseOf(s, seen);
    if (found < 0) return nullptr;
    *caseIndex = found;
    const uint64_t record = seen & kRecordMask;
    s.cubesTaken += 1;
    // The crawl reads the record's vertices as soon as it has the case;
    // asking for their lines now overlaps the fetches. A record of up to
    // twelve vertices spans at most four lines; the first and the last
    // ask for the common one and two. The polygonising worker, when it
    // runs, asks for them itself: here they would only be fetched into the
    // wrong processor's cache.
    const EdgeVertex* made = &s.records[record - 1];
    const int vertices = crossedEdgeCount.of[*caseIndex];
    if (vertices > 0 && !polygonisingBesideCrawl) {
        __builtin_prefetch(made);
        __builtin_prefetch(made + vertices - 1);
    }
    return made;
}

const EdgeVertex* KeepCrawledVertices(const CrawledCube& cube) {
    Prefetch& s = State();
    if (!RoomForCube(s, &s.crawlRecords)) return nullptr;
    const CornerView view = {cube.low, cube.high, cube.value, &cube.colour, nullptr};
    return &s.records[WriteRecord(s, &s.crawlRecords, cube.caseIndex, view)];
}

bool TakeSeedWalk(int m, int maxWalked, LatticePoint* end, int* walked) {
    Prefetch& s = State();
    if (!cubePrefetchRunning) return false;
    const SeedWalk& walk = s.walks[m];
    if (walk.generation.load(std::memory_order_acquire) != s.generation) return false;
    if (walk.walked > maxWalked) return false;
    *end = walk.end;
    *walked = walk.walked;
    s.cubesTaken += walk.walked;
    return true;
}
