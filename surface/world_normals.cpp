#include "surface/world_normals.h"

#include <cmath>

#include "math/vec3.h"

namespace {

// The vector library's Vec3TriangleNormal, Vec3Add and Vec3Normalize, with
// the same float and double operations in the same order (so the same bits),
// written out here so that the compiler can keep them inline: through the
// library's calls the normals took about a tenth of the world frame.

// (p - q) x (r - q), as Vec3TriangleCross.
inline Vec3 TriangleCross(const Vec3& p, const Vec3& q, const Vec3& r) {
    const float ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z;
    const float bx = r.x - q.x, by = r.y - q.y, bz = r.z - q.z;
    return Vec3{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

// v scaled to length 1, the length and its reciprocal taken in double; v
// unchanged when its length is 0, as Vec3Normalize.
inline void NormalizeInPlace(Vec3* v) {
    const double lengthSq = static_cast<double>(v->x) * v->x + static_cast<double>(v->y) * v->y +
                            static_cast<double>(v->z) * v->z;
    const float length = static_cast<float>(std::sqrt(lengthSq));
    if (length == 0.0f) return;
    const double inv = 1.0 / length;
    v->x = static_cast<float>(v->x * inv);
    v->y = static_cast<float>(v->y * inv);
    v->z = static_cast<float>(v->z * inv);
}

inline void AddTo(Vec3* sum, const Vec3& n) {
    sum->x = sum->x + n.x;
    sum->y = sum->y + n.y;
    sum->z = sum->z + n.z;
}

}  // namespace

void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
    for (int v = 0; v < vertexCount; ++v) vertices[v].normal = Vec3{0.0f, 0.0f, 0.0f};

    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        // (p2 - p1) x (p0 - p1), which equals (p1 - p0) x (p2 - p0).
        Vec3 n = TriangleCross(vertices[i2].position, vertices[i1].position,
                               vertices[i0].position);
        NormalizeInPlace(&n);
        AddTo(&vertices[i0].normal, n);
        AddTo(&vertices[i1].normal, n);
        AddTo(&vertices[i2].normal, n);
    }

    for (int v = 0; v < vertexCount; ++v) NormalizeInPlace(&vertices[v].normal);
}
