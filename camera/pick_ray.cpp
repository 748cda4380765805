/*
 * Projects sphere centres onto a ray to find the nearest one it meets, and intersects a ray with a
 * plane. Both measure t in multiples of the direction's own length.
 */
#include "camera/pick_ray.h"

int PickSphere(const PickRay& ray, const Vec3* centres, const float* radii, int count,
               float* depth) {
    const float lengthSq = Vec3LengthSq(&ray.direction);
    if (!(lengthSq > 0.0f)) return -1;
    int best = -1;
    float bestT = 0.0f;
    for (int i = 0; i < count; ++i) {
        Vec3 toCentre;
        Vec3Sub(&centres[i], &ray.origin, &toCentre);
        // Dividing by the squared length allows a direction of any length: (2, 0, 0) with a centre
        // 6 units ahead gives t = 12 / 4 = 3.
        const float t = Vec3Dot(&toCentre, &ray.direction) / lengthSq;
        if (!(t > 0.0f)) continue;  // behind the origin (or not a number)
        Vec3 foot;
        Vec3Scale(&ray.direction, t, &foot);
        Vec3Add(&ray.origin, &foot, &foot);
        Vec3 off;
        Vec3Sub(&centres[i], &foot, &off);
        if (Vec3LengthSq(&off) > radii[i] * radii[i]) continue;
        // Equal depths keep the lower index.
        if (best < 0 || t < bestT) {
            best = i;
            bestT = t;
        }
    }
    if (best >= 0 && depth != nullptr) *depth = bestT;
    return best;
}

bool RayPlaneHit(const PickRay& ray, const Vec3& point, const Vec3& normal, Vec3* hit) {
    const float facing = Vec3Dot(&ray.direction, &normal);
    if (facing == 0.0f) return false;
    Vec3 toPoint;
    Vec3Sub(&point, &ray.origin, &toPoint);
    const float t = Vec3Dot(&toPoint, &normal) / facing;
    // The negated test also refuses a t that is not a number.
    if (!(t >= 0.0f)) return false;
    Vec3 along;
    Vec3Scale(&ray.direction, t, &along);
    Vec3Add(&ray.origin, &along, hit);
    return true;
}
