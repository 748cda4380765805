/*
 * Checks the vector functions of math3d on small inputs whose results can be worked out by hand.
 * Most comparisons are bit for bit, which works because the chosen numbers are exact in float; the
 * others allow for rounding. Outputs are often filled with odd values beforehand, to tell a
 * function that leaves its output alone from one that writes zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

TEST(Vec3, CrossProductIsRightHanded) {
    const Vec3 x = {1.0f, 0.0f, 0.0f};
    const Vec3 y = {0.0f, 1.0f, 0.0f};
    Vec3 z;
    Vec3Cross(&x, &y, &z);
    EXPECT_TRUE(SameBits(z, Vec3{0.0f, 0.0f, 1.0f})) << z;
    // The triple product of the three unit axes is the volume of the unit cube, positive for a
    // right-handed set.
    EXPECT_EQ(Vec3Triple(&x, &y, &z), 1.0f);
}

TEST(Vec3, NormalizeGivesUnitLengthAndLeavesZeroUnwritten) {
    const Vec3 v = {3.0f, 0.0f, -4.0f};
    Vec3 unit;
    Vec3Normalize(&v, &unit);
    EXPECT_THAT(unit, Vec3Near((Vec3{0.6f, 0.0f, -0.8f}), 1e-7f));

    // Tiny but non-zero vectors are still normalised (there is no epsilon),
    // down to denormal lengths whose float reciprocal would overflow.
    for (float tiny : {1e-20f, 1e-39f, -1e-44f}) {
        // The square of 1e-39 underflows to 0 in float, so a length computed in float would make
        // this vector look like the zero vector.
        const Vec3 v = {0.0f, tiny, 0.0f};
        Vec3 out = {9.0f, 9.0f, 9.0f};
        Vec3Normalize(&v, &out);
        EXPECT_THAT(out, Vec3Near((Vec3{0.0f, tiny > 0 ? 1.0f : -1.0f, 0.0f}), 1e-6f)) << tiny;
    }

    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    Vec3 out = {7.0f, -8.0f, 9.0f};
    Vec3Normalize(&zero, &out);
    EXPECT_TRUE(SameBits(out, Vec3{7.0f, -8.0f, 9.0f})) << out;
    // With input and output the same record, a zero vector must stay zero and not turn into NaN.
    Vec3 inPlace = zero;
    Vec3Normalize(&inPlace, &inPlace);
    EXPECT_TRUE(SameBits(inPlace, zero)) << inPlace;
}

TEST(Vec4, NormalizeOfFourZerosLeavesOutputUnchanged) {
    const Vec4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 out = {1.0f, 2.0f, 3.0f, 4.0f};
    Vec4Normalize(&zero, &out);
    EXPECT_TRUE(SameBits(out, Vec4{1.0f, 2.0f, 3.0f, 4.0f})) << out;

    // The length is exactly 2, so the halves are exact and can be compared bitwise.
    const Vec4 v = {1.0f, -1.0f, 1.0f, -1.0f};
    Vec4Normalize(&v, &out);
    EXPECT_TRUE(SameBits(out, Vec4{0.5f, -0.5f, 0.5f, -0.5f})) << out;
}

TEST(Vec3, TriangleNormal) {
    const Vec3 p = {1.0f, 0.0f, 0.0f};
    const Vec3 q = {0.0f, 0.0f, 0.0f};
    const Vec3 r = {0.0f, 2.0f, 0.0f};
    Vec3 n;
    // The middle point q is the corner: (p - q) x (r - q) = (1, 0, 0) x (0, 2, 0) = (0, 0, 2). The
    // normal is that vector at unit length.
    Vec3TriangleNormal(&p, &q, &r, &n);
    EXPECT_TRUE(SameBits(n, Vec3{0.0f, 0.0f, 1.0f})) << n;
    Vec3TriangleCross(&p, &q, &r, &n);
    EXPECT_TRUE(SameBits(n, Vec3{0.0f, 0.0f, 2.0f})) << n;

    // Degenerate triangles give the zero vector, whatever out held before.
    const Vec3 collinear = {3.0f, 0.0f, 0.0f};
    const struct {
        const char* name;
        Vec3 p, q, r;
    } degenerate[] = {
        {"collinear", p, q, collinear},
        {"coincident", p, p, p},
    };
    for (const auto& c : degenerate) {
        // Unlike Vec3Normalize, which leaves its output alone for a zero vector, the triangle
        // normal overwrites it.
        Vec3 out = {5.0f, 5.0f, 5.0f};
        Vec3TriangleNormal(&c.p, &c.q, &c.r, &out);
        EXPECT_TRUE(SameBits(out, Vec3{0.0f, 0.0f, 0.0f})) << c.name << ": " << out;
    }
}

TEST(Vec3, LerpAndDistances) {
    const Vec3 a = {1.0f, 2.0f, 3.0f};
    const Vec3 b = {5.0f, -2.0f, 3.0f};
    Vec3 out;
    // A quarter of the way: 1 + 0.25 * 4 = 2 and 2 - 0.25 * 4 = 1.
    Vec3Lerp(&a, &b, 0.25f, &out);
    EXPECT_TRUE(SameBits(out, Vec3{2.0f, 1.0f, 3.0f})) << out;
    Vec3Lerp(&a, &b, 0.0f, &out);
    EXPECT_TRUE(SameBits(out, a)) << out;
    EXPECT_EQ(Vec3DistanceSq(&a, &b), 32.0f);
    EXPECT_FLOAT_EQ(Vec3Distance(&a, &b), std::sqrt(32.0f));
    // Computes a + 2 * b: 1 + 10, 2 - 4 and 3 + 6.
    Vec3MulAdd(&a, &b, 2.0f, &out);
    EXPECT_TRUE(SameBits(out, Vec3{11.0f, -2.0f, 9.0f})) << out;
}

TEST(Vec4, LerpEndsAreExact) {
    // Values chosen so that a + t (b - a) would not give b exactly at t = 1.
    const Vec4 a = {0.1f, 1e8f, -3.3f, 0.7f};
    // In y, 1 - 1e8 rounds to -1e8 because floats of that size are 8 apart, so a + (b - a) would
    // give 0 instead of 1.
    const Vec4 b = {0.3f, 1.0f, 2.9f, -0.2f};
    Vec4 out;
    Vec4Lerp(&a, &b, 0.0f, &out);
    EXPECT_TRUE(SameBits(out, a)) << out;
    Vec4Lerp(&a, &b, 1.0f, &out);
    EXPECT_TRUE(SameBits(out, b)) << out;
    // The weights are 2 for a and 0 for b. Doubling a float only changes its exponent, so the
    // result is exact.
    Vec4Combine(&a, &b, 2.0f, 0.0f, &out);
    EXPECT_TRUE(SameBits(out, (Vec4{0.2f, 2e8f, -6.6f, 1.4f}))) << out;
}

}  // namespace
