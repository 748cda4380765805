#ifndef UZ_MATH_SCALAR_H
#define UZ_MATH_SCALAR_H

// Float-in, float-out wrappers around the C library's double-precision
// transcendental functions: the argument is widened to double, the double
// function runs, and the result is rounded to float. Every transcendental in
// the math library goes through one of these, so results are the same on any
// compiler that provides IEEE doubles.

// The float value of pi (3.1415927) used for every degree/radian conversion.
constexpr float MathPi = 3.1415927f;

// Square root; NaN for a negative argument.
float MathSqrt(float x);
// Sine and cosine of an angle in radians.
float MathSin(float radians);
float MathCos(float radians);
// Arc cosine in radians, [0, pi]; NaN outside [-1, 1] (callers clamp first).
float MathAcos(float x);
// Arc tangent in radians, (-pi/2, pi/2); +-pi/2 for infinite arguments.
float MathAtan(float x);

#endif
