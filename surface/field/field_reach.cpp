#include "surface/field/field_reach.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "surface/field/field_terms.h"
#include "surface/field/testing.h"
#include "surface/objects/surface_settings.h"

FieldSampleCounts fieldReachCounts = {0, 0};

namespace {
bool vectorLanesWanted = true;
}  // namespace

bool CubeLanesAvailable() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void UseCubeLanes(bool wanted) {
    vectorLanesWanted = wanted;
}

bool CubeLanesInUse() {
    return vectorLanesWanted && CubeLanesAvailable();
}

namespace {

// Largest lattice cell number the grid works with; a region beyond it
// (an absurd world for the step) takes larger cells, up to 2^kMaxCellShift
// steps, and failing that one cell for everything.
constexpr double kMaxCellNumber = 1e15;
constexpr int kMaxCellShift = 60;

// Slack added to the reach radius: a SurfObj whose centre is farther than
// its radius + this from every point of a cell contributes nothing there, whatever
// the rounding of the float distance (relative 1e-7 at most), also for
// centres far out in a large world.
// A SurfObj of another radius r keeps the same slack relative to r (for
// r = 1 the sum is the same double).
double ReachRadius(const Vec3& centre, double radius) {
    const double far =
        std::fmax(std::fabs(centre.x), std::fmax(std::fabs(centre.y), std::fabs(centre.z)));
    return radius + 1e-3 * radius + 1e-5 * far;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Appends the tree sum's order of node's objects and subtrees.
void LinearizeTree(FieldReach* reach, const SurfTreeNode* node) {
    for (int i = 0; i < node->own; ++i) {
        reach->objects[reach->objectCount] = node->objects[i];
        reach->sequence[reach->sequenceLength++] = static_cast<uint16_t>(reach->objectCount++);
    }
    for (const SurfTreeNode* child : node->children) {
        if (child == nullptr) continue;
        reach->sequence[reach->sequenceLength++] = kOpenSubtree;
        reach->nested = true;
        LinearizeTree(reach, child);
        reach->sequence[reach->sequenceLength++] = kCloseSubtree;
    }
}

// Lays out cells of 2^shift steps over [lo, hi]; false when that needs
// more than kReachCellsPerAxis cells on an axis.
bool LayoutGrid(FieldReach* reach, const double lo[3], const double hi[3], int shift) {
    const double cell = std::ldexp(reach->step, shift);
    for (int a = 0; a < 3; ++a) {
        const double first = std::floor(lo[a] / cell);
        const double last = std::floor(hi[a] / cell);
        if (!(first > -kMaxCellNumber && last < kMaxCellNumber)) return false;
        if (last - first + 1.0 > kReachCellsPerAxis) return false;
        reach->originCell[a] = static_cast<int64_t>(first);
        reach->dims[a] = static_cast<int>(last - first) + 1;
    }
    reach->shift = shift;
    return true;
}

// The grid cell on `axis` of a lattice point, clamped to the grid (points
// beyond it are in no SurfObj's reach, so any cell's list serves them).
inline int LatticeCell(const FieldReach& reach, const int32_t lattice[3], int axis) {
    const int64_t c = (static_cast<int64_t>(lattice[axis]) >> reach.shift) - reach.originCell[axis];
    if (c < 0) return 0;
    if (c >= reach.dims[axis]) return reach.dims[axis] - 1;
    return static_cast<int>(c);
}

// Bit words of a set of counted SurfObjs.
constexpr int kObjectWords = (kMaxSurfObjs + 63) / 64;

#if defined(__x86_64__) && defined(__GNUC__)
// ObjectsInCellRange eight objects per step, for processors with AVX2.
__attribute__((target("avx2"))) void ObjectsInCellRangeLanes(const FieldReach& reach,
                                                              const int cell[3],
                                                              uint64_t out[kObjectWords]) {
    for (int w = 0; w < kObjectWords; ++w) out[w] = 0;
    const __m256i c[3] = {_mm256_set1_epi32(cell[0]), _mm256_set1_epi32(cell[1]),
                          _mm256_set1_epi32(cell[2])};
    for (int i = 0; i < reach.objectCount; i += 8) {
        __m256i outside = _mm256_setzero_si256();
        for (int a = 0; a < 3; ++a) {
            const __m256i low = _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(&reach.cellRangeLow[a][i]));
            const __m256i high = _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(&reach.cellRangeHigh[a][i]));
            outside = _mm256_or_si256(outside, _mm256_or_si256(_mm256_cmpgt_epi32(low, c[a]),
                                                               _mm256_cmpgt_epi32(c[a], high)));
        }
        uint64_t bits = static_cast<uint64_t>(
            ~_mm256_movemask_ps(_mm256_castsi256_ps(outside)) & 0xFF);
        // Lanes past the last object read the padding; they are dropped.
        if (reach.objectCount - i < 8) bits &= (uint64_t{1} << (reach.objectCount - i)) - 1;
        out[i >> 6] |= bits << (i & 63);
    }
}
#define UZ_RANGE_LANES 1
#endif

// The counted SurfObjs whose cell ranges hold cell `cell`, as bits. No
// branch depends on the objects: about one in five passes, at random, so
// a test with a jump each would mostly mispredict.
void ObjectsInCellRange(const FieldReach& reach, const int cell[3], uint64_t out[kObjectWords]) {
#if defined(UZ_RANGE_LANES)
    if (CubeLanesInUse()) {
        ObjectsInCellRangeLanes(reach, cell, out);
        return;
    }
#endif
    for (int w = 0; w < kObjectWords; ++w) {
        // Each word is gathered in a register: or-ing into memory would put
        // every object behind the store of the one before.
        uint64_t word = 0;
        const int end = std::min(reach.objectCount, (w + 1) * 64);
        for (int i = w * 64; i < end; ++i) {
            const bool in = (reach.cellRangeLow[0][i] <= cell[0]) &
                            (cell[0] <= reach.cellRangeHigh[0][i]) &
                            (reach.cellRangeLow[1][i] <= cell[1]) &
                            (cell[1] <= reach.cellRangeHigh[1][i]) &
                            (reach.cellRangeLow[2][i] <= cell[2]) &
                            (cell[2] <= reach.cellRangeHigh[2][i]);
            word |= static_cast<uint64_t>(in) << (i & 63);
        }
        out[w] = word;
    }
}

// The cell range on one axis of a reach [lo, hi] in world units: the
// cells whose closed boxes [i, i + 1] * cellSize meet it, widened by a
// hair that no rounding of the divisions here or of the boxes' corners in
// the exact test can get past; clamped to the grid (and one beyond it).
void ReachCellRange(const FieldReach& reach, int axis, double lo, double hi, int32_t* first,
                    int32_t* last) {
    const double from = lo / reach.cellSize;
    const double to = hi / reach.cellSize;
    const double slack = 1e-9 * std::fmax(1.0, std::fmax(std::fabs(from), std::fabs(to)));
    const double low = std::ceil(from - 1.0 - slack) - reach.originCell[axis];
    const double high = std::floor(to + slack) - reach.originCell[axis];
    const double limit = reach.dims[axis];
    *first = static_cast<int32_t>(std::fmax(-1.0, std::fmin(low, limit)));
    *last = static_cast<int32_t>(std::fmax(-1.0, std::fmin(high, limit)));
}

// True when the reach of `obj` may meet cell `cell` (x, y, z): its centre
// is within the reach radius of the cell's box. Non-finite centres are
// kept everywhere and left to the exact per-object tests.
bool ReachMeetsCell(const FieldReach& reach, int object, const double lo[3], const double hi[3]) {
    const double reachSq = reach.reachSq[object];
    if (reachSq < 0.0) return true;
    const double* c = reach.centre[object];
    double d2 = 0.0;
    for (int a = 0; a < 3; ++a) {
        // The distance beyond the cell on this axis, or 0 inside it, as
        // maxima rather than jumps (the centre is finite here).
        const double below = lo[a] - c[a];
        const double above = c[a] - hi[a];
        const double beyond = below > above ? below : above;
        const double d = beyond > 0.0 ? beyond : 0.0;
        d2 += d * d;
    }
    return d2 <= reachSq;
}

// True when the bounds of object `object` hold the cell [lo, hi] with the
// reach slack to spare on every side, so that every lattice point of the
// cell, whatever the rounding of its float position, passes the box test.
bool BoundsHoldCell(const FieldReach& reach, int object, const double lo[3], const double hi[3]) {
    if (reach.reachSq[object] < 0.0) return false;
    const Box3& box = reach.objects[object]->bounds;
    const double slack = reach.boundsSlack[object];
    const double min[3] = {box.min.x, box.min.y, box.min.z};
    const double max[3] = {box.max.x, box.max.y, box.max.z};
    bool holds = true;
    for (int a = 0; a < 3; ++a) holds &= (min[a] + slack < lo[a]) & (hi[a] < max[a] - slack);
    return holds;
}

// Makes the list of cell `index` (x, y, z): the summing order without the
// objects out of reach and without the subtrees left empty.
void MakeCellList(FieldReach& reach, int index, const int cell[3]) {
    reach.cellStamp[index] = reach.stamp;
    if (reach.entriesUsed + reach.sequenceLength > kReachEntryCapacity) {
        // No room: the whole order, which the exact tests make right.
        reach.cellFirst[index] = -1;
        reach.cellLength[index] = reach.sequenceLength;
        return;
    }
    double lo[3];
    double hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = static_cast<double>(reach.originCell[a] + cell[a]) * reach.cellSize;
        hi[a] = lo[a] + reach.cellSize;
    }
    uint16_t* out = reach.entries + reach.entriesUsed;
    int n = 0;
    uint64_t candidates[kObjectWords];
    ObjectsInCellRange(reach, cell, candidates);
    if (!reach.nested) {
        // Without subtree markers the order is that of the object indices.
        for (int w = 0; w < kObjectWords; ++w) {
            for (uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
                // Written in any case and kept when the reach meets the
                // cell: out has room for every candidate.
                const int code = w * 64 + __builtin_ctzll(bits);
                const bool meets = ReachMeetsCell(reach, code, lo, hi);
                const bool inside = reach.boundsTests && BoundsHoldCell(reach, code, lo, hi);
                out[n] = static_cast<uint16_t>(code | (inside ? kInsideBox : 0));
                n += meets;
            }
        }
        reach.cellFirst[index] = reach.entriesUsed;
        reach.cellLength[index] = n;
        reach.entriesUsed += n;
        return;
    }
    for (int s = 0; s < reach.sequenceLength; ++s) {
        const uint16_t code = reach.sequence[s];
        if (code == kOpenSubtree) {
            out[n++] = code;
        } else if (code == kCloseSubtree) {
            if (out[n - 1] == kOpenSubtree) {
                n -= 1;  // an empty subtree adds exactly 0
            } else {
                out[n++] = code;
            }
        } else if (((candidates[code >> 6] >> (code & 63)) & 1) != 0 &&
                   ReachMeetsCell(reach, code, lo, hi)) {
            const bool inside = reach.boundsTests && BoundsHoldCell(reach, code, lo, hi);
            out[n++] = inside ? static_cast<uint16_t>(code | kInsideBox) : code;
        }
    }
    reach.cellFirst[index] = reach.entriesUsed;
    reach.cellLength[index] = n;
    reach.entriesUsed += n;
}

// c when c > 0, else 0 (NaN included), without a branch: the compiler
// keeps `c > 0 ? c : 0` as a jump, which the crawl's points mispredict.
inline float PositivePart(float c) {
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(c), _mm_setzero_ps()));
#else
    return c > 0.0f ? c : 0.0f;
#endif
}

// Sums the flat list [entry, end) into *sumOut and *colourOut. Every term
// is computed and the ones that do not count add exactly 0 (x + 0 is x for
// every float sum here), so the loop has no branch that depends on the
// point: whether a point lies in an object's box or inside its reach is
// close to a coin toss along the surface, and mispredicted branches cost
// more than the terms themselves. The one branch left, on an entry's
// kInsideBox flag, is the same for every point of a cell, so it is
// predicted once the cell's first points have passed. The float operations
// and their order are those of AddFieldContribution; sums and colours are
// kept in locals so the loop does not store through the output pointers on
// every term.
template <bool kBoundsTest, bool kColour>
void SumFlat(const FieldReach& reach, const uint16_t* entry, const uint16_t* end, const Vec3* point,
             float* sumOut, Vec4* colourOut) {
    float sum = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    const Vec3 p = *point;
    for (; entry != end; ++entry) {
        const uint16_t code = *entry;
        const SurfObj* obj = reach.objects[code & kObjectIndexMask];
        const float c = FieldContribution(FieldDistanceSq(&p, obj->position));
        // c where it counts, else 0 (also for NaN), and the box test as a
        // factor of 1 or 0. A counted c times 1 is c; an uncounted one is
        // finite (a point outside the box is about 1 from the centre), so
        // times 0 it is 0.
        float w = PositivePart(c);
        if (kBoundsTest && (code & kInsideBox) == 0) {
            const Box3& box = obj->bounds;
            const bool inside = (box.min.x <= p.x) & (p.x <= box.max.x) & (box.min.y <= p.y) &
                                (p.y <= box.max.y) & (box.min.z <= p.z) & (p.z <= box.max.z);
            w *= static_cast<float>(inside);
        }
        sum += w;
        if (kColour) {
            // Colours are finite, so an uncounted term adds exactly 0.
            r += w * obj->colour.x;
            g += w * obj->colour.y;
            b += w * obj->colour.z;
            a += w * obj->colour.w;
        }
    }
    *sumOut = sum;
    if (kColour) {
        colourOut->x = r;
        colourOut->y = g;
        colourOut->z = b;
        colourOut->w = a;
    }
}

// The tree sum over a list with subtree markers: each child's partial sum
// starts at 0 and is added to its parent's when the child ends.
float SumNested(const FieldReach& reach, const uint16_t* entry, const uint16_t* end,
                const Vec3* point, bool withColour, Vec4* colourOut) {
    float partial[kSurfTreeNodePool + 1];
    int depth = 0;
    partial[0] = 0.0f;
    for (; entry != end; ++entry) {
        if (*entry == kOpenSubtree) {
            partial[++depth] = 0.0f;
        } else if (*entry == kCloseSubtree) {
            const float child = partial[depth--];
            partial[depth] += child;
        } else {
            const SurfObj* obj = reach.objects[*entry & kObjectIndexMask];
            if (!reach.boundsTests || (*entry & kInsideBox) != 0 ||
                FieldBoxContains(obj->bounds, point)) {
                AddFieldContribution(obj, point, withColour, &partial[depth], colourOut);
            }
        }
    }
    return partial[0];
}

// The sum over a list, shaped terms: the tree sum's nesting where the list
// has markers, one partial sum otherwise, with the branches written out.
// Fewer scenes come this way, and they are not the ones the crawl's speed
// is measured at.
float SumShaped(const FieldReach& reach, const uint16_t* entry, const uint16_t* end,
                const Vec3* point, bool withColour, Vec4* colourOut) {
    float partial[kSurfTreeNodePool + 1];
    int depth = 0;
    partial[0] = 0.0f;
    float colourWeight = 0.0f;
    for (; entry != end; ++entry) {
        if (*entry == kOpenSubtree) {
            partial[++depth] = 0.0f;
        } else if (*entry == kCloseSubtree) {
            const float child = partial[depth--];
            partial[depth] += child;
        } else {
            const int i = *entry & kObjectIndexMask;
            const SurfObj* obj = reach.objects[i];
            if (!reach.boundsTests || (*entry & kInsideBox) != 0 ||
                FieldBoxContains(obj->bounds, point)) {
                AddShapedContribution(obj, reach.radiusSq[i], reach.weight[i], point, withColour,
                                      &partial[depth], &colourWeight, colourOut);
            }
        }
    }
    if (withColour) FinishFieldColour(colourWeight, colourOut);
    return partial[0];
}

}  // namespace

void BuildFieldReach(FieldReach* reach, float step) {
    reach->step = step;
    reach->treeMode = UseSurfTree != 0;
    reach->withColour = UseColor != 0;
    reach->counts = &fieldReachCounts;
    reach->nested = false;
    reach->objectCount = 0;
    reach->sequenceLength = 0;
    const SurfTreeNode* root = reach->treeMode ? SurfTreeRoot() : nullptr;
    reach->treeValid = root != nullptr;
    reach->worldBox = worldBounds;
    if (reach->treeMode) {
        if (root != nullptr) LinearizeTree(reach, root);
    } else if (surfObjs != nullptr) {
        for (int i = 0; i < surfObjArrayCount; ++i) {
            reach->objects[i] = &surfObjs[i];
            reach->sequence[reach->sequenceLength++] = static_cast<uint16_t>(i);
        }
        reach->objectCount = surfObjArrayCount;
    }
    reach->shaped = surfObjsShaped;
    for (int i = 0; reach->shaped && i < reach->objectCount; ++i) {
        const SurfObjShape& shape = SurfObjShapeOf(reach->objects[i]);
        reach->radiusSq[i] = shape.radius * shape.radius;
        reach->weight[i] = SurfObjWeight(shape);
    }
    reach->boundsTests = false;
    for (int i = 0; reach->treeMode && i < reach->objectCount; ++i) {
        const SurfObj* obj = reach->objects[i];
        const Vec3& p = obj->position;
        const Box3& b = obj->bounds;
        const float r = SurfObjShapeOf(obj).radius;
        const bool reachBox = b.min.x == p.x - r && b.min.y == p.y - r && b.min.z == p.z - r &&
                              b.max.x == p.x + r && b.max.y == p.y + r && b.max.z == p.z + r;
        if (!reachBox) reach->boundsTests = true;
    }
    // The region every finite reach lies in.
    double lo[3] = {0.0, 0.0, 0.0};
    double hi[3] = {0.0, 0.0, 0.0};
    bool any = false;
    for (int i = 0; i < reach->objectCount; ++i) {
        const Vec3& c = reach->objects[i]->position;
        reach->centre[i][0] = c.x;
        reach->centre[i][1] = c.y;
        reach->centre[i][2] = c.z;
        reach->reachSq[i] = -1.0;
        if (!Finite(c)) continue;
        const double r = ReachRadius(c, SurfObjShapeOf(reach->objects[i]).radius);
        reach->reachSq[i] = r * r;
        for (int a = 0; a < 3; ++a) {
            const double v = (&c.x)[a];
            if (!any || v - r < lo[a]) lo[a] = v - r;
            if (!any || v + r > hi[a]) hi[a] = v + r;
        }
        any = true;
    }
    // The smallest cells of at least kReachMinCellSize that the grid holds.
    int shift = 0;
    while (shift < kMaxCellShift &&
           std::ldexp(static_cast<double>(step), shift) < kReachMinCellSize) {
        ++shift;
    }
    while (shift <= kMaxCellShift && !LayoutGrid(reach, lo, hi, shift)) ++shift;
    if (shift > kMaxCellShift) {
        reach->shift = 0;
        for (int a = 0; a < 3; ++a) {
            reach->originCell[a] = 0;
            reach->dims[a] = 1;
        }
    }
    reach->cellSize = std::ldexp(static_cast<double>(step), reach->shift);
    for (int i = 0; i < reach->objectCount; ++i) {
        const double r = reach->reachSq[i] < 0.0 ? -1.0 : std::sqrt(reach->reachSq[i]);
        reach->boundsSlack[i] = r - SurfObjShapeOf(reach->objects[i]).radius;
        for (int a = 0; a < 3; ++a) {
            if (r < 0.0) {
                reach->cellRangeLow[a][i] = -1;
                reach->cellRangeHigh[a][i] = reach->dims[a];
            } else {
                ReachCellRange(*reach, a, reach->centre[i][a] - r, reach->centre[i][a] + r,
                               &reach->cellRangeLow[a][i], &reach->cellRangeHigh[a][i]);
            }
        }
    }
    // A new stamp forgets every cell's list.
    if (++reach->stamp == 0) {
        std::memset(reach->cellStamp, 0, sizeof reach->cellStamp);
        reach->stamp = 1;
    }
    reach->entriesUsed = 0;
}

FieldReachList FieldReachListAt(FieldReach& reach, const int32_t lattice[3]) {
    const int cell[3] = {LatticeCell(reach, lattice, 0), LatticeCell(reach, lattice, 1),
                         LatticeCell(reach, lattice, 2)};
    const int index = (cell[2] * reach.dims[1] + cell[1]) * reach.dims[0] + cell[0];
    if (reach.cellStamp[index] != reach.stamp) MakeCellList(reach, index, cell);
    const uint16_t* entry =
        reach.cellFirst[index] < 0 ? reach.sequence : reach.entries + reach.cellFirst[index];
    return {entry, entry + reach.cellLength[index]};
}

float SampleFieldInReach(FieldReach& reach, const int32_t lattice[3], const Vec3* point,
                         Vec4* colourOut) {
    const bool withColour = reach.withColour;
    if (withColour) *colourOut = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
    if (reach.treeMode && (!reach.treeValid || !FieldBoxContains(reach.worldBox, point))) {
        return 0.0f;
    }
    const FieldReachList list = FieldReachListAt(reach, lattice);
    const uint16_t* entry = list.begin;
    const uint16_t* end = list.end;
    reach.counts->samples += 1;
    reach.counts->terms += end - entry;
    if (reach.shaped) return SumShaped(reach, entry, end, point, withColour, colourOut);
    float sum;
    if (reach.nested) {
        sum = SumNested(reach, entry, end, point, withColour, colourOut);
    } else if (reach.boundsTests) {
        if (withColour) {
            SumFlat<true, true>(reach, entry, end, point, &sum, colourOut);
        } else {
            SumFlat<true, false>(reach, entry, end, point, &sum, colourOut);
        }
    } else if (withColour) {
        SumFlat<false, true>(reach, entry, end, point, &sum, colourOut);
    } else {
        SumFlat<false, false>(reach, entry, end, point, &sum, colourOut);
    }
    if (withColour) FinishFieldColour(sum, colourOut);
    return sum;
}
