/*
 * Checks Mat3 and Plane functions against small matrices worked out by hand and against each
 * other, such as a product against two successive multiplications. Bit comparisons mark results
 * that must come out exactly, tolerances those where rounding may differ. The shared matrices are
 * built by Set before main runs.
 */
#include <gtest/gtest.h>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

// Takes the elements row by row, as a matrix is written on paper, whereas a braced Mat3 lists them
// column by column.
Mat3 Set(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21,
         float a22) {
    Mat3 m;
    Mat3Set(&m, a00, a01, a02, a10, a11, a12, a20, a21, a22);
    return m;
}

const Mat3 OneToNine = Set(1, 2, 3, 4, 5, 6, 7, 8, 9);
const Mat3 General = Set(2, -1, 0.5f, 3, 0.25f, -2, 1, 4, -1.5f);
const Vec3 V = {1.5f, -2.0f, 0.75f};

TEST(Mat3, SetTakesRowsAndStoresColumns) {
    EXPECT_TRUE(SameBits(OneToNine, Mat3{{1, 4, 7, 2, 5, 8, 3, 6, 9}})) << OneToNine;
    Vec3 out;
    // Row 0 gives 1.5 - 4 + 2.25 = -0.25; with rows and columns mixed up, (1, 4, 7) would give
    // -1.25.
    Mat3MulVec3(&OneToNine, &V, &out);
    // Row 0 is (1, 2, 3).
    EXPECT_EQ(out.x, 1 * V.x + 2 * V.y + 3 * V.z);
    Mat3Column(&OneToNine, 2, &out);
    EXPECT_TRUE(SameBits(out, Vec3{3, 6, 9})) << out;
}

TEST(Mat3, QuatToMat3) {
    Mat3 m;
    const Quat identity = {0, 0, 0, 1};
    QuatToMat3(&identity, &m);
    EXPECT_TRUE(SameBits(m, Set(1, 0, 0, 0, 1, 0, 0, 0, 1))) << m;

    Quat aboutZ;
    QuatFromAxisAngle(0, 0, 1, 90, &aboutZ);
    QuatToMat3(&aboutZ, &m);
    Vec3 column;
    Mat3Column(&m, 0, &column);
    // Column 0 is the image of the x axis, which a quarter turn about z takes to y.
    EXPECT_THAT(column, Vec3Near((Vec3{0, 1, 0}), 1e-6f));
    Mat3Column(&m, 1, &column);
    EXPECT_THAT(column, Vec3Near((Vec3{-1, 0, 0}), 1e-6f));
    EXPECT_NEAR(Mat3Determinant(&m), 1.0f, 1e-6f);

    Mat3 fromAxis;
    Mat3FromAxisAngle(0, 0, 1, 90, &fromAxis);
    // Both routes to the rotation must agree to the bit, so changing the arithmetic of one alone
    // fails here.
    EXPECT_TRUE(SameBits(fromAxis, m));
}

TEST(Mat3, ProductTransposeAndDeterminant) {
    // (A B) v = A (B v), and M^T v agrees with the transposed matrix.
    Mat3 ab;
    Mat3Mul(&General, &OneToNine, &ab);
    Vec3 lhs;
    Vec3 rhs;
    Mat3MulVec3(&ab, &V, &lhs);
    Mat3MulVec3(&OneToNine, &V, &rhs);
    // `rhs` is input and output at once, which Mat3MulVec3 has to allow. Both sides come to
    // (-0.375, -3.125, -0.125).
    Mat3MulVec3(&General, &rhs, &rhs);
    EXPECT_THAT(lhs, Vec3Near(rhs, 1e-4f));

    Mat3 t;
    Mat3Transpose(&General, &t);
    EXPECT_TRUE(SameBits(t, Set(2, 3, 1, -1, 0.25f, 4, 0.5f, -2, -1.5f))) << t;
    Mat3TransposeMulVec3(&General, &V, &lhs);
    Mat3MulVec3(&t, &V, &rhs);
    EXPECT_TRUE(SameBits(lhs, rhs)) << lhs << " vs " << rhs;

    // The rows are linearly dependent: -3 + 12 - 9 = 0, exact in floats.
    EXPECT_EQ(Mat3Determinant(&OneToNine), 0.0f);
    Mat3 diagonal;
    const Vec3 d = {2, 3, 4};
    Mat3Diagonal(&d, &diagonal);
    EXPECT_EQ(Mat3Determinant(&diagonal), 24.0f);
    EXPECT_FLOAT_EQ(Mat3Determinant(&General), Mat3Determinant(&t));
}

TEST(Mat3, CrossMatrixMultipliesAsTheCrossProduct) {
    Mat3 m;
    Mat3CrossMatrix(&V, &m);
    const Vec3 w = {0.5f, 3.0f, -1.0f};
    Vec3 viaMatrix;
    Vec3 viaCross;
    Mat3MulVec3(&m, &w, &viaMatrix);
    Vec3Cross(&V, &w, &viaCross);
    // Both give (-0.25, 1.875, 5.5).
    EXPECT_TRUE(SameBits(viaMatrix, viaCross)) << viaMatrix << " vs " << viaCross;
}

TEST(Plane, FromNormalAndPoint) {
    const Vec3 normal = {1, 0, 0};
    const Vec3 point = {95, 0, 0};
    Plane plane;
    PlaneFromNormalPoint(&point, &normal, &plane);
    // d is -(normal . point) = -95, so the probe at x = 5 gets 5 - 95 = -90: negative on the side
    // the normal points away from.
    EXPECT_TRUE(SameBits(plane, Plane{{1, 0, 0}, -95})) << plane;
    const Vec3 probe = {5, 0, 0};
    EXPECT_EQ(Vec3Dot(&plane.n, &probe) + plane.d, -90.0f);

    // The normal is kept as given, not normalised.
    const Vec3 longNormal = {0, 2, 0};
    PlaneFromNormalPoint(&probe, &longNormal, &plane);
    // The dot product is 0 and its negation -0, which the bit comparison tells from +0.
    EXPECT_TRUE(SameBits(plane, Plane{{0, 2, 0}, -0.0f})) << plane;
}

}  // namespace
