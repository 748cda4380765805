#include "surface/world/world_normals.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <new>

#include "math/vec3.h"
#include "surface/crawl/parallel/crawl_normals.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/surf_vertex.h"

// UZ_PORTABLE_NORMALS builds only the portable loop, as on a target
// without SSE2; the tests build it so too, to check that loop as well.
#include "surface/crawl/parallel/normal_lanes.h"

// Both paths make exactly the float and double operations of the vector
// library's Vec3TriangleNormal, Vec3Add and Vec3Normalize, in the same order
// for every element, so they give the same bits. This file is built with
// -ffp-contract=off so that no a * b + c becomes a fused multiply-add.

namespace {

// (p - q) x (r - q), as Vec3TriangleCross.
inline Vec3 TriangleCross(const Vec3& p, const Vec3& q, const Vec3& r) {
    const float ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z;
    const float bx = r.x - q.x, by = r.y - q.y, bz = r.z - q.z;
    return Vec3{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

// v scaled to length 1, the length and its reciprocal taken in double; v
// unchanged when its length is 0, as Vec3Normalize.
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

}  // namespace

void ComputeVertexNormalsScalar(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                                int indexCount) {
    if (vertexCount <= 0) return;
    for (int v = 0; v < vertexCount; ++v) vertices[v].normal = Vec3{0.0f, 0.0f, 0.0f};

    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        // (p2 - p1) x (p0 - p1), which equals (p1 - p0) x (p2 - p0).
        Vec3 n = TriangleCross(vertices[i2].position, vertices[i1].position, vertices[i0].position);
        NormalizeInPlace(&n);
        AddTo(&vertices[i0].normal, n);
        AddTo(&vertices[i1].normal, n);
        AddTo(&vertices[i2].normal, n);
    }

    for (int v = 0; v < vertexCount; ++v) NormalizeInPlace(&vertices[v].normal);
}

namespace {

#if UZ_NORMALS_SSE2

using namespace normal_lanes;

// Every vertex's running sum.
KeptRecords normalSums("the normals' sums");

bool ComputeVertexNormalsSse2(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                              int indexCount) {
    NormalSum* sums = normalSums.For(vertexCount);
    if (sums == nullptr) return false;
    ClearSums(sums, vertexCount);

    TriangleBatch batch;
    BatchTriangles(sums, &batch, vertices, vertexCount, indices, 0, indexCount);
    if (batch.count > 0) AddBatch(sums, &batch);
    NormalizeVertices(sums, vertices, 0, vertexCount);
    return true;
}

// Meshes of fewer triangles are done on the calling thread alone: below
// this, waking the workers costs about what they save. The crawl's own
// sums are kept up to the same size (kMaxTrianglesLeftToSum).
constexpr int kMinSharedTriangles = kMaxTrianglesLeftToSum;
// Triangles or vertices a thread takes at once (whole groups of four).
constexpr int kNormalChunk = 1024;
static_assert(kNormalChunk % kLanes == 0, "a chunk is whole groups of four");

// Every triangle's unit normal (x, y, z, 0).
KeptRecords faceNormals("the triangles' normals");

// The normals shared with the workers in three steps: every triangle's unit
// normal, in chunks taken by whoever comes first; the sums, by the calling
// thread alone, triangle by triangle in index order as above; every
// vertex's normal, in chunks again. Each triangle's and each vertex's
// operations are those of the one-thread path, so the bits are the same.
struct SharedNormals {
    WorkerPool* pool = nullptr;
    SurfVertex* vertices = nullptr;
    const uint32_t* indices = nullptr;  // none for the crawl's sums
    NormalSum* faces = nullptr;
    const NormalSum* sums = nullptr;
    int triangles = 0;
    int vertexCount = 0;
    int faceChunks = 0;
    int vertexChunks = 0;
    // Counters the threads change, each on a cache line of its own.
    alignas(64) std::atomic<int> nextFaceChunk{0};
    alignas(64) std::atomic<int> facesDone{0};
    alignas(64) std::atomic<bool> sumsReady{false};
    alignas(64) std::atomic<int> nextVertexChunk{0};
    alignas(64) std::atomic<int> verticesDone{0};
};

// The unit normals of the triangles of chunk `chunk` (those with an index
// out of range get none and are skipped when summing).
void FaceChunk(SharedNormals& n, int chunk) {
    const int first = chunk * kNormalChunk;
    const int last = first + kNormalChunk < n.triangles ? first + kNormalChunk : n.triangles;
    const uint32_t limit = static_cast<uint32_t>(n.vertexCount);
    const SurfVertex* v = n.vertices;
    for (int t = first; t < last; t += kLanes) {
        __m128 face[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) {
            face[lane] = _mm_setzero_ps();
            if (t + lane >= last) continue;
            const uint32_t* corner = &n.indices[3 * (t + lane)];
            if (corner[0] >= limit || corner[1] >= limit || corner[2] >= limit) continue;
            face[lane] = TriangleCross4(LoadPosition(v[corner[2]]), LoadPosition(v[corner[1]]),
                                        LoadPosition(v[corner[0]]));
        }
        NormalizeFour(face);
        for (int lane = 0; lane < kLanes && t + lane < last; ++lane) {
            _mm_store_ps(n.faces[t + lane].xyzw, face[lane]);
        }
    }
}

void VertexChunk(SharedNormals& n, int chunk) {
    const int first = chunk * kNormalChunk;
    const int last = first + kNormalChunk < n.vertexCount ? first + kNormalChunk : n.vertexCount;
    NormalizeVertices(n.sums, n.vertices, first, last);
}

// Takes chunks from `next` until there are none left of `chunks`, counting
// each one done in `done`.
template <class Work>
void TakeChunks(std::atomic<int>& next, std::atomic<int>& done, int chunks, Work work) {
    for (;;) {
        const int chunk = next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunks) return;
        work(chunk);
        done.fetch_add(1, std::memory_order_release);
    }
}

// The shared normals' last step on the calling thread: vertex chunks taken
// beside the workers until every one is done, then the task closed.
void FinishVertexChunks(SharedNormals& n) {
    TakeChunks(n.nextVertexChunk, n.verticesDone, n.vertexChunks,
               [&](int c) { VertexChunk(n, c); });
    SpinUntil([&] { return n.verticesDone.load(std::memory_order_acquire) == n.vertexChunks; });
    n.pool->Close();
}

void SharedNormalsTask(void* context, int) {
    SharedNormals& n = *static_cast<SharedNormals*>(context);
    TakeChunks(n.nextFaceChunk, n.facesDone, n.faceChunks, [&](int c) { FaceChunk(n, c); });
    SpinUntil([&] { return n.sumsReady.load(std::memory_order_acquire) || n.pool->Closing(); });
    if (!n.sumsReady.load(std::memory_order_acquire)) return;
    TakeChunks(n.nextVertexChunk, n.verticesDone, n.vertexChunks,
               [&](int c) { VertexChunk(n, c); });
}

bool ComputeVertexNormalsShared(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                                int indexCount) {
    const int triangles = indexCount / 3;
    if (triangles < kMinSharedTriangles) return false;
    WorkerPool* pool = SurfaceWorkerPool();
    if (pool == nullptr) return false;
    NormalSum* sums = normalSums.For(vertexCount);
    NormalSum* faces = faceNormals.For(triangles);
    if (sums == nullptr || faces == nullptr) return false;
    SharedNormals n;
    n.pool = pool;
    n.vertices = vertices;
    n.indices = indices;
    n.faces = faces;
    n.sums = sums;
    n.triangles = triangles;
    n.vertexCount = vertexCount;
    n.faceChunks = (triangles + kNormalChunk - 1) / kNormalChunk;
    n.vertexChunks = (vertexCount + kNormalChunk - 1) / kNormalChunk;
    pool->Open(SharedNormalsTask, &n);
    TakeChunks(n.nextFaceChunk, n.facesDone, n.faceChunks, [&](int c) { FaceChunk(n, c); });
    ClearSums(sums, vertexCount);
    SpinUntil([&] { return n.facesDone.load(std::memory_order_acquire) == n.faceChunks; });
    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    for (int t = 0; t < triangles; ++t) {
        const uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        const __m128 face = _mm_load_ps(faces[t].xyzw);
        AddTo4(&sums[i0], face);
        AddTo4(&sums[i1], face);
        AddTo4(&sums[i2], face);
    }
    n.sumsReady.store(true, std::memory_order_release);
    FinishVertexChunks(n);
    return true;
}

// Fewer vertices than this are normalised from the crawl's sums on the
// calling thread alone: below it, waking the workers costs about what they
// save.
constexpr int kMinSharedVertices = 4096;

// The normals from the sums the crawl made (surface/crawl/parallel/crawl_normals.h): each
// vertex's sum normalised, in chunks shared with the workers when there
// are enough vertices.
void NormalizeCrawlSums(const NormalSum* sums, SurfVertex* vertices, int vertexCount) {
    WorkerPool* pool = vertexCount >= kMinSharedVertices ? SurfaceWorkerPool() : nullptr;
    if (pool == nullptr) {
        NormalizeVertices(sums, vertices, 0, vertexCount);
        return;
    }
    SharedNormals n;
    n.pool = pool;
    n.vertices = vertices;
    n.sums = sums;
    n.vertexCount = vertexCount;
    n.vertexChunks = (vertexCount + kNormalChunk - 1) / kNormalChunk;
    n.sumsReady.store(true, std::memory_order_relaxed);
    pool->Open(SharedNormalsTask, &n);
    FinishVertexChunks(n);
}

#endif  // UZ_NORMALS_SSE2

}  // namespace

void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
#if UZ_NORMALS_SSE2
    if (const NormalSum* sums = TakeCrawlNormalSums(vertices, vertexCount, indices, indexCount)) {
        NormalizeCrawlSums(sums, vertices, vertexCount);
        return;
    }
    if (ComputeVertexNormalsShared(vertices, vertexCount, indices, indexCount)) return;
    if (ComputeVertexNormalsSse2(vertices, vertexCount, indices, indexCount)) return;
#endif
    ComputeVertexNormalsScalar(vertices, vertexCount, indices, indexCount);
}
