#include "surface/field_reach.h"

#include <cmath>

#include "surface/field_terms.h"
#include "surface/surface_settings.h"

namespace {

// Sequence codes beside the object indices: the start and the end of a
// child's partial sum.
constexpr uint16_t kOpenSubtree = 0xFFFE;
constexpr uint16_t kCloseSubtree = 0xFFFF;

// Slack added to the reach radius: a SurfObj whose centre is farther than
// 1 + this from every point of a cell contributes nothing there, whatever
// the rounding of the float distance (relative 1e-7 at most), also for
// centres far out in a large world.
double ReachSlack(const Vec3& centre) {
    const double far = std::fmax(std::fabs(centre.x), std::fmax(std::fabs(centre.y),
                                                                  std::fabs(centre.z)));
    return 1e-3 + 1e-5 * far;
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

// The cell range [lo, hi] covered by one sequence entry on each axis.
struct CellRange {
    int lo[3];
    int hi[3];
    bool sphere;  // test each cell against the reach sphere of `centre`
    Vec3 centre;
    double radius;
};

int CellIndex(double t, int dims) {
    if (!(t > 0.0)) return 0;
    if (t >= dims) return dims - 1;
    return static_cast<int>(t);
}

class GridBuilder {
  public:
    GridBuilder(FieldReach* reach) : reach_(reach) {}

    // Sets up the grid around the finite reach of the counted objects with
    // the given cell edge.
    void Layout(const double lo[3], const double hi[3], double cell) {
        reach_->inverseCell = 1.0 / cell;
        for (int a = 0; a < 3; ++a) {
            reach_->origin[a] = lo[a];
            const double cells = std::ceil((hi[a] - lo[a]) / cell);
            reach_->dims[a] = cells < 1.0 ? 1
                              : cells > kReachCellsPerAxis ? kReachCellsPerAxis
                                                           : static_cast<int>(cells);
        }
    }

    // The cells an entry covers: an object's reach box, or for a subtree
    // marker the union of its objects' (computed by the caller).
    CellRange ObjectRange(const SurfObj* obj) const {
        CellRange r;
        r.sphere = Finite(obj->position);
        r.centre = obj->position;
        r.radius = 1.0 + ReachSlack(obj->position);
        for (int a = 0; a < 3; ++a) {
            if (!r.sphere) {
                r.lo[a] = 0;
                r.hi[a] = reach_->dims[a] - 1;
                continue;
            }
            const double c = (&obj->position.x)[a];
            r.lo[a] = CellIndex((c - r.radius - reach_->origin[a]) * reach_->inverseCell,
                                reach_->dims[a]);
            r.hi[a] = CellIndex((c + r.radius - reach_->origin[a]) * reach_->inverseCell,
                                reach_->dims[a]);
        }
        return r;
    }

    bool SphereMeetsCell(const CellRange& r, int x, int y, int z) const {
        if (!r.sphere) return true;
        const int cell[3] = {x, y, z};
        const double size = 1.0 / reach_->inverseCell;
        double d2 = 0.0;
        for (int a = 0; a < 3; ++a) {
            const double lo = reach_->origin[a] + cell[a] * size;
            const double hi = lo + size;
            const double c = (&r.centre.x)[a];
            const double d = c < lo ? lo - c : (c > hi ? c - hi : 0.0);
            d2 += d * d;
        }
        return d2 <= r.radius * r.radius;
    }

    int CellOf(int x, int y, int z) const {
        return (z * reach_->dims[1] + y) * reach_->dims[0] + x;
    }

    // Calls visit(cell) for every cell the sequence entry at s covers.
    template <class Visit>
    void ForEachCell(int s, const CellRange* ranges, Visit visit) const {
        const CellRange& r = ranges[s];
        for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
            for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
                for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
                    if (SphereMeetsCell(r, x, y, z)) visit(CellOf(x, y, z));
                }
            }
        }
    }

    // Distributes the sequence over the cells; false when the entries would
    // not fit.
    bool Fill() {
        CellRange ranges[kReachSequenceCapacity];
        int open[kReachSequenceCapacity];
        int depth = 0;
        for (int s = 0; s < reach_->sequenceLength; ++s) {
            const uint16_t code = reach_->sequence[s];
            if (code == kOpenSubtree) {
                open[depth++] = s;
                ranges[s] = {{reach_->dims[0], reach_->dims[1], reach_->dims[2]},
                             {-1, -1, -1}, false, {0, 0, 0}, 0.0};
            } else if (code == kCloseSubtree) {
                const int o = open[--depth];
                ranges[s] = ranges[o];
                if (depth > 0) Grow(&ranges[open[depth - 1]], ranges[o]);
            } else {
                ranges[s] = ObjectRange(reach_->objects[code]);
                if (depth > 0) Grow(&ranges[open[depth - 1]], ranges[s]);
            }
        }
        const int cells = reach_->dims[0] * reach_->dims[1] * reach_->dims[2];
        int32_t* start = reach_->cellStart;
        for (int c = 0; c <= cells; ++c) start[c] = 0;
        long total = 0;
        for (int s = 0; s < reach_->sequenceLength; ++s) {
            ForEachCell(s, ranges, [&](int cell) {
                start[cell + 1] += 1;
                total += 1;
            });
            if (total > kReachEntryCapacity) return false;
        }
        for (int c = 0; c < cells; ++c) start[c + 1] += start[c];
        // start[c] now counts up as cell c fills; shifted back afterwards.
        for (int s = 0; s < reach_->sequenceLength; ++s) {
            ForEachCell(s, ranges, [&](int cell) { reach_->entries[start[cell]++] = reach_->sequence[s]; });
        }
        for (int c = cells; c > 0; --c) start[c] = start[c - 1];
        start[0] = 0;
        return true;
    }

  private:
    // A subtree marker covers the cells of all its objects (boxes, so that
    // the open and close markers land in exactly the same cells).
    static void Grow(CellRange* marker, const CellRange& inner) {
        for (int a = 0; a < 3; ++a) {
            if (inner.lo[a] < marker->lo[a]) marker->lo[a] = inner.lo[a];
            if (inner.hi[a] > marker->hi[a]) marker->hi[a] = inner.hi[a];
        }
    }

    FieldReach* reach_;
};

}  // namespace

int64_t fieldReachSamples = 0;
int64_t fieldReachTerms = 0;

void BuildFieldReach(FieldReach* reach) {
    reach->treeMode = UseSurfTree != 0;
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
    double lo[3] = {0.0, 0.0, 0.0};
    double hi[3] = {0.0, 0.0, 0.0};
    bool any = false;
    for (int i = 0; i < reach->objectCount; ++i) {
        const Vec3& c = reach->objects[i]->position;
        if (!Finite(c)) continue;
        const double r = 1.0 + ReachSlack(c);
        for (int a = 0; a < 3; ++a) {
            const double v = (&c.x)[a];
            if (!any || v - r < lo[a]) lo[a] = v - r;
            if (!any || v + r > hi[a]) hi[a] = v + r;
        }
        any = true;
    }
    double extent = 0.0;
    for (int a = 0; a < 3; ++a) extent = std::fmax(extent, hi[a] - lo[a]);
    double cell = std::fmax(kReachMinCellSize, extent / kReachCellsPerAxis);
    GridBuilder builder(reach);
    for (;;) {
        builder.Layout(lo, hi, cell);
        if (builder.Fill()) return;
        cell *= 2.0;
    }
}

namespace {

// Sums the flat list [entry, end) into *sum and *colour, kept in locals so
// that the loop does not store through the output pointers on every term.
// The float operations and their order are those of AddFieldContribution.
template <bool kBoundsTest, bool kColour>
void SumFlat(const FieldReach& reach, const uint16_t* entry, const uint16_t* end,
             const Vec3* point, float* sumOut, Vec4* colourOut) {
    float sum = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    const Vec3 p = *point;
    for (; entry != end; ++entry) {
        const SurfObj* obj = reach.objects[*entry];
        if (kBoundsTest && !FieldBoxContains(obj->bounds, &p)) continue;
        const float c = FieldContribution(FieldDistanceSq(&p, obj->position));
        if (!(c > 0.0f)) continue;
        sum += c;
        if (kColour) {
            r += c * obj->colour.x;
            g += c * obj->colour.y;
            b += c * obj->colour.z;
            a += c * obj->colour.w;
        }
    }
    *sumOut = sum;
    if (kColour) Vec4Set(colourOut, r, g, b, a);
}

}  // namespace

float SampleFieldInReach(const FieldReach& reach, const Vec3* point, Vec4* colourOut) {
    const bool withColour = UseColor != 0;
    if (withColour) Vec4Set(colourOut, 0.0f, 0.0f, 0.0f, 0.0f);
    if (reach.treeMode && (!reach.treeValid || !FieldBoxContains(reach.worldBox, point))) {
        return 0.0f;
    }
    const int x = CellIndex((point->x - reach.origin[0]) * reach.inverseCell, reach.dims[0]);
    const int y = CellIndex((point->y - reach.origin[1]) * reach.inverseCell, reach.dims[1]);
    const int z = CellIndex((point->z - reach.origin[2]) * reach.inverseCell, reach.dims[2]);
    const int cell = (z * reach.dims[1] + y) * reach.dims[0] + x;
    const uint16_t* entry = reach.entries + reach.cellStart[cell];
    const uint16_t* end = reach.entries + reach.cellStart[cell + 1];
    fieldReachSamples += 1;
    fieldReachTerms += end - entry;
    float sum = 0.0f;
    if (!reach.nested) {
        if (reach.treeMode) {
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
    } else {
        // The tree sum: each child's partial sum starts at 0 and is added to
        // its parent's when the child ends.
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
                const SurfObj* obj = reach.objects[*entry];
                if (FieldBoxContains(obj->bounds, point)) {
                    AddFieldContribution(obj, point, withColour, &partial[depth], colourOut);
                }
            }
        }
        sum = partial[0];
    }
    if (withColour) FinishFieldColour(sum, colourOut);
    return sum;
}
