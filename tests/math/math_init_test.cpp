#include <gtest/gtest.h>

#include <cmath>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

TEST(MathInit, ConstantsAreZeroUntilInitThenHoldTheirValues) {
    EXPECT_EQ(MathInfinity, 0.0f);
    EXPECT_EQ(QuatIdentity.w, 0.0f);
    EXPECT_EQ(Box3Empty.min.x, 0.0f);
    // Box3SetEmpty needs no MathInit: its box is already the neutral start of
    // a union.
    const Box3 early = {{-1, 2, -3}, {4, 5, 6}};
    Box3 earlyBox;
    Box3SetEmpty(&earlyBox);
    Box3Union(&earlyBox, &early);
    EXPECT_TRUE(SameBits(earlyBox, early));

    MathInit();
    EXPECT_TRUE(std::isinf(MathInfinity) && MathInfinity > 0.0f);
    EXPECT_TRUE(SameBits(QuatIdentity, Quat{0, 0, 0, 1}));
    EXPECT_TRUE(SameBits(Vec3AxisX, Vec3{1, 0, 0}));
    EXPECT_TRUE(SameBits(Vec3AxisY, Vec3{0, 1, 0}));
    EXPECT_TRUE(SameBits(Vec3AxisZ, Vec3{0, 0, 1}));
    EXPECT_TRUE(SameBits(Mat3Identity, Mat3{{1, 0, 0, 0, 1, 0, 0, 0, 1}}));
    EXPECT_TRUE(SameBits(Box3Zero, Box3{{0, 0, 0}, {0, 0, 0}}));

    // The empty box is the neutral start of a union.
    const Box3 other = {{-1, 2, -3}, {4, 5, 6}};
    Box3 box = Box3Empty;
    EXPECT_FALSE(Box3ContainsPoint(&box, &Vec3Zero));
    Box3Union(&box, &other);
    EXPECT_TRUE(SameBits(box, other));
}

}  // namespace
