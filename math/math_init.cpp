/*
 * Defines the shared math constants and fills them in one pass. Infinity is computed first because
 * the empty box is built from it. Nothing here locks, so the pass must finish before another
 * thread reads a constant.
 */
#include "math/math_init.h"

#include <cmath>

// Zero-initialised until MathInit fills them.
float MathInfinity;
Vec3 Vec3Zero;
Vec3 Vec3AxisX;
Vec3 Vec3AxisY;
Vec3 Vec3AxisZ;
Vec4 Vec4Zero;
Quat QuatIdentity;
Mat3 Mat3Identity;
Mat3 Mat3Zero;
Box3 Box3Zero;
Box3 Box3Empty;

void MathInit() {
    const double zero = 0.0;
    MathInfinity = static_cast<float>(-std::log(zero));
    const float inf = MathInfinity;

    Vec3Set(&Vec3Zero, 0.0f, 0.0f, 0.0f);
    Vec3Set(&Vec3AxisX, 1.0f, 0.0f, 0.0f);
    Vec3Set(&Vec3AxisY, 0.0f, 1.0f, 0.0f);
    Vec3Set(&Vec3AxisZ, 0.0f, 0.0f, 1.0f);
    Vec4Set(&Vec4Zero, 0.0f, 0.0f, 0.0f, 0.0f);
    // The scalar part comes last, so this 1 is the cosine of a zero half angle.
    Vec4Set(&QuatIdentity, 0.0f, 0.0f, 0.0f, 1.0f);
    Mat3Set(&Mat3Identity, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    Mat3Set(&Mat3Zero, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Vec3Set(&Box3Zero.min, 0.0f, 0.0f, 0.0f);
    Vec3Set(&Box3Zero.max, 0.0f, 0.0f, 0.0f);
    Vec3Set(&Box3Empty.min, inf, inf, inf);
    Vec3Set(&Box3Empty.max, -inf, -inf, -inf);
}
