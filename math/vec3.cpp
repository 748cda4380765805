#include "math/vec3.h"

#include "math/scalar.h"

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
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

float Vec3LengthSq(const Vec3* v) {
    return Vec3Dot(v, v);
}

float Vec3Length(const Vec3* v) {
    return MathSqrt(Vec3LengthSq(v));
}

float Vec3DistanceSq(const Vec3* a, const Vec3* b) {
    Vec3 d;
    Vec3Sub(a, b, &d);
    return Vec3LengthSq(&d);
}

float Vec3Distance(const Vec3* a, const Vec3* b) {
    return MathSqrt(Vec3DistanceSq(a, b));
}

float Vec3Triple(const Vec3* a, const Vec3* b, const Vec3* c) {
    Vec3 axb;
    Vec3Cross(a, b, &axb);
    return Vec3Dot(&axb, c);
}

void Vec3Normalize(const Vec3* v, Vec3* out) {
    const float len = Vec3Length(v);
    if (len == 0.0f) {
        return;
    }
    Vec3Scale(v, 1.0f / len, out);
}

void Vec3TriangleCross(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out) {
    Vec3 pq;
    Vec3 rq;
    Vec3Sub(p, q, &pq);
    Vec3Sub(r, q, &rq);
    Vec3Cross(&pq, &rq, out);
}

void Vec3TriangleNormal(const Vec3* p, const Vec3* q, const Vec3* r, Vec3* out) {
    Vec3TriangleCross(p, q, r, out);
    Vec3Normalize(out, out);
}
