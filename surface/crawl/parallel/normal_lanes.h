#pragma once
// The SSE2 steps of the mesh's normals, shared by the normals of a whole
// mesh (surface/world/world_normals.h) and the sums the crawl keeps while it
// makes the mesh (surface/crawl/parallel/crawl_normals.h). Each step makes exactly the
// float and double operations of the vector library's Vec3TriangleNormal,
// Vec3Add and Vec3Normalize, in the same order for every element, so every
// path gives the same bits. Include it only from sources built with
// -ffp-contract=off, so that no a * b + c becomes a fused multiply-add.

#if defined(__SSE2__) && !defined(UZ_PORTABLE_NORMALS)
#define UZ_NORMALS_SSE2 1
#include <emmintrin.h>

#include "console/console.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/surf_vertex.h"

namespace normal_lanes {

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
// array comes in), so frames allocate nothing. Their storage comes from the
// mesh's allocator; a size that cannot be had is refused with a message
// (once) and the old records kept, and the caller makes the normals
// without them. One mesh at a time: the world is drawn from one thread.
class KeptRecords {
  public:
    // `what` names the records in the message.
    explicit KeptRecords(const char* what) : what_(what) {}

    // Room for `count` records, or null when the memory cannot be had.
    NormalSum* For(int count) {
        if (count > capacity_) {
            const int wanted = count > surfVertexCapacity ? count : surfVertexCapacity;
            if (refused_.Holds(wanted)) return nullptr;
            // Up to the default capacity resident at once, as the mesh is.
            if (!records_.Make(static_cast<size_t>(wanted), wanted <= kResidentSurfMeshCapacity)) {
                refused_.Note(wanted);
                Printf(
                    "SurfMeshCapacity: no memory for %s (%d records); the normals are made "
                    "without them\n",
                    what_, wanted);
                return nullptr;
            }
            capacity_ = wanted;
            refused_.Clear();
        }
        return records_.Data();
    }

  private:
    const char* what_;
    ZeroedArray<NormalSum> records_;
    int capacity_ = 0;
    // The size last refused.
    StorageRefusal refused_;
};

inline void ClearSums(NormalSum* sums, int vertexCount) {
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
inline void AddBatch(NormalSum* sums, TriangleBatch* batch) {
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

// Puts the whole triangles of indices[first .. indexCount) into the batch,
// in index order, adding each full batch to the sums; a triangle with a
// corner at or beyond vertexCount is skipped. Returns where it stopped
// (after the last whole triangle); what is left in the batch waits for the
// caller's last AddBatch.
inline int BatchTriangles(NormalSum* sums, TriangleBatch* batch, const SurfVertex* vertices,
                          int vertexCount, const uint32_t* indices, int first, int indexCount) {
    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    int t = first;
    for (; t + 2 < indexCount; t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        // (p2 - p1) x (p0 - p1), which equals (p1 - p0) x (p2 - p0).
        const int slot = batch->count++;
        batch->faces[slot] = TriangleCross4(LoadPosition(vertices[i2]), LoadPosition(vertices[i1]),
                                            LoadPosition(vertices[i0]));
        batch->corners[slot][0] = i0;
        batch->corners[slot][1] = i1;
        batch->corners[slot][2] = i2;
        if (batch->count == kTrianglesPerBatch) AddBatch(sums, batch);
    }
    return t;
}

// The normals of vertices [first, last): their sums normalised, four at a
// time.
inline void NormalizeVertices(const NormalSum* sums, SurfVertex* vertices, int first, int last) {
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

}  // namespace normal_lanes

#endif  // SSE2
