#ifndef UZ_MATH_PLANE_H
#define UZ_MATH_PLANE_H

#include <cstddef>

#include "math/vec3.h"

// The plane of points p with n . p + d = 0. The signed value n . p + d is
// positive on the side n points to, and is the distance to the plane when n
// has unit length. Same memory layout as a Vec4 (x, y, z = n, w = d).
struct Plane {
    Vec3 n;
    float d;
};
static_assert(sizeof(Plane) == 4 * sizeof(float), "Plane must be four packed floats");
static_assert(offsetof(Plane, n) == 0 && offsetof(Plane, d) == 12, "Plane is the normal, then d");

// out = the plane with normal `normal` through `point`: out.n = normal,
// out.d = -(normal . point). The normal is taken as given, not normalised.
void PlaneFromNormalPoint(const Vec3* point, const Vec3* normal, Plane* out);

#endif
