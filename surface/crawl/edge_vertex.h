#pragma once
// The vertex a cube makes on one of its crossed edges, from its corners'
// values and colours: shared by the crawl and the threads that sample
// cubes beside it, which must make the same bits.

#include <cmath>
#include <cstdint>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/crawl/crawl_state.h"
#include "surface/crawl/crawl_tables.h"

namespace edge_vertex_detail {

// c * 255 truncated toward zero, kept to its low 8 bits. Values the
// conversion cannot represent (NaN, infinities, beyond the int range) give
// 0.
inline uint8_t ColourByte(float c) {
    const float scaled = c * 255.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
}

// Where along edge a-b (t = 0 at b, t = 1 at a) the straight line between
// the corner values meets the threshold, clamped to [0, 1]. An infinite
// corner value (a corner exactly on a SurfObj's centre) puts the vertex on
// the other, finite corner.
inline float CrossingRatio(float valueA, float valueB, const VertexStyle& style) {
    if (style.forceRatio) return 0.5f;
    float t = (valueB - style.threshold) / (valueB - valueA);
    if (std::isnan(t)) t = valueB > valueA ? 1.0f : 0.0f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return t;
}

inline Vec3 CornerPosition(const CornerView& cube, int k) {
    return Vec3{(k & 4) != 0 ? cube.high.x : cube.low.x, (k & 2) != 0 ? cube.high.y : cube.low.y,
                (k & 1) != 0 ? cube.high.z : cube.low.z};
}

}  // namespace edge_vertex_detail

// The vertex on crossed edge e of `cube`: where along the edge the corner
// values meet the threshold, with the colour blended there (or SurfColor);
// the same bits whichever of the edge's cubes makes it, on whichever
// thread. Inline: the crawl and the workers make one for nearly every
// cube.
inline EdgeVertex EdgeVertexOf(int e, const CornerView& cube, const VertexStyle& style) {
    const int a = edgeCorners[e][0];
    const int b = edgeCorners[e][1];
    EdgeVertex v;
    const float t = edge_vertex_detail::CrossingRatio(cube.value[a], cube.value[b], style);
    // Vec3Lerp(b, a, t) and below Vec4Lerp(b, a, t), written out with the
    // same operations so that they stay inline on this path.
    const Vec3 from = edge_vertex_detail::CornerPosition(cube, b);
    const Vec3 to = edge_vertex_detail::CornerPosition(cube, a);
    v.position.x = from.x + t * (to.x - from.x);
    v.position.y = from.y + t * (to.y - from.y);
    v.position.z = from.z + t * (to.z - from.z);
    Vec4 colour;
    if (style.useColour) {
        // At an end of the edge the colour is that corner's own, so that a
        // vertex put on the finite corner does not take in the undefined
        // colour of a corner that lies on a SurfObj's centre.
        if (t == 0.0f) {
            colour = cube.colour->Of(b);
        } else if (t == 1.0f) {
            colour = cube.colour->Of(a);
        } else {
            const Vec4 below = cube.colour->Of(b);
            const Vec4 above = cube.colour->Of(a);
            const float s = 1.0f - t;
            colour.x = s * below.x + t * above.x;
            colour.y = s * below.y + t * above.y;
            colour.z = s * below.z + t * above.z;
            colour.w = s * below.w + t * above.w;
        }
    } else {
        colour = style.surfColour;
    }
    v.colour[0] = edge_vertex_detail::ColourByte(colour.x);
    v.colour[1] = edge_vertex_detail::ColourByte(colour.y);
    v.colour[2] = edge_vertex_detail::ColourByte(colour.z);
    v.colour[3] = edge_vertex_detail::ColourByte(colour.w);
    return v;
}

