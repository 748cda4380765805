/*
 * Runs the C library's double functions on float arguments and rounds once on return. Arguments
 * are not range-checked, so a NaN result reaches the caller.
 */
#include "math/scalar.h"

#include <cmath>

float MathSqrt(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float MathSin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
float MathCos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float MathAcos(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
float MathAtan(float x) {
    return static_cast<float>(std::atan(static_cast<double>(x)));
}
