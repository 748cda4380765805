/*
 * Provides arithmetic, products, lengths and triangle normals for three-float vectors.
 * Componentwise functions store as they go, since each result needs only the matching input
 * components, while Vec3Cross mixes components and computes all three before storing. Dot products
 * and lengths share one sum in double, and distances, triple products and normals are built on
 * them.
 */
#include "math/vec3.h"

#include <cmath>

namespace {

// a . b carried in double: no underflow for tiny vectors, one rounding at
// the end.
double DotDouble(const Vec3* a, const Vec3* b) {
    return static_cast<double>(a->x) * b->x + static_cast<double>(a->y) * b->y +
           static_cast<double>(a->z) * b->z;
}

}  // namespace

void Vec3Set(Vec3* v, float x, float y, float z) {
    v->x = x;
    v->y = y;
    v->z = z;
}

void Vec3Copy(const Vec3* src, Vec3* dst) {
    *dst = *src;
}

void Vec3Add(const Vec3* a, const Vec3* b, Vec3* out) {
    out->x = a->x + b->x;
    out->y = a->y + b->y;
    out->z = a->z + b->z;
}

void Vec3Sub(const Vec3* a, const Vec3* b, Vec3* out) {
    out->x = a->x - b->x;
    out->y = a->y - b->y;
    out->z = a->z - b->z;
}

void Vec3Mul(const Vec3* a, const Vec3* b, Vec3* out) {
    out->x = a->x * b->x;
    out->y = a->y * b->y;
    out->z = a->z * b->z;
}

void Vec3Scale(const Vec3* v, float s, Vec3* out) {
    out->x = s * v->x;
    out->y = s * v->y;
    out->z = s * v->z;
}

void Vec3MulAdd(const Vec3* a, const Vec3* b, float s, Vec3* out) {
    out->x = a->x + s * b->x;
    out->y = a->y + s * b->y;
    out->z = a->z + s * b->z;
}

void Vec3Lerp(const Vec3* a, const Vec3* b, float t, Vec3* out) {
    // t = 1 computes a + (b - a), which rounding can leave slightly off b. t is not clamped.
    out->x = a->x + t * (b->x - a->x);
    out->y = a->y + t * (b->y - a->y);
    out->z = a->z + t * (b->z - a->z);
}

void Vec3Cross(const Vec3* a, const Vec3* b, Vec3* out) {
    const float x = a->y * b->z - a->z * b->y;
    const float y = a->z * b->x - a->x * b->z;
    const float z = a->x * b->y - a->y * b->x;
    Vec3Set(out, x, y, z);
}

float Vec3Dot(const Vec3* a, const Vec3* b) {
    return static_cast<float>(DotDouble(a, b));
}

float Vec3LengthSq(const Vec3* v) {
    return Vec3Dot(v, v);
}

float Vec3Length(const Vec3* v) {
    // The root is taken before rounding to float: (1e-30, 0, 0) has the square 1e-60, which is 0
    // as a float, yet its length comes out as 1e-30. Vec3LengthSq returns 0 for it.
    return static_cast<float>(std::sqrt(DotDouble(v, v)));
}

float Vec3DistanceSq(const Vec3* a, const Vec3* b) {
    Vec3 d;
    Vec3Sub(a, b, &d);
    return Vec3LengthSq(&d);
}

float Vec3Distance(const Vec3* a, const Vec3* b) {
    Vec3 d;
    Vec3Sub(a, b, &d);
    return Vec3Length(&d);
}

float Vec3Triple(const Vec3* a, const Vec3* b, const Vec3* c) {
    Vec3 axb;
    Vec3Cross(a, b, &axb);
    // The signed volume spanned by the three vectors: X, Y, Z gives 1, and swapping two of them
    // gives -1.
    return Vec3Dot(&axb, c);
}

void Vec3Normalize(const Vec3* v, Vec3* out) {
    const float len = Vec3Length(v);
    // A zero vector leaves out unwritten, so a caller with a separate out must give it a value
    // first.
    if (len == 0.0f) {
        return;
    }
    // The reciprocal is taken once, in double, so that it cannot overflow
    // for the tiniest (denormal) lengths; each component is rounded once.
    const double inv = 1.0 / len;
    Vec3Set(out, static_cast<float>(v->x * inv), static_cast<float>(v->y * inv),
            static_cast<float>(v->z * inv));
}

void Vec3TriangleCross(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out) {
    Vec3 pq;
    Vec3 rq;
    Vec3Sub(p, q, &pq);
    Vec3Sub(r, q, &rq);
    // Both edges start at q, so the order of the points sets the side: (1, 0, 0), the origin, (0,
    // 1, 0) gives +Z. The length is twice the triangle's area.
    Vec3Cross(&pq, &rq, out);
}

void Vec3TriangleNormal(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out) {
    Vec3TriangleCross(p, q, r, out);
    // When the cross product is zero, as for coinciding points, out stays the zero vector.
    Vec3Normalize(out, out);
}
