#include "surface/crawl/parallel/crawl_normals.h"

#include <atomic>

#include "surface/crawl/parallel/normal_lanes.h"

#if UZ_NORMALS_SSE2

namespace {

using namespace normal_lanes;

// The published counts in one word, so that a reader gets a pair that
// belongs together: indices in the high half, vertices in the low.
uint64_t PackCounts(int vertexCount, int indexCount) {
    return static_cast<uint64_t>(static_cast<uint32_t>(indexCount)) << 32 |
           static_cast<uint32_t>(vertexCount);
}

struct CrawlNormals {
    KeptRecords sums{"the crawl's normal sums"};
    // The sums of the mesh being made, null outside a crawl (or when
    // there was no memory for them).
    NormalSum* building = nullptr;
    // How far the summing is: the vertices whose sums were emptied, the
    // indices summed (or waiting in the batch).
    int cleared = 0;
    int summed = 0;
    TriangleBatch batch;
    // The finished sums and what they cover.
    const NormalSum* finished = nullptr;
    int vertexCount = 0;
    int indexCount = 0;
    // What the polygonising threads write, each on a line of its own.
    alignas(64) std::atomic<uint64_t> published{0};
    alignas(64) std::atomic<bool> following{false};
};

CrawlNormals& State() {
    static CrawlNormals state;
    return state;
}

// Sums the triangles of indices [s.summed, indexCount), whose corners are
// below vertexCount.
void SumUpTo(CrawlNormals& s, int vertexCount, int indexCount) {
    NormalSum* sums = s.building;
    if (vertexCount > s.cleared) {
        ClearSums(sums + s.cleared, vertexCount - s.cleared);
        s.cleared = vertexCount;
    }
    s.summed = BatchTriangles(sums, &s.batch, surfVertices, vertexCount, surfIndices, s.summed,
                              indexCount);
}

}  // namespace

void BeginCrawlNormals() {
    CrawlNormals& s = State();
    s.building = s.sums.For(surfVertexCapacity);
    s.cleared = 0;
    s.summed = 0;
    s.batch.count = 0;
    s.finished = nullptr;
    s.published.store(0, std::memory_order_relaxed);
}

void PublishCrawledMesh(int vertexCount, int indexCount) {
    State().published.store(PackCounts(vertexCount, indexCount), std::memory_order_release);
}

void FollowCrawledMesh(const WorkerPool& pool) {
    CrawlNormals& s = State();
    if (s.building == nullptr || s.following.exchange(true, std::memory_order_acquire)) return;
    uint64_t seen = ~uint64_t{0};
    for (;;) {
        // Close comes after the last counts of the group were published:
        // once it is seen, the counts read after it are the last ones.
        const bool closing = pool.Closing();
        std::atomic_thread_fence(std::memory_order_acquire);
        const uint64_t counts = s.published.load(std::memory_order_acquire);
        if (counts != seen) {
            seen = counts;
            SumUpTo(s, static_cast<int>(counts & 0xFFFFFFFFu), static_cast<int>(counts >> 32));
        }
        if (closing) break;
        SpinUntil(
            [&] { return pool.Closing() || s.published.load(std::memory_order_relaxed) != seen; });
    }
    s.following.store(false, std::memory_order_release);
}

void EndCrawlNormals(int vertexCount, int indexCount) {
    CrawlNormals& s = State();
    NormalSum* sums = s.building;
    if (sums == nullptr) return;
    // With no worker beside the polygonising (or one that came too late),
    // the normals of the whole mesh share the work with the workers
    // instead.
    if ((indexCount - s.summed) / 3 <= kMaxTrianglesLeftToSum) {
        SumUpTo(s, vertexCount, indexCount);
        if (s.batch.count > 0) AddBatch(sums, &s.batch);
        s.finished = sums;
    }
    s.building = nullptr;
    s.vertexCount = vertexCount;
    s.indexCount = indexCount;
}

const NormalSum* TakeCrawlNormalSums(const SurfVertex* vertices, int vertexCount,
                                     const uint32_t* indices, int indexCount) {
    CrawlNormals& s = State();
    if (s.finished == nullptr || vertices != surfVertices || indices != surfIndices ||
        vertexCount != s.vertexCount || indexCount != s.indexCount) {
        return nullptr;
    }
    const NormalSum* sums = s.finished;
    s.finished = nullptr;
    return sums;
}

#else  // no SSE2: the normals of the whole mesh are made after the crawl

void BeginCrawlNormals() {}
void PublishCrawledMesh(int, int) {}
void FollowCrawledMesh(const WorkerPool&) {}
void EndCrawlNormals(int, int) {}
const normal_lanes::NormalSum* TakeCrawlNormalSums(const SurfVertex*, int, const uint32_t*, int) {
    return nullptr;
}

#endif
