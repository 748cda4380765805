/*
 * Prepare flattens the crawled mesh into distinct lattice points, each with a run of pointers to
 * the SurfObjs that contribute there; Evaluate walks those runs and does only the summing. Prepare
 * needs a finished crawl, since it reads the mesh's globals. Evaluate reads positions and colours
 * through the pointers, but the runs stay as Prepare left them, so moved SurfObjs need another
 * Prepare.
 */
#include "bench/lower_bound.h"

#include <algorithm>
#include <tuple>

#include "surface/crawl/crawl_state.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/field/field.h"
#include "surface/objects/surface_settings.h"

namespace {

float DistanceSq(const Vec3& p, const Vec3& c) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    const float dz = p.z - c.z;
    return static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                              static_cast<double>(dz) * dz);
}

}  // namespace

void FieldLowerBound::Prepare(LowerBoundPoints which) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> lattice;
    for (int v = 0; v < VtxCount; ++v) {
        const LatticePoint& lower = crawlState.vertexEdge[v];
        // The key's top two bits hold the edge's axis, 0 to 2 for x to z; the unsigned cast keeps
        // axis 2, which sets the sign bit, from shifting down as a negative.
        const int axis = static_cast<int>(static_cast<uint32_t>(surfVertices[v].key) >> 30);
        if (which == LowerBoundPoints::EdgeEnds) {
            lattice.emplace_back(lower.x, lower.y, lower.z);
            lattice.emplace_back(lower.x + (axis == 0), lower.y + (axis == 1),
                                 lower.z + (axis == 2));
            continue;
        }
        // The four cubes that share the edge, each with its eight corners:
        // on the edge's axis the cubes start at its lower end, on the other
        // two one step below it or at it.
        const int32_t low[3] = {lower.x - (axis != 0), lower.y - (axis != 1),
                                lower.z - (axis != 2)};
        // An x edge at (5, 2, 7) gives x 5..6, y 1..3 and z 6..8: 18 points.
        for (int32_t x = low[0]; x <= lower.x + 1; ++x) {
            for (int32_t y = low[1]; y <= lower.y + 1; ++y) {
                for (int32_t z = low[2]; z <= lower.z + 1; ++z) lattice.emplace_back(x, y, z);
            }
        }
    }
    // Neighbouring edges yield the same points, and unique drops only adjacent duplicates, so the
    // sort comes first.
    std::sort(lattice.begin(), lattice.end());
    lattice.erase(std::unique(lattice.begin(), lattice.end()), lattice.end());
    points_.clear();
    // The leading 0 lets point i own the entries from listStart_[i] up to listStart_[i + 1]; equal
    // ends mean no sources.
    listStart_.assign(1, 0);
    sources_.clear();
    const float step = SurfStepSize;
    for (const auto& [x, y, z] : lattice) {
        const Vec3 p = {static_cast<float>(x) * step, static_cast<float>(y) * step,
                        static_cast<float>(z) * step};
        points_.push_back(p);
        for (int i = 0; i < surfObjArrayCount; ++i) {
            if (FieldContribution(DistanceSq(p, surfObjs[i].position)) > 0.0f) {
                sources_.push_back(&surfObjs[i]);
            }
        }
        listStart_.push_back(static_cast<int32_t>(sources_.size()));
    }
    colours_.assign(points_.size(), Vec4{0, 0, 0, 0});
}

float FieldLowerBound::Evaluate() {
    float checksum = 0.0f;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = points_[i];
        float sum = 0.0f;
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        for (int32_t s = listStart_[i]; s < listStart_[i + 1]; ++s) {
            const SurfObj* obj = sources_[s];
            const float c = FieldContribution(DistanceSq(p, obj->position));
            sum += c;
            r += c * obj->colour.x;
            g += c * obj->colour.y;
            b += c * obj->colour.z;
            a += c * obj->colour.w;
        }
        // The mean weighted by contribution: 1 and 3 with reds 1 and 0 give 0.25. A zero sum skips
        // the division and keeps the earlier colour.
        if (sum != 0.0f) colours_[i] = {r / sum, g / sum, b / sum, a / sum};
        checksum += sum;
    }
    return checksum;
}
