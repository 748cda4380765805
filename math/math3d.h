#ifndef UZ_MATH_MATH3D_H
#define UZ_MATH_MATH3D_H

// The math library: plain records (Vec3, Vec4, Box3, Quat, Mat3, Plane) and
// free functions over them. No classes, operators or allocation.
//
// Conventions, for every function of the library:
// - Records go by pointer, scalars by value. Inputs come first and the output
//   last, except the set functions (Vec3Set, Vec4Set, Mat3Set), which take
//   the target first. Nothing checks pointers; null is a caller error.
// - Any output may be the same record as any input: every function is
//   correct in place. Componentwise functions read component i of every
//   input before writing component i; the rest compute into temporaries
//   before the first store.
// - Scalar results are returned as float and tests as bool; functions with a
//   record result return nothing.
// - Stored values are 32-bit floats; intermediate sums may carry more
//   precision. Square root, sine, cosine, arc cosine and arc tangent are the
//   C library's double functions on the float argument, rounded to float
//   (math/scalar.h).
// - Units: world units for positions. Angles are in degrees wherever they
//   cross the quaternion and matrix interfaces; radians inside, converted
//   with the float pi 3.1415927.
// - The frame is right-handed; a positive rotation about an axis turns
//   counter-clockwise looking down the axis towards its origin.
// - Mat3 is column-major; Quat is (x, y, z, w) with the scalar last, and the
//   Hamilton product; Plane is the normal, then d.
// - The constants (MathInfinity, Vec3Zero, QuatIdentity, ...) hold zero until
//   MathInit has run.

#include "math/box3.h"
#include "math/mat3.h"
#include "math/math_init.h"
#include "math/plane.h"
#include "math/quat.h"
#include "math/scalar.h"
#include "math/vec3.h"
#include "math/vec4.h"

#endif
