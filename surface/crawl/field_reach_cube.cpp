// The field at the eight corners of one cube at once: one lane per corner,
// each lane doing exactly the float and double operations of
// SampleFieldInReach for its corner, in the same order, so every corner
// gets the same bits as its own sample would. The lanes share the list of
// the cube's corner 0, which serves all eight corners (FieldReachListAt);
// an entry that does not count at a corner adds exactly 0 there, as it
// does in the per-point sum.
//
// Eight corners cost about what one did point by point, and a corner that
// neighbouring cubes share is simply computed again rather than looked up:
// the lookups cost more than the sums.
//
// On x86-64 processors with AVX2 the eight lanes are one register; the
// code asks for AVX2 alone, without FMA, so that no a * b + c can become a
// fused multiply-add, which would round once instead of twice. Elsewhere
// (or when switched off) each corner is sampled on its own.

#include "surface/crawl/field_reach_cube.h"

#include "surface/field/field_terms.h"
#include "surface/objects/surface_settings.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define UZ_CUBE_LANES 1
#endif

namespace {

#if defined(UZ_CUBE_LANES)

#define UZ_LANES_TARGET __attribute__((target("avx2"), always_inline)) inline

// The corners' positions, one lane each.
struct CornerLanes {
    __m256 x, y, z;
};

struct CubeSums {
    __m256 sum, r, g, b, a;
};

// (float) of the double sum dx*dx + dy*dy + dz*dz per lane, as
// FieldDistanceSq rounds it.
UZ_LANES_TARGET __m256 DistanceSq(__m256 dx, __m256 dy, __m256 dz) {
    const __m256d xl = _mm256_cvtps_pd(_mm256_castps256_ps128(dx));
    const __m256d xh = _mm256_cvtps_pd(_mm256_extractf128_ps(dx, 1));
    const __m256d yl = _mm256_cvtps_pd(_mm256_castps256_ps128(dy));
    const __m256d yh = _mm256_cvtps_pd(_mm256_extractf128_ps(dy, 1));
    const __m256d zl = _mm256_cvtps_pd(_mm256_castps256_ps128(dz));
    const __m256d zh = _mm256_cvtps_pd(_mm256_extractf128_ps(dz, 1));
    const __m256d low =
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(xl, xl), _mm256_mul_pd(yl, yl)),
                      _mm256_mul_pd(zl, zl));
    const __m256d high =
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(xh, xh), _mm256_mul_pd(yh, yh)),
                      _mm256_mul_pd(zh, zh));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)),
                                _mm256_cvtpd_ps(high), 1);
}

// All-ones in the lanes inside `box` (inclusive on every side; a NaN
// coordinate is outside), as FieldBoxContains.
UZ_LANES_TARGET __m256 InsideBox(const Box3& box, const CornerLanes& p) {
    const __m256 x = _mm256_and_ps(_mm256_cmp_ps(_mm256_set1_ps(box.min.x), p.x, _CMP_LE_OQ),
                                   _mm256_cmp_ps(p.x, _mm256_set1_ps(box.max.x), _CMP_LE_OQ));
    const __m256 y = _mm256_and_ps(_mm256_cmp_ps(_mm256_set1_ps(box.min.y), p.y, _CMP_LE_OQ),
                                   _mm256_cmp_ps(p.y, _mm256_set1_ps(box.max.y), _CMP_LE_OQ));
    const __m256 z = _mm256_and_ps(_mm256_cmp_ps(_mm256_set1_ps(box.min.z), p.z, _CMP_LE_OQ),
                                   _mm256_cmp_ps(p.z, _mm256_set1_ps(box.max.z), _CMP_LE_OQ));
    return _mm256_and_ps(_mm256_and_ps(x, y), z);
}

// One entry's term per lane: its contribution where it is above 0, else
// +0 (maxps gives its second operand, +0, for a NaN and for a zero of
// either sign). With box tests, a failed one skips the term in the tree
// sum (kNested) and multiplies it by 0 in the flat sum, as the per-point
// sums do.
template <bool kNested, bool kBoundsTest>
UZ_LANES_TARGET __m256 Term(const SurfObj* obj, uint16_t code, const CornerLanes& p) {
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 d2 = DistanceSq(_mm256_sub_ps(p.x, _mm256_set1_ps(obj->position.x)),
                                 _mm256_sub_ps(p.y, _mm256_set1_ps(obj->position.y)),
                                 _mm256_sub_ps(p.z, _mm256_set1_ps(obj->position.z)));
    const __m256 c = _mm256_sub_ps(_mm256_div_ps(one, d2), one);
    __m256 w = _mm256_max_ps(c, _mm256_setzero_ps());
    if (kBoundsTest) {
        // An entry flagged kInsideBox passes in every lane; the test is
        // made for it too, since a jump on the flag mispredicts more than
        // the test costs.
        const __m256 flagged = _mm256_castsi256_ps(
            _mm256_set1_epi32(-static_cast<int32_t>((code & kInsideBox) != 0)));
        const __m256 inside = _mm256_or_ps(flagged, InsideBox(obj->bounds, p));
        w = kNested ? _mm256_and_ps(inside, w) : _mm256_mul_ps(w, _mm256_and_ps(inside, one));
    }
    return w;
}

template <bool kColour>
UZ_LANES_TARGET void AddColour(const SurfObj* obj, __m256 w, CubeSums* s) {
    if (!kColour) return;
    s->r = _mm256_add_ps(s->r, _mm256_mul_ps(w, _mm256_set1_ps(obj->colour.x)));
    s->g = _mm256_add_ps(s->g, _mm256_mul_ps(w, _mm256_set1_ps(obj->colour.y)));
    s->b = _mm256_add_ps(s->b, _mm256_mul_ps(w, _mm256_set1_ps(obj->colour.z)));
    s->a = _mm256_add_ps(s->a, _mm256_mul_ps(w, _mm256_set1_ps(obj->colour.w)));
}

// The sums over a list without subtree markers, as SumFlat forms them.
template <bool kBoundsTest, bool kColour>
UZ_LANES_TARGET CubeSums SumFlatCube(const FieldReach& reach, FieldReachList list,
                                     const CornerLanes& p) {
    CubeSums s = {_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(),
                  _mm256_setzero_ps(), _mm256_setzero_ps()};
    for (const uint16_t* entry = list.begin; entry != list.end; ++entry) {
        const uint16_t code = *entry;
        const SurfObj* obj = reach.objects[code & kObjectIndexMask];
        const __m256 w = Term<false, kBoundsTest>(obj, code, p);
        s.sum = _mm256_add_ps(s.sum, w);
        AddColour<kColour>(obj, w, &s);
    }
    return s;
}

// The tree sum over a list with subtree markers, as SumNested forms it:
// each child's partial sum starts at 0 and is added to its parent's when
// the child ends; the colours are summed flat.
template <bool kBoundsTest, bool kColour>
UZ_LANES_TARGET CubeSums SumNestedCube(const FieldReach& reach, FieldReachList list,
                                       const CornerLanes& p) {
    __m256 parents[kSurfTreeNodePool + 1];
    int depth = 0;
    CubeSums s = {_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(),
                  _mm256_setzero_ps(), _mm256_setzero_ps()};
    for (const uint16_t* entry = list.begin; entry != list.end; ++entry) {
        const uint16_t code = *entry;
        if (code == kOpenSubtree) {
            parents[depth++] = s.sum;
            s.sum = _mm256_setzero_ps();
        } else if (code == kCloseSubtree) {
            s.sum = _mm256_add_ps(parents[--depth], s.sum);
        } else {
            const SurfObj* obj = reach.objects[code & kObjectIndexMask];
            const __m256 w = Term<true, kBoundsTest>(obj, code, p);
            s.sum = _mm256_add_ps(s.sum, w);
            AddColour<kColour>(obj, w, &s);
        }
    }
    return s;
}

template <bool kNested, bool kBoundsTest, bool kColour>
UZ_LANES_TARGET void SampleLanes(const FieldReach& reach, FieldReachList list,
                                 const CornerLanes& p, bool inWorldBox,
                                 float value[kCubeCornerCount], CornerColours* colour) {
    CubeSums s = kNested ? SumNestedCube<kBoundsTest, kColour>(reach, list, p)
                         : SumFlatCube<kBoundsTest, kColour>(reach, list, p);
    if (kColour) {
        // FinishFieldColour: divided by the field where it is not 0.
        const __m256 nonZero = _mm256_cmp_ps(s.sum, _mm256_setzero_ps(), _CMP_NEQ_UQ);
        s.r = _mm256_blendv_ps(s.r, _mm256_div_ps(s.r, s.sum), nonZero);
        s.g = _mm256_blendv_ps(s.g, _mm256_div_ps(s.g, s.sum), nonZero);
        s.b = _mm256_blendv_ps(s.b, _mm256_div_ps(s.b, s.sum), nonZero);
        s.a = _mm256_blendv_ps(s.a, _mm256_div_ps(s.a, s.sum), nonZero);
    }
    if (reach.treeMode && !inWorldBox) {
        // Outside worldBounds the tree gives 0 and no colour.
        const __m256 inWorld = InsideBox(reach.worldBox, p);
        s.sum = _mm256_and_ps(inWorld, s.sum);
        s.r = _mm256_and_ps(inWorld, s.r);
        s.g = _mm256_and_ps(inWorld, s.g);
        s.b = _mm256_and_ps(inWorld, s.b);
        s.a = _mm256_and_ps(inWorld, s.a);
    }
    _mm256_storeu_ps(value, s.sum);
    if (kColour) {
        _mm256_storeu_ps(colour->r, s.r);
        _mm256_storeu_ps(colour->g, s.g);
        _mm256_storeu_ps(colour->b, s.b);
        _mm256_storeu_ps(colour->a, s.a);
    }
}

// Corner k of the cube lies at x[k >> 2 & 1], y[k >> 1 & 1], z[k & 1]
// (the corner numbering); low and high are the cube's two coordinates on
// each axis. Returns the case: bit k set when corner k's field is above
// `threshold`.
__attribute__((target("avx2"))) int SampleLanesOf(const FieldReach& reach, FieldReachList list,
                                                  const Vec3& low, const Vec3& high,
                                                  bool withColour, float threshold,
                                                  float value[kCubeCornerCount],
                                                  CornerColours* colour) {
    // A cube wholly inside worldBounds needs no per-lane test against it.
    const Box3& world = reach.worldBox;
    const bool inWorldBox = world.min.x <= low.x && high.x <= world.max.x &&
                            world.min.y <= low.y && high.y <= world.max.y &&
                            world.min.z <= low.z && high.z <= world.max.z;
    const CornerLanes p = {
        _mm256_setr_ps(low.x, low.x, low.x, low.x, high.x, high.x, high.x, high.x),
        _mm256_setr_ps(low.y, low.y, high.y, high.y, low.y, low.y, high.y, high.y),
        _mm256_setr_ps(low.z, high.z, low.z, high.z, low.z, high.z, low.z, high.z)};
    if (reach.nested && reach.boundsTests) {
        if (withColour) {
            SampleLanes<true, true, true>(reach, list, p, inWorldBox, value, colour);
        } else {
            SampleLanes<true, true, false>(reach, list, p, inWorldBox, value, colour);
        }
    } else if (reach.nested) {
        if (withColour) {
            SampleLanes<true, false, true>(reach, list, p, inWorldBox, value, colour);
        } else {
            SampleLanes<true, false, false>(reach, list, p, inWorldBox, value, colour);
        }
    } else if (reach.boundsTests) {
        if (withColour) {
            SampleLanes<false, true, true>(reach, list, p, inWorldBox, value, colour);
        } else {
            SampleLanes<false, true, false>(reach, list, p, inWorldBox, value, colour);
        }
    } else if (withColour) {
        SampleLanes<false, false, true>(reach, list, p, inWorldBox, value, colour);
    } else {
        SampleLanes<false, false, false>(reach, list, p, inWorldBox, value, colour);
    }
    const __m256 above = _mm256_cmp_ps(_mm256_loadu_ps(value), _mm256_set1_ps(threshold), _CMP_GT_OQ);
    return _mm256_movemask_ps(above);
}

#endif

}  // namespace

int SampleCubeInReach(FieldReach& reach, const LatticePoint& origin, const Vec3& low,
                      const Vec3& high, float threshold, float value[kCubeCornerCount],
                      CornerColours* colour) {
    const bool withColour = reach.withColour;
    int caseIndex = 0;
#if defined(UZ_CUBE_LANES)
    if (CubeLanesInUse() && !reach.shaped && !(reach.treeMode && !reach.treeValid)) {
        const int32_t lattice[3] = {origin.x, origin.y, origin.z};
        const FieldReachList list = FieldReachListAt(reach, lattice);
        reach.counts->samples += kCubeCornerCount;
        reach.counts->terms += kCubeCornerCount * (list.end - list.begin);
        return SampleLanesOf(reach, list, low, high, withColour, threshold, value, colour);
    }
#endif
    // Point by point, each corner through its own cell's list.
    for (int k = 0; k < kCubeCornerCount; ++k) {
        const int32_t lattice[3] = {origin.x + cornerOffset[k][0], origin.y + cornerOffset[k][1],
                                    origin.z + cornerOffset[k][2]};
        const Vec3 position = {(k & 4) != 0 ? high.x : low.x, (k & 2) != 0 ? high.y : low.y,
                               (k & 1) != 0 ? high.z : low.z};
        Vec4 cornerColour;
        value[k] = SampleFieldInReach(reach, lattice, &position, &cornerColour);
        if (withColour) colour->Set(k, cornerColour);
        if (value[k] > threshold) caseIndex |= 1 << k;
    }
    return caseIndex;
}
