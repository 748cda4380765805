/*
 * Checks the quaternion functions of math3d against values worked out by hand, against an
 * independently written product, and against one another. Quaternions are stored x, y, z, w with
 * the scalar last, and axis-angle input and output use degrees. Small wrappers turn the
 * pointer-based calls into functions that return values, so that rotations can be nested inside a
 * check. Results that must be exact are compared bit for bit, and results that go through rounding
 * componentwise within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

const Quat Identity = {0.0f, 0.0f, 0.0f, 1.0f};
// A unit quaternion with four distinct non-zero components.
const Quat General = {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f};

// The length of the axis carries through to the result, so a caller that wants a unit quaternion
// must pass a unit axis.
Quat FromAxisAngle(float x, float y, float z, float degrees) {
    Quat q;
    QuatFromAxisAngle(x, y, z, degrees, &q);
    return q;
}

// QuatRotateVec3 takes the vector first and the quaternion second, the reverse of this wrapper's
// order.
Vec3 Rotate(const Quat& q, const Vec3& v) {
    Vec3 out;
    QuatRotateVec3(&v, &q, &out);
    return out;
}

// The Hamilton product written out term by term.
Quat TextbookProduct(const Quat& a, const Quat& b) {
    // The vector part is a.w * b + b.w * a plus the cross product of the two vector parts.
    // Swapping a and b flips the sign of the cross terms alone, which is how a wrong operand order
    // shows up.
    return Quat{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

TEST(Quat, ProductMatchesTheHamiltonProduct) {
    // The third sample has squared length 15.5, so a product that normalised its result would
    // fail. The last is a half turn about Z, where w is 0.
    const Quat samples[] = {
        General, {-0.5f, 0.5f, 0.1f, 0.7f}, {2.0f, -3.0f, 0.5f, 1.5f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    // Pairs are taken in both orders, and each sample is also multiplied by itself.
    for (const Quat& a : samples) {
        for (const Quat& b : samples) {
            Quat out;
            QuatMul(&a, &b, &out);
            EXPECT_THAT(out, Vec4Near(TextbookProduct(a, b), 1e-5f)) << a << " * " << b;
        }
    }
    Quat out;
    QuatMul(&General, &Identity, &out);
    EXPECT_THAT(out, Vec4Near(General, 1e-7f));
    QuatMul(&Identity, &General, &out);
    EXPECT_THAT(out, Vec4Near(General, 1e-7f));
}

TEST(Quat, ProductRotatesByTheRightOperandFirst) {
    const Quat aboutZ = FromAxisAngle(0.0f, 0.0f, 1.0f, 90.0f);
    const Quat aboutX = FromAxisAngle(1.0f, 0.0f, 0.0f, 90.0f);
    Quat zx;
    // With the operands applied the other way round, Z would first turn +Y into -X, which X leaves
    // alone, and the result would be (-1, 0, 0).
    QuatMul(&aboutZ, &aboutX, &zx);
    const Vec3 y = {0.0f, 1.0f, 0.0f};
    // X first turns +Y into +Z, which Z then leaves alone.
    EXPECT_THAT(Rotate(zx, y), Vec3Near((Vec3{0.0f, 0.0f, 1.0f}), 1e-6f));
    EXPECT_THAT(Rotate(aboutZ, Rotate(aboutX, y)), Vec3Near(Rotate(zx, y), 1e-6f));
}

TEST(Quat, FromAxisAngleTakesDegreesAndTurnsCounterClockwise) {
    const Quat q = FromAxisAngle(0.0f, 0.0f, 1.0f, 90.0f);
    // A quaternion holds half the angle: for 90 degrees, sin 45 and cos 45 are both about 0.7071.
    const float half = static_cast<float>(std::sqrt(0.5));
    EXPECT_THAT(q, Vec4Near((Quat{0.0f, 0.0f, half, half}), 1e-7f));
    EXPECT_THAT(Rotate(q, Vec3{1.0f, 0.0f, 0.0f}), Vec3Near((Vec3{0.0f, 1.0f, 0.0f}), 1e-6f));
    // The axis is used as given.
    EXPECT_THAT(FromAxisAngle(0.0f, 0.0f, 2.0f, 90.0f),
                Vec4Near((Quat{0.0f, 0.0f, 2 * half, half}), 1e-6f));
}

TEST(Quat, ToAxisAngleOfNoRotationIsZeroDegreesAboutZ) {
    // The arc cosine of a value beyond 1 is NaN, so a drifted w must not reach it unclamped. The
    // case with x = 1e-4 shows that a w above 1 counts as no rotation even when the vector part is
    // not quite zero.
    const Quat cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f},       {0.0f, 0.0f, 0.0f, -1.0f},
        {0.0f, 0.0f, 0.0f, 1.0000001f},  // drifted above 1
        {1e-4f, 0.0f, 0.0f, 1.00001f},  {0.0f, 0.0f, 0.0f, -1.00001f},
    };
    for (const Quat& q : cases) {
        // The nines make a component that is left unwritten fail the check, and the bitwise
        // comparison also rejects a negative zero.
        Vec4 out = {9.0f, 9.0f, 9.0f, 9.0f};
        QuatToAxisAngle(&q, &out);
        EXPECT_TRUE(SameBits(out, Vec4{0.0f, 0.0f, 1.0f, 0.0f})) << q << " gave " << out;
    }
}

TEST(Quat, AxisAngleRoundTrips) {
    // The axis is in x, y, z and the angle in w. The axes have unit length, as the round trip
    // needs: 0.48, 0.6 and 0.64 square to 0.2304 + 0.36 + 0.4096 = 1. The 250 degree case must
    // come back as 250, not as 110 about the opposite axis.
    const Vec4 cases[] = {
        {0.0f, 0.0f, 1.0f, 90.0f},   {0.6f, 0.0f, 0.8f, 30.0f},
        {0.0f, -1.0f, 0.0f, 179.0f}, {0.48f, 0.6f, 0.64f, 250.0f},  // past a half turn: w < 0
        {1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Vec4& axisAngle : cases) {
        Quat q;
        QuatFromAxisAngleVec4(&axisAngle, &q);
        EXPECT_NEAR(Vec4Length(&q), 1.0f, 1e-6f);
        Vec4 back;
        QuatToAxisAngle(&q, &back);
        EXPECT_THAT(back, Vec4Near(axisAngle, 2e-4f)) << axisAngle;
    }
}

TEST(Quat, SlerpEndsMidpointAndShortestPath) {
    const Quat a = FromAxisAngle(0.0f, 0.0f, 1.0f, 20.0f);
    const Quat b = FromAxisAngle(0.6f, 0.0f, 0.8f, 130.0f);
    // Negating all four components gives the same rotation. The dot product with a is about 0.54
    // for b and -0.54 for minusB, so the second pair has to be flipped to take the short way.
    const Quat minusB = {-b.x, -b.y, -b.z, -b.w};
    Quat out;
    QuatSlerp(&a, &b, 0.0f, &out);
    EXPECT_TRUE(SameBits(out, a)) << out;
    QuatSlerp(&a, &b, 1.0f, &out);
    EXPECT_TRUE(SameBits(out, b)) << out;

    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        Quat viaB;
        Quat viaMinusB;
        QuatSlerp(&a, &b, t, &viaB);
        QuatSlerp(&a, &minusB, t, &viaMinusB);
        // At t = 1 this means that the result is b even when minusB was passed in.
        EXPECT_TRUE(SameBits(viaB, viaMinusB))
            << "t = " << t << ": " << viaB << " vs " << viaMinusB;
        EXPECT_NEAR(Vec4Length(&viaB), 1.0f, 1e-6f) << "t = " << t;
    }

    const Quat quarter = FromAxisAngle(0.0f, 0.0f, 1.0f, 90.0f);
    QuatSlerp(&Identity, &quarter, 0.5f, &out);
    EXPECT_THAT(out, Vec4Near(FromAxisAngle(0.0f, 0.0f, 1.0f, 45.0f), 1e-6f));

    // Equal ends take the linear branch and stay put.
    for (float t : {0.0f, 0.3f, 1.0f}) {
        // The angle between equal ends is 0, and the slerp weights divide by its sine.
        QuatSlerp(&a, &a, t, &out);
        EXPECT_THAT(out, Vec4Near(a, 1e-7f)) << "t = " << t;
    }
}

TEST(Quat, RotationAgreesWithAxesAndMatrix) {
    Mat3 m;
    QuatToMat3(&General, &m);
    Vec3 axes[3];
    QuatAxisX(&General, &axes[0]);
    QuatAxisY(&General, &axes[1]);
    QuatAxisZ(&General, &axes[2]);
    const Vec3 units[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (int c = 0; c < 3; ++c) {
        Vec3 column;
        Mat3Column(&m, c, &column);
        // Column c of the matrix is where unit axis c lands. The axis functions must match the
        // matrix bit for bit, while rotating the unit vector may differ by rounding.
        EXPECT_TRUE(SameBits(axes[c], column)) << "column " << c;
        EXPECT_THAT(Rotate(General, units[c]), Vec3Near(column, 1e-6f)) << "column " << c;
    }

    // A non-unit quaternion also scales by its squared length.
    const Quat doubled = {2 * General.x, 2 * General.y, 2 * General.z, 2 * General.w};
    const Vec3 v = {1.0f, -2.0f, 0.5f};
    Vec3 expected = Rotate(General, v);
    // Doubling the four components makes the squared length 4, hence the factor.
    Vec3Scale(&expected, 4.0f, &expected);
    EXPECT_THAT(Rotate(doubled, v), Vec3Near(expected, 1e-5f));

    Quat inverse;
    // The conjugate undoes the rotation without rescaling because General has unit length.
    QuatConjugate(&General, &inverse);
    EXPECT_THAT(Rotate(inverse, Rotate(General, v)), Vec3Near(v, 1e-6f));
}

TEST(Quat, ExpLogAndIntegrate) {
    Quat q = {9.0f, 9.0f, 9.0f, 9.0f};
    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    // A zero vector has no direction, and sin(length) / length would be 0 / 0, so the exact
    // identity has to come from a separate path or a limit.
    QuatExp(&zero, &q);
    EXPECT_TRUE(SameBits(q, Identity)) << q;
    Vec3 log = {9.0f, 9.0f, 9.0f};
    QuatLog(&Identity, &log);
    EXPECT_TRUE(SameBits(log, zero)) << log;

    const Vec3 v = {0.3f, -0.2f, 0.5f};
    QuatExp(&v, &q);
    EXPECT_NEAR(Vec4Length(&q), 1.0f, 1e-6f);
    QuatLog(&q, &log);
    EXPECT_THAT(log, Vec3Near(v, 1e-6f));

    // Spinning about +Z at 1 radian per unit of time for a short step turns
    // by about that angle, and the result stays unit length.
    const Vec3 spin = {0.0f, 0.0f, 1.0f};
    // The angle is rate times time, 0.01 radian, which the check below converts to about 0.573
    // degrees for FromAxisAngle.
    QuatIntegrate(&Identity, &spin, 0.01f, &q);
    EXPECT_NEAR(Vec4Length(&q), 1.0f, 1e-6f);
    EXPECT_THAT(q, Vec4Near(FromAxisAngle(0.0f, 0.0f, 1.0f, 0.01f * 180.0f / MathPi), 1e-5f));
}

}  // namespace

TEST(Quat, FromArcTurnsOneDirectionOntoAnother) {
    // The factor t is the share of the full turn to make. An all-zero expected vector is a marker:
    // that row is checked for being perpendicular to `from` instead.
    struct Case {
        Vec3 from, to;
        float t;
        Vec3 expected;  // `from` rotated by the result
    };
    const float h = 0.70710678f;
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 1.0f, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},
        {{1, 0, 0}, {0, 1, 0}, 0.0f, {1, 0, 0}},
        {{0, 0, 1}, {0, 0, 1}, 1.0f, {0, 0, 1}},    // same direction: identity
        {{1, 0, 0}, {-1, 0, 0}, 1.0f, {-1, 0, 0}},  // opposite: still a unit turn
        {{0, 0, 1}, {0, 0, -1}, 0.5f, {0, 0, 0}},   // opposite, half way: perpendicular
    };
    for (const Case& c : cases) {
        Quat q;
        QuatFromArc(&c.from, &c.to, c.t, &q);
        // Opposite directions have a zero cross product and so no axis of their own; the result
        // must be a unit quaternion there too.
        EXPECT_NEAR(Vec4Length(&q), 1.0f, 1e-6f) << q;
        const Vec3 turned = Rotate(q, c.from);
        if (Vec3LengthSq(&c.expected) > 0.0f) {
            EXPECT_THAT(turned, Vec3Near(c.expected, 1e-6f)) << "t " << c.t;
        } else {
            // Many axes turn a vector onto its opposite, so the half-way direction is not fixed,
            // but it is at right angles to the start whichever axis was picked.
            EXPECT_NEAR(Vec3Dot(&turned, &c.from), 0.0f, 1e-6f) << turned;
        }
    }
}
