#include "surface/world_normals.h"

#include "math/vec3.h"

void ComputeVertexNormals(SurfVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
    for (int v = 0; v < vertexCount; ++v) Vec3Set(&vertices[v].normal, 0.0f, 0.0f, 0.0f);

    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= limit || i1 >= limit || i2 >= limit) continue;
        // (p2 - p1) x (p0 - p1), which equals (p1 - p0) x (p2 - p0).
        Vec3 n;
        Vec3TriangleNormal(&vertices[i2].position, &vertices[i1].position, &vertices[i0].position,
                           &n);
        Vec3Add(&vertices[i0].normal, &n, &vertices[i0].normal);
        Vec3Add(&vertices[i1].normal, &n, &vertices[i1].normal);
        Vec3Add(&vertices[i2].normal, &n, &vertices[i2].normal);
    }

    for (int v = 0; v < vertexCount; ++v) Vec3Normalize(&vertices[v].normal, &vertices[v].normal);
}
