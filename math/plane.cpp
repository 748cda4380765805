/*
 * Derives a plane's offset before storing, so out may hold an input.
 */
#include "math/plane.h"

void PlaneFromNormalPoint(const Vec3* point, const Vec3* normal, Plane* out) {
    const float d = -Vec3Dot(normal, point);
    out->n = *normal;
    out->d = d;
}
