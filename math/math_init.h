#ifndef UZ_MATH_MATH_INIT_H
#define UZ_MATH_MATH_INIT_H

#include "math/box3.h"
#include "math/mat3.h"
#include "math/quat.h"
#include "math/vec3.h"
#include "math/vec4.h"

// The library's constants. They are zero until MathInit has run; start-up
// calls MathInit before anything reads them, and they never change after.

// Float +infinity, computed at run time as -ln(0): reads 0 before MathInit.
extern float MathInfinity;
extern Vec3 Vec3Zero;
extern Vec3 Vec3AxisX;
extern Vec3 Vec3AxisY;
extern Vec3 Vec3AxisZ;
extern Vec4 Vec4Zero;
extern Quat QuatIdentity;
extern Mat3 Mat3Identity;
extern Mat3 Mat3Zero;
// min = max = (0, 0, 0).
extern Box3 Box3Zero;
// min = (+inf, +inf, +inf), max = (-inf, -inf, -inf).
extern Box3 Box3Empty;

// Fills every constant above. Safe to call again (same values).
void MathInit();

#endif
