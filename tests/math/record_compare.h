/*
 * Gives the math tests two ways to compare records, exactly or within a tolerance, and stream
 * operators so that a failed check can print the values.
 */
#ifndef UZ_TESTS_MATH_RECORD_COMPARE_H
#define UZ_TESTS_MATH_RECORD_COMPARE_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "math/math3d.h"

// Bit-for-bit equality of two math records (all are packed floats).
template <class Record>
bool SameBits(const Record& a, const Record& b) {
    static_assert(std::is_trivially_copyable<Record>::value, "records are plain floats");
    // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals another with
    // the same bits. A record with padding would not suit, since padding bytes would be compared
    // too.
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

inline std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vec4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Mat3& m) {
    os << "[";
    // Elements appear in storage order, with no row breaks.
    for (float e : m.m) os << " " << e;
    return os << " ]";
}
inline std::ostream& operator<<(std::ostream& os, const Plane& p) {
    return os << "n" << p.n << " d " << p.d;
}

// Componentwise closeness, for results that go through rounding.
MATCHER_P2(Vec3Near, expected, tolerance, "") {
    // The bound is inclusive, and a NaN component fails because comparisons with NaN are false.
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
           std::abs(arg.z - expected.z) <= tolerance;
}
MATCHER_P2(Vec4Near, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
           std::abs(arg.z - expected.z) <= tolerance && std::abs(arg.w - expected.w) <= tolerance;
}

#endif
