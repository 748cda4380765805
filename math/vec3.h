#ifndef UZ_MATH_VEC3_H
#define UZ_MATH_VEC3_H

#include <cstddef>

// Three packed floats: a position, direction, velocity or normal.
// Arrays of Vec3 are contiguous floats (x0 y0 z0 x1 y1 z1 ...).
struct Vec3 {
    float x;
    float y;
    float z;
};
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Vec3 must be three packed floats");
static_assert(offsetof(Vec3, x) == 0 && offsetof(Vec3, y) == 4 && offsetof(Vec3, z) == 8,
              "Vec3 components must be x, y, z in order");

// v = (x, y, z).
void Vec3Set(Vec3* v, float x, float y, float z);
// dst = src.
void Vec3Copy(const Vec3* src, Vec3* dst);
// out = a + b.
void Vec3Add(const Vec3* a, const Vec3* b, Vec3* out);
// out = a - b.
void Vec3Sub(const Vec3* a, const Vec3* b, Vec3* out);
// out = a * b, component by component.
void Vec3Mul(const Vec3* a, const Vec3* b, Vec3* out);
// out = s * v.
void Vec3Scale(const Vec3* v, float s, Vec3* out);
// out = a + s * b.
void Vec3MulAdd(const Vec3* a, const Vec3* b, float s, Vec3* out);
// out = a + t * (b - a); t = 0 gives a, t = 1 gives b (up to rounding).
void Vec3Lerp(const Vec3* a, const Vec3* b, float t, Vec3* out);
// out = a x b (right-handed).
void Vec3Cross(const Vec3* a, const Vec3* b, Vec3* out);

// a . b
float Vec3Dot(const Vec3* a, const Vec3* b);
// v . v
float Vec3LengthSq(const Vec3* v);
// |v|
float Vec3Length(const Vec3* v);
// |a - b| squared, and |a - b|.
float Vec3DistanceSq(const Vec3* a, const Vec3* b);
float Vec3Distance(const Vec3* a, const Vec3* b);
// (a x b) . c: the signed volume of the parallelepiped on a, b, c.
float Vec3Triple(const Vec3* a, const Vec3* b, const Vec3* c);

// out = v / |v|, computed as one reciprocal times v. When |v| is exactly 0,
// out is not written at all and keeps what it held (in place: stays zero).
// There is no epsilon: any non-zero length is normalised.
void Vec3Normalize(const Vec3* v, Vec3* out);
// out = (p - q) x (r - q), not normalised. It points to the side from which
// p, q, r run clockwise (counter-clockwise r, q, p), with twice the
// triangle's area as its length.
void Vec3TriangleCross(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out);
// out = the unit normal of the triangle, Vec3Normalize of Vec3TriangleCross.
// For collinear or coincident points out becomes (0, 0, 0).
void Vec3TriangleNormal(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out);

#endif
