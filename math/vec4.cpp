/*
 * Component-wise arithmetic on four-float vectors, with results written through an out pointer.
 * Dot products and lengths share one sum carried in double, and normalising builds on that length.
 * Each output component is computed from the same component of the inputs, so out may be one of
 * the inputs.
 */
#include "math/vec4.h"

#include <cmath>

namespace {

// a . b carried in double: no underflow for tiny vectors, one rounding at
// the end.
double DotDouble(const Vec4* a, const Vec4* b) {
    return static_cast<double>(a->x) * b->x + static_cast<double>(a->y) * b->y +
           static_cast<double>(a->z) * b->z + static_cast<double>(a->w) * b->w;
}

}  // namespace

void Vec4Set(Vec4* v, float x, float y, float z, float w) {
    v->x = x;
    v->y = y;
    v->z = z;
    v->w = w;
}

void Vec4Copy(const Vec4* src, Vec4* dst) {
    *dst = *src;
}

void Vec4Add(const Vec4* a, const Vec4* b, Vec4* out) {
    out->x = a->x + b->x;
    out->y = a->y + b->y;
    out->z = a->z + b->z;
    out->w = a->w + b->w;
}

void Vec4Scale(const Vec4* v, float s, Vec4* out) {
    out->x = s * v->x;
    out->y = s * v->y;
    out->z = s * v->z;
    out->w = s * v->w;
}

void Vec4Lerp(const Vec4* a, const Vec4* b, float t, Vec4* out) {
    // t is not clamped, so values outside 0..1 extrapolate. With t = 0.25, s is 0.75, and
    // components 2 and 6 give 1.5 + 1.5 = 3.
    const float s = 1.0f - t;
    out->x = s * a->x + t * b->x;
    out->y = s * a->y + t * b->y;
    out->z = s * a->z + t * b->z;
    out->w = s * a->w + t * b->w;
}

void Vec4Combine(const Vec4* a, const Vec4* b, float s, float t, Vec4* out) {
    out->x = s * a->x + t * b->x;
    out->y = s * a->y + t * b->y;
    out->z = s * a->z + t * b->z;
    out->w = s * a->w + t * b->w;
}

float Vec4Dot(const Vec4* a, const Vec4* b) {
    return static_cast<float>(DotDouble(a, b));
}

float Vec4LengthSq(const Vec4* v) {
    return Vec4Dot(v, v);
}

float Vec4Length(const Vec4* v) {
    // The root is taken before rounding to float: a component of 1e20 squares to 1e40, which fits
    // a double but not a float.
    return static_cast<float>(std::sqrt(DotDouble(v, v)));
}

void Vec4Normalize(const Vec4* v, Vec4* out) {
    const float len = Vec4Length(v);
    if (len == 0.0f) {
        return;
    }
    // One reciprocal, in double so that it cannot overflow for denormal
    // lengths; each component is rounded once.
    const double inv = 1.0 / len;
    Vec4Set(out, static_cast<float>(v->x * inv), static_cast<float>(v->y * inv),
            static_cast<float>(v->z * inv), static_cast<float>(v->w * inv));
}
