/*
 * Builds the surface mesh the plain way, by visiting every cube of a grid laid over the whole
 * world bounds. Run makes three passes whose order matters: the SurfObjs add their field and
 * weighted colour to the grid points, the colour sums are divided into means, then the cubes are
 * contoured through the case tables into shared vertices and an index list. It reads the SurfObjs,
 * their bounds, worldBounds and the settings as they stand and updates none of them, so they must
 * be current before the call.
 */
#include "bench/full_grid_baseline.h"

#include <cmath>

#include "surface/crawl/crawl_tables.h"
#include "surface/field/field.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"

namespace {

// Wraps rather than clamps: 1.5 scales to 382.5, is cut to 382 and gives 126. The negated test
// also catches NaN, which, like a value outside int32_t, has no defined conversion.
uint8_t ColourByte(float c) {
    const float scaled = c * 255.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
}

}  // namespace

// Returns the number of triangles; the mesh itself stays in vertices_ and indices_ until the next
// run replaces it.
int FullGridBaseline::Run() {
    const float step = SurfStepSize;
    const float threshold = SurfThreshold;
    // Grid points lie at whole multiples of the step from the world's origin, and x0_ is the first
    // one's number. Bounds of -1.05 to 1.05 at step 0.1 give -11 to 11, so 23 points: the + 1
    // counts points, not cubes.
    x0_ = static_cast<int32_t>(std::floor(worldBounds.min.x / step));
    y0_ = static_cast<int32_t>(std::floor(worldBounds.min.y / step));
    z0_ = static_cast<int32_t>(std::floor(worldBounds.min.z / step));
    nx_ = static_cast<int32_t>(std::ceil(worldBounds.max.x / step)) - x0_ + 1;
    ny_ = static_cast<int32_t>(std::ceil(worldBounds.max.y / step)) - y0_ + 1;
    nz_ = static_cast<int32_t>(std::ceil(worldBounds.max.z / step)) - z0_ + 1;
    const size_t points = static_cast<size_t>(nx_) * ny_ * nz_;
    value_.assign(points, 0.0f);
    colour_.assign(points, Vec4{0, 0, 0, 0});
    // Sampling: each SurfObj adds itself to the points of its bounds.
    for (int i = 0; i < surfObjArrayCount; ++i) {
        const SurfObj& obj = surfObjs[i];
        // Rounds inwards, unlike the grid's own bounds, so only points inside the SurfObj's bounds
        // are visited. Clamping keeps the range in the grid; when first exceeds last, the loop
        // does nothing.
        const int xa = std::max(0, static_cast<int>(std::ceil(obj.bounds.min.x / step)) - x0_);
        const int xb =
            std::min(nx_ - 1, static_cast<int>(std::floor(obj.bounds.max.x / step)) - x0_);
        const int ya = std::max(0, static_cast<int>(std::ceil(obj.bounds.min.y / step)) - y0_);
        const int yb =
            std::min(ny_ - 1, static_cast<int>(std::floor(obj.bounds.max.y / step)) - y0_);
        const int za = std::max(0, static_cast<int>(std::ceil(obj.bounds.min.z / step)) - z0_);
        const int zb =
            std::min(nz_ - 1, static_cast<int>(std::floor(obj.bounds.max.z / step)) - z0_);
        for (int z = za; z <= zb; ++z) {
            const float dz = static_cast<float>(z + z0_) * step - obj.position.z;
            for (int y = ya; y <= yb; ++y) {
                const float dy = static_cast<float>(y + y0_) * step - obj.position.y;
                // The squares are summed in double and rounded to float once, when the squared
                // distance is passed to FieldContribution.
                const double dyz = static_cast<double>(dy) * dy + static_cast<double>(dz) * dz;
                size_t at = (static_cast<size_t>(z) * ny_ + y) * nx_ + xa;
                for (int x = xa; x <= xb; ++x, ++at) {
                    const float dx = static_cast<float>(x + x0_) * step - obj.position.x;
                    const float c =
                        FieldContribution(static_cast<float>(static_cast<double>(dx) * dx + dyz));
                    // Also skips NaN. As only positive amounts are added, a sum of zero later
                    // means that nothing reached the point.
                    if (!(c > 0.0f)) continue;
                    value_[at] += c;
                    colour_[at].x += c * obj.colour.x;
                    colour_[at].y += c * obj.colour.y;
                    colour_[at].z += c * obj.colour.z;
                    colour_[at].w += c * obj.colour.w;
                }
            }
        }
    }
    for (size_t i = 0; i < points; ++i) {
        const float sum = value_[i];
        // Avoids dividing by zero; such a point keeps its zero colour. Elsewhere contributions of
        // 0.3 and 0.1 weigh their colours 0.75 and 0.25.
        if (sum == 0.0f) continue;
        colour_[i].x /= sum;
        colour_[i].y /= sum;
        colour_[i].z /= sum;
        colour_[i].w /= sum;
    }
    // Contouring: every cube of the grid.
    edgeVertex_.assign(points * 3, -1);
    vertices_.clear();
    indices_.clear();
    const size_t strideY = nx_;
    const size_t strideZ = static_cast<size_t>(nx_) * ny_;
    // In a corner's number bit 2 is a step in x, bit 1 in y and bit 0 in z, so corner 5 is 1 +
    // strideZ. The case tables and cornerOffset must use the same numbering.
    const size_t cornerStride[kCubeCornerCount] = {
        0, strideZ, strideY, strideY + strideZ, 1, 1 + strideZ, 1 + strideY, 1 + strideY + strideZ};
    for (int z = 0; z + 1 < nz_; ++z) {
        for (int y = 0; y + 1 < ny_; ++y) {
            size_t base = (static_cast<size_t>(z) * ny_ + y) * nx_;
            for (int x = 0; x + 1 < nx_; ++x, ++base) {
                int caseIndex = 0;
                for (int k = 0; k < kCubeCornerCount; ++k) {
                    // A value equal to the threshold counts as outside. Corners 0 and 4 alone
                    // above it give case 1 + 16 = 17.
                    if (value_[base + cornerStride[k]] > threshold) caseIndex |= 1 << k;
                }
                const uint16_t crossed = edgeTable[caseIndex];
                if (crossed == 0) continue;
                // Filled for crossed edges only, so triTable may name no other edge of the case.
                int32_t vertexOf[kCubeEdgeCount];
                for (int e = 0; e < kCubeEdgeCount; ++e) {
                    if ((crossed & (1u << e)) == 0) continue;
                    const size_t a = base + cornerStride[edgeCorners[e][0]];
                    const size_t b = base + cornerStride[edgeCorners[e][1]];
                    // Each point owns three slots, one per axis. Cubes sharing an edge reuse its
                    // vertex because they reach the same slot, which needs edgeCorners to give the
                    // same grid point first in each of them.
                    int32_t& slot = edgeVertex_[a * 3 + edgeAxis[e]];
                    if (slot < 0) {
                        const float va = value_[a];
                        const float vb = value_[b];
                        // The fraction of the way from b back to a: with va 0, vb 0.8 and
                        // threshold 0.6 it is 0.25. The colours below therefore weigh a by t and b
                        // by s.
                        float t = (vb - threshold) / (vb - va);
                        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
                        SurfVertex v = {};
                        // Corner b in whole steps from the origin. With lx 5, dxa -1, t 0.25 and
                        // step 0.1 the position is 4.75 * 0.1 = 0.475.
                        const int32_t lx = x + x0_ + cornerOffset[edgeCorners[e][1]][0];
                        const int32_t ly = y + y0_ + cornerOffset[edgeCorners[e][1]][1];
                        const int32_t lz = z + z0_ + cornerOffset[edgeCorners[e][1]][2];
                        const float s = (1.0f - t);
                        const float dxa = static_cast<float>(-cornerOffset[edgeCorners[e][1]][0] +
                                                             cornerOffset[edgeCorners[e][0]][0]);
                        const float dya = static_cast<float>(-cornerOffset[edgeCorners[e][1]][1] +
                                                             cornerOffset[edgeCorners[e][0]][1]);
                        const float dza = static_cast<float>(-cornerOffset[edgeCorners[e][1]][2] +
                                                             cornerOffset[edgeCorners[e][0]][2]);
                        v.position = {(static_cast<float>(lx) + t * dxa) * step,
                                      (static_cast<float>(ly) + t * dya) * step,
                                      (static_cast<float>(lz) + t * dza) * step};
                        const Vec4& ca = colour_[a];
                        const Vec4& cb = colour_[b];
                        v.colour[0] = ColourByte(s * cb.x + t * ca.x);
                        v.colour[1] = ColourByte(s * cb.y + t * ca.y);
                        v.colour[2] = ColourByte(s * cb.z + t * ca.z);
                        v.colour[3] = ColourByte(s * cb.w + t * ca.w);
                        // Taken before the push, when the size is still the new vertex's index.
                        slot = static_cast<int32_t>(vertices_.size());
                        vertices_.push_back(v);
                    }
                    vertexOf[e] = slot;
                }
                // triCount counts indices, not triangles: each turn adds one, and the return value
                // divides by 3.
                for (int j = 0; j < triCount[caseIndex]; ++j) {
                    indices_.push_back(static_cast<uint32_t>(vertexOf[triTable[caseIndex][j]]));
                }
            }
        }
    }
    return static_cast<int>(indices_.size() / 3);
}
