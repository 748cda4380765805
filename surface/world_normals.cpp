#include "surface/world_normals.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <new>

#include "math/vec3.h"
#include "surface/cube_prefetch.h"
#include "surface/surf_vertex.h"

// UZ_PORTABLE_NORMALS builds only the portable loop, as on a target
// without SSE2; the tests build it so too, to check that loop as well.
#if defined(__SSE2__) && !defined(UZ_PORTABLE_NORMALS)
#define UZ_NORMALS_SSE2 1
#include <emmintrin.h>
#endif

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
        Vec3 n = TriangleCross(vertices[i2].position, vertices[i1].position,
                               vertices[i0].position);
        NormalizeInPlace(&n);
        AddTo(&vertices[i0].normal, n);
        AddTo(&vertices[i1].normal, n);
        AddTo(&vertices[i2].normal, n);
    }

    for (int v = 0; v < vertexCount; ++v) NormalizeInPlace(&vertices[v].normal);
}

namespace {

#if UZ_NORMALS_SSE2

// Four triangles' normals are made at once, one per SSE lane (the double
// steps two lanes at a time), then added to their vertices one triangle
// after the other, in index order, since the order of float additions
// decides the bits of every sum. The sums are kept apart from the 40-byte
// vertices, one 16-byte x, y, z, 0 record per vertex, so that each addition
// is one aligned load, add and store.
constexpr int kLanes = 4;

// One vertex's running sum; the fourth float stays 0.
struct alignas(16) NormalSum {
    float xyzw[4];
};

// Records kept from frame to frame: the first time a mesh needs them they
// grow to the mesh's vertex capacity (and again only when a larger vertex
// array comes in), so frames allocate nothing. One mesh at a time: the
// world is drawn from one thread.
class KeptRecords {
  public:
    // Room for `count` records, or null when the memory cannot be had.
    NormalSum* For(int count) {
        if (count > capacity_) {
            const int wanted = count > surfVertexCapacity ? count : surfVertexCapacity;
            std::unique_ptr<NormalSum[]> grown(new (std::nothrow) NormalSum[wanted]);
            if (!grown) return nullptr;
            records_ = std::move(grown);
            capacity_ = wanted;
        }
        return records_.get();
    }

  private:
    std::unique_ptr<NormalSum[]> records_;
    int capacity_ = 0;
};

// Every vertex's running sum.
KeptRecords normalSums;

void ClearSums(NormalSum* sums, int vertexCount) {
    const __m128 zero = _mm_setzero_ps();
    for (int v = 0; v < vertexCount; ++v) _mm_store_ps(sums[v].xyzw, zero);
}

// x, y, z of a position; the fourth float is whatever follows the position
// in the vertex (the first of its normal), and is never used.
inline __m128 LoadPosition(const SurfVertex& v) {
    return _mm_loadu_ps(&v.position.x);
}

// TriangleCross on vectors whose first three floats are x, y and z; the
// fourth float of the result is unspecified.
inline __m128 TriangleCross4(__m128 p, __m128 q, __m128 r) {
    const __m128 a = _mm_sub_ps(p, q);
    const __m128 b = _mm_sub_ps(r, q);
    const __m128 aYzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 aZxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bYzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 bZxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    return _mm_sub_ps(_mm_mul_ps(aYzx, bZxy), _mm_mul_ps(aZxy, bYzx));
}

// The two halves of four floats, widened to double.
inline __m128d LowHalf(__m128 v) {
    return _mm_cvtps_pd(v);
}
inline __m128d HighHalf(__m128 v) {
    return _mm_cvtps_pd(_mm_movehl_ps(v, v));
}
// Two pairs of doubles rounded to four floats, low pair first.
inline __m128 Narrow(__m128d low, __m128d high) {
    return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
}

// The reciprocals of two lengths, each the square root of a sum of squares
// rounded to float as NormalizeInPlace keeps it. A zero length gets 1: the
// vector is then all zeros (any non-zero float squared is at least 2^-298,
// well within double), and multiplying by 1 keeps it, signs of zero
// included, as NormalizeInPlace leaves it alone.
inline __m128d ReciprocalLengths(__m128d lengthSq) {
    const __m128d length = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_sqrt_pd(lengthSq)));
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d isZero = _mm_cmpeq_pd(length, _mm_setzero_pd());
    return _mm_or_pd(_mm_andnot_pd(isZero, _mm_div_pd(one, length)), _mm_and_pd(isZero, one));
}

// NormalizeInPlace on four vectors held as their x, y and z lanes.
inline void NormalizeInPlace4(__m128* x, __m128* y, __m128* z) {
    const __m128d xl = LowHalf(*x), xh = HighHalf(*x);
    const __m128d yl = LowHalf(*y), yh = HighHalf(*y);
    const __m128d zl = LowHalf(*z), zh = HighHalf(*z);
    const __m128d invLow = ReciprocalLengths(
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(xl, xl), _mm_mul_pd(yl, yl)), _mm_mul_pd(zl, zl)));
    const __m128d invHigh = ReciprocalLengths(
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(xh, xh), _mm_mul_pd(yh, yh)), _mm_mul_pd(zh, zh)));
    *x = Narrow(_mm_mul_pd(xl, invLow), _mm_mul_pd(xh, invHigh));
    *y = Narrow(_mm_mul_pd(yl, invLow), _mm_mul_pd(yh, invHigh));
    *z = Narrow(_mm_mul_pd(zl, invLow), _mm_mul_pd(zh, invHigh));
}

// The first three floats of four vectors normalised in place; the fourth
// floats become 0, whatever they held.
inline void NormalizeFour(__m128 v[kLanes]) {
    _MM_TRANSPOSE4_PS(v[0], v[1], v[2], v[3]);
    NormalizeInPlace4(&v[0], &v[1], &v[2]);
    v[3] = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(v[0], v[1], v[2], v[3]);
}

inline void AddTo4(NormalSum* sum, __m128 n) {
    _mm_store_ps(sum->xyzw, _mm_add_ps(_mm_load_ps(sum->xyzw), n));
}

inline void StoreNormal(SurfVertex* vertex, __m128 n) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&vertex->normal.x), n);
    _mm_store_ss(&vertex->normal.z, _mm_movehl_ps(n, n));
}

// Triangles whose normals are made together before any is added to its
// vertices: separating the steps lets the processor overlap the long
// square root and division of one group of four with the next, where one
// group at a time left it waiting on each group's chain. A multiple of four;
// the batch (1.75 kB) lives on the stack.
constexpr int kTrianglesPerBatch = 64;
static_assert(kTrianglesPerBatch % kLanes == 0, "a batch is whole groups of four");

// The triangles gathered so far in a batch: their cross products (normalised
// in place) and corner indices.
struct TriangleBatch {
    __m128 faces[kTrianglesPerBatch];
    uint32_t corners[kTrianglesPerBatch][3];
    int count = 0;
};

// Normalises the batch's cross products and adds them to the sums of their
// corners, triangle by triangle; empties the batch.
void AddBatch(NormalSum* sums, TriangleBatch* batch) {
    const int count = batch->count;
    int padded = count;
    for (; padded % kLanes != 0; ++padded) batch->faces[padded] = _mm_setzero_ps();
    for (int t = 0; t < padded; t += kLanes) NormalizeFour(&batch->faces[t]);
    for (int t = 0; t < count; ++t) {
        const __m128 face = batch->faces[t];
        AddTo4(&sums[batch->corners[t][0]], face);
        AddTo4(&sums[batch->corners[t][1]], face);
        AddTo4(&sums[batch->corners[t][2]], face);
    }
    batch->count = 0;
}

// The normals of vertices [first, last): their sums normalised, four at a
// time.
void NormalizeVertices(const NormalSum* sums, SurfVertex* vertices, int first, int last) {
    for (int v = first; v < last; v += kLanes) {
        const int count = last - v < kLanes ? last - v : kLanes;
        __m128 n[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) {
            n[lane] = lane < count ? _mm_load_ps(sums[v + lane].xyzw) : _mm_setzero_ps();
        }
        NormalizeFour(n);
        for (int lane = 0; lane < count; ++lane) StoreNormal(&vertices[v + lane], n[lane]);
    }
}

bool ComputeVertexNormalsSse2(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                              int indexCount) {
    NormalSum* sums = normalSums.For(vertexCount);
    if (sums == nullptr) return false;
    ClearSums(sums, vertexCount);

    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    TriangleBatch batch;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        // (p2 - p1) x (p0 - p1), which equals (p1 - p0) x (p2 - p0).
        const int slot = batch.count++;
        batch.faces[slot] = TriangleCross4(LoadPosition(vertices[i2]),
                                           LoadPosition(vertices[i1]),
                                           LoadPosition(vertices[i0]));
        batch.corners[slot][0] = i0;
        batch.corners[slot][1] = i1;
        batch.corners[slot][2] = i2;
        if (batch.count == kTrianglesPerBatch) AddBatch(sums, &batch);
    }
    if (batch.count > 0) AddBatch(sums, &batch);
    NormalizeVertices(sums, vertices, 0, vertexCount);
    return true;
}

// Meshes of fewer triangles are done on the calling thread alone: below
// this, waking the workers costs about what they save.
constexpr int kMinSharedTriangles = 8192;
// Triangles or vertices a thread takes at once (whole groups of four).
constexpr int kNormalChunk = 1024;
static_assert(kNormalChunk % kLanes == 0, "a chunk is whole groups of four");

// Every triangle's unit normal (x, y, z, 0).
KeptRecords faceNormals;

// The normals shared with the workers in three steps: every triangle's unit
// normal, in chunks taken by whoever comes first; the sums, by the calling
// thread alone, triangle by triangle in index order as above; every
// vertex's normal, in chunks again. Each triangle's and each vertex's
// operations are those of the one-thread path, so the bits are the same.
struct SharedNormals {
    WorkerPool* pool;
    SurfVertex* vertices;
    const uint32_t* indices;
    NormalSum* faces;
    NormalSum* sums;
    int triangles;
    int vertexCount;
    int faceChunks;
    int vertexChunks;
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

void SharedNormalsTask(void* context, int) {
    SharedNormals& n = *static_cast<SharedNormals*>(context);
    TakeChunks(n.nextFaceChunk, n.facesDone, n.faceChunks, [&](int c) { FaceChunk(n, c); });
    SpinUntil([&] { return n.sumsReady.load(std::memory_order_acquire) || n.pool->Closing(); });
    if (!n.sumsReady.load(std::memory_order_acquire)) return;
    TakeChunks(n.nextVertexChunk, n.verticesDone, n.vertexChunks, [&](int c) { VertexChunk(n, c); });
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
    TakeChunks(n.nextVertexChunk, n.verticesDone, n.vertexChunks,
               [&](int c) { VertexChunk(n, c); });
    SpinUntil([&] { return n.verticesDone.load(std::memory_order_acquire) == n.vertexChunks; });
    pool->Close();
    return true;
}

#endif  // UZ_NORMALS_SSE2

}  // namespace

void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
#if UZ_NORMALS_SSE2
    if (ComputeVertexNormalsShared(vertices, vertexCount, indices, indexCount)) return;
    if (ComputeVertexNormalsSse2(vertices, vertexCount, indices, indexCount)) return;
#endif
    ComputeVertexNormalsScalar(vertices, vertexCount, indices, indexCount);
}
