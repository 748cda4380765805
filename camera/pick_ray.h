#pragma once
// The maths of picking with the mouse: which sphere a ray through the
// cursor points at, and where a ray meets the plane a dragged object moves
// in. Plain arithmetic on vectors, no camera or platform state.

#include "math/vec3.h"

// A ray from `origin` along `direction` (any non-zero length); the points
// origin + t * direction for t >= 0.
struct PickRay {
    Vec3 origin;
    Vec3 direction;
};

// The index of the sphere the ray points at: among the spheres (centre,
// radius) the ray meets whose centre lies in front of the origin, the one
// whose centre is nearest along the ray (the smallest t of its centre's
// foot on the ray). -1 when the ray meets none. *depth (when not null)
// receives that t.
int PickSphere(const PickRay& ray, const Vec3* centres, const float* radii, int count,
               float* depth);

// Where the ray meets the plane through `point` with normal `normal`;
// false when it runs parallel to the plane or meets it behind the origin.
bool RayPlaneHit(const PickRay& ray, const Vec3& point, const Vec3& normal, Vec3* hit);
