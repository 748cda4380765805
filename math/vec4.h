#ifndef UZ_MATH_VEC4_H
#define UZ_MATH_VEC4_H

#include <cstddef>

// Four packed floats: an RGBA colour (x, y, z, w = red, green, blue, alpha)
// or the storage of a quaternion (Quat is this same type).
struct Vec4 {
    float x;
    float y;
    float z;
    float w;
};
static_assert(sizeof(Vec4) == 4 * sizeof(float), "Vec4 must be four packed floats");
static_assert(offsetof(Vec4, x) == 0 && offsetof(Vec4, y) == 4 && offsetof(Vec4, z) == 8 &&
                  offsetof(Vec4, w) == 12,
              "Vec4 components must be x, y, z, w in order");

// v = (x, y, z, w).
void Vec4Set(Vec4* v, float x, float y, float z, float w);
// dst = src.
void Vec4Copy(const Vec4* src, Vec4* dst);
// out = a + b.
void Vec4Add(const Vec4* a, const Vec4* b, Vec4* out);
// out = s * v.
void Vec4Scale(const Vec4* v, float s, Vec4* out);
// out = (1 - t) * a + t * b; t = 0 gives exactly a, t = 1 exactly b.
void Vec4Lerp(const Vec4* a, const Vec4* b, float t, Vec4* out);
// out = s * a + t * b.
void Vec4Combine(const Vec4* a, const Vec4* b, float s, float t, Vec4* out);

// Sum of the four products.
float Vec4Dot(const Vec4* a, const Vec4* b);
// v . v
float Vec4LengthSq(const Vec4* v);
// |v|
float Vec4Length(const Vec4* v);

// out = v / |v| as one reciprocal times v; when |v| is exactly 0 out is not
// written (same contract as Vec3Normalize).
void Vec4Normalize(const Vec4* v, Vec4* out);

#endif
