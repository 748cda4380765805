#ifndef UZ_MATH_QUAT_H
#define UZ_MATH_QUAT_H

#include "math/vec3.h"
#include "math/vec4.h"

// A rotation quaternion: vector part (x, y, z) first, scalar w last. It is
// the Vec4 type itself, so Vec4Set, Vec4Copy, Vec4Dot and Vec4Normalize apply
// to it directly. A rotation by theta about the unit axis u is
// (u sin(theta/2), cos(theta/2)); it turns v into q v q*. Nothing here
// renormalises implicitly: a caller that accumulates products normalises with
// Vec4Normalize. Angles are in degrees at this interface.
using Quat = Vec4;

// out = a b, the Hamilton product: rotating by out rotates by b, then by a.
// Appending a turn r in the rotated (local) frame is q = q r.
void QuatMul(const Quat* a, const Quat* b, Quat* out);
// out = (-x, -y, -z, w): the inverse rotation for a unit q.
void QuatConjugate(const Quat* q, Quat* out);
// out = the rotation by `degrees` about (x, y, z). The axis is used as
// given: pass a unit axis.
void QuatFromAxisAngle(float x, float y, float z, float degrees, Quat* out);
// As QuatFromAxisAngle with the axis in a.x, a.y, a.z and the angle in
// degrees in a.w: the inverse of QuatToAxisAngle.
void QuatFromAxisAngleVec4(const Vec4* a, Quat* out);
// out.x, out.y, out.z = the rotation axis, out.w = the angle in degrees, in
// [0, 360], ready for a GL rotate call. w is clamped to [-1, 1] first. When
// the rotation is by 0 or 360 degrees (w = +-1), out = (0, 0, 1, 0).
void QuatToAxisAngle(const Quat* q, Vec4* out);
// Spherical interpolation along the shorter arc: t = 0 gives a, t = 1 gives
// b or -b, whichever is nearer to a. When a and b are within a tiny angle of
// each other it interpolates linearly. The result is not renormalised.
void QuatSlerp(const Quat* a, const Quat* b, float t, Quat* out);
// out = q v q* for a unit q; for other q the result is also scaled by |q|^2.
void QuatRotateVec3(const Vec3* v, const Quat* q, Vec3* out);
// out = the images of the unit X, Y and Z axes under q (the columns of
// QuatToMat3(q)).
void QuatAxisX(const Quat* q, Vec3* out);
void QuatAxisY(const Quat* q, Vec3* out);
void QuatAxisZ(const Quat* q, Vec3* out);
// out = the rotation about the normalised cross product of the unit
// directions `from` and `to` by t times the angle between them (their dot
// product clamped to [-1, 1] before the arc cosine): t = 1 turns `from` onto
// `to`. For equal directions it is the identity; for opposite ones, where
// the cross product gives no axis, it turns about an axis perpendicular to
// `from`, so the result is always a unit rotation.
void QuatFromArc(const Vec3* from, const Vec3* to, float t, Quat* out);
// out = q + (dt / 2) (w, 0) q, normalised: one Euler step of the angular
// velocity w (radians per unit of time, world frame).
void QuatIntegrate(const Quat* q, const Vec3* w, float dt, Quat* out);
// With a = |v| (radians): out = (v sin(a) / a, cos(a)); the identity when a
// is not greater than 0.
void QuatExp(const Vec3* v, Quat* out);
// The inverse of QuatExp for a unit q: with s = |(x, y, z)|, out = (x, y, z)
// atan(s / w) / s; (0, 0, 0) when s is 0.
void QuatLog(const Quat* q, Vec3* out);

#endif
