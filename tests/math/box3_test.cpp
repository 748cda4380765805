/*
 * Checks the Box3 functions: growing a box, containment, overlap, and the derived centre,
 * diagonal, corners and planes. Most cases are measured against the unit box. Growth results are
 * compared by their bits, because an ordinary float comparison would take -0 for +0. The empty box
 * is written out with min at +infinity and max at -infinity, so that any finite bound replaces its
 * own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

Box3 MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) {
    return Box3{{x0, y0, z0}, {x1, y1, z1}};
}

const Box3 Unit = MakeBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);

TEST(Box3, UnionIntoTheEmptyBoxGivesTheOtherBox) {
    Box3 box = MakeBox(Inf, Inf, Inf, -Inf, -Inf, -Inf);
    // Flat on y and with a -0 bound, so the union must copy a zero-thickness side and the sign of
    // a zero unchanged.
    const Box3 other = MakeBox(-1.5f, 2.0f, -0.0f, 3.0f, 2.0f, 4.25f);
    Box3Union(&box, &other);
    EXPECT_TRUE(SameBits(box, other));
}

TEST(Box3, GrowthMovesBoundsOutwardsOnlyAndIgnoresNaN) {
    Box3 box = Unit;
    const Box3 inside = MakeBox(0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f);
    Box3Union(&box, &inside);
    EXPECT_TRUE(SameBits(box, Unit));

    // Per axis: x grows below, y above, z not at all.
    const Box3 partly = MakeBox(-2.0f, 0.5f, 0.5f, 0.5f, 3.0f, 1.0f);
    // On x, min goes from 0 to -2 while max stays 1, as 0.5 is less; on y, max goes from 1 to 3
    // and min stays 0. The equal z bound of 1 changes nothing.
    Box3Union(&box, &partly);
    EXPECT_TRUE(SameBits(box, MakeBox(-2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 1.0f)));

    const Vec3 nanPoint = {NaN, NaN, NaN};
    Box3AddPoint(&box, &nanPoint);
    Box3 empty = MakeBox(Inf, Inf, Inf, -Inf, -Inf, -Inf);
    // Comparisons with NaN are false, so even the empty box, which any finite point would move,
    // has to stay as it is.
    Box3AddPoint(&empty, &nanPoint);
    EXPECT_TRUE(SameBits(box, MakeBox(-2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 1.0f)));
    EXPECT_TRUE(SameBits(empty, MakeBox(Inf, Inf, Inf, -Inf, -Inf, -Inf)));

    // An equal bound does not change: -0 does not replace +0.
    const Vec3 negativeZero = {-0.0f, -0.0f, -0.0f};
    Box3 zero = MakeBox(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Box3AddPoint(&zero, &negativeZero);
    EXPECT_TRUE(SameBits(zero, MakeBox(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)));
}

TEST(Box3, ContainsPointCountsTheBoundaryAsInside) {
    const struct {
        Vec3 p;
        bool inside;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, true},  // interior
        {{1.0f, 0.5f, 0.5f}, true},  // face
        {{1.0f, 1.0f, 0.5f}, true},  // edge
        {{0.0f, 0.0f, 0.0f}, true},  // corner
        {{1.0f, 1.0f, 1.0f}, true},  // opposite corner
        {{1.0001f, 0.5f, 0.5f}, false}, {{0.5f, -0.0001f, 0.5f}, false},
        {{0.5f, 0.5f, 2.0f}, false},    {{NaN, 0.5f, 0.5f}, false},
        {{0.5f, 0.5f, NaN}, false},
    };
    for (const auto& c : cases) {
        // Bounds count as inside, so 1.0 passes and 1.0001 does not. A NaN coordinate makes the
        // point lie outside.
        EXPECT_EQ(Box3ContainsPoint(&Unit, &c.p), c.inside) << c.p;
    }
    // Only the lower y bound is NaN. The centre satisfies the other five, so this bound alone
    // decides the result.
    const Box3 nanBox = MakeBox(0.0f, NaN, 0.0f, 1.0f, 1.0f, 1.0f);
    const Vec3 centre = {0.5f, 0.5f, 0.5f};
    EXPECT_FALSE(Box3ContainsPoint(&nanBox, &centre));
}

TEST(Box3, ContainsBoxAndOverlap) {
    const struct {
        const char* name;
        Box3 other;
        bool contained;  // Box3ContainsBox(Unit, other)
        bool overlaps;   // Box3Overlap(Unit, other), also with the operands swapped
    } cases[] = {
        {"itself", Unit, true, true},
        {"inner touching a face", MakeBox(0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f), true, true},
        {"sticking out", MakeBox(0.5f, 0.5f, 0.5f, 1.5f, 0.75f, 0.75f), false, true},
        {"encloses it", MakeBox(-1.0f, -1.0f, -1.0f, 2.0f, 2.0f, 2.0f), false, true},
        {"shares a face", MakeBox(1.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f), false, false},
        {"shares an edge", MakeBox(1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 1.0f), false, false},
        {"shares a corner", MakeBox(-1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f), false, false},
        {"apart on z only", MakeBox(0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 4.0f), false, false},
        {"NaN bound", MakeBox(0.25f, 0.25f, NaN, 0.75f, 0.75f, 0.75f), false, false},
    };
    // The two functions treat touching differently. Containment accepts equal bounds, so the inner
    // box that ends at x = 1 is contained; overlap needs shared volume, so a box that starts at x
    // = 1 does not overlap. Overlap must not depend on the order of its operands, while
    // containment does: the enclosing box overlaps but is not contained.
    for (const auto& c : cases) {
        EXPECT_EQ(Box3ContainsBox(&Unit, &c.other), c.contained) << c.name;
        EXPECT_EQ(Box3Overlap(&Unit, &c.other), c.overlaps) << c.name;
        EXPECT_EQ(Box3Overlap(&c.other, &Unit), c.overlaps) << c.name << ", swapped";
    }
}

TEST(Box3, CentreDiagonalCornersAndPlanes) {
    const Box3 box = MakeBox(-1.0f, 2.0f, 3.0f, 1.0f, 4.0f, 7.0f);
    Vec3 centre;
    Box3Center(&box, &centre);
    EXPECT_TRUE(SameBits(centre, Vec3{0.0f, 3.0f, 5.0f})) << centre;
    // The sides are 2, 2 and 4, so the squared diagonal is 4 + 4 + 16 = 24.
    EXPECT_FLOAT_EQ(Box3Diagonal(&box), std::sqrt(24.0f));

    Vec3 corners[Box3CornerCount];
    Box3Corners(&box, corners);
    // The corner index is a bit set: 4 selects max x, 2 max y and 1 max z. Corner 6 = 4 + 2 is
    // therefore (max x, max y, min z) = (1, 4, 3).
    EXPECT_TRUE(SameBits(corners[0], box.min)) << corners[0];
    EXPECT_TRUE(SameBits(corners[7], box.max)) << corners[7];
    EXPECT_TRUE(SameBits(corners[4], Vec3{1.0f, 2.0f, 3.0f})) << corners[4];
    EXPECT_TRUE(SameBits(corners[2], Vec3{-1.0f, 4.0f, 3.0f})) << corners[2];
    EXPECT_TRUE(SameBits(corners[1], Vec3{-1.0f, 2.0f, 7.0f})) << corners[1];
    EXPECT_TRUE(SameBits(corners[6], Vec3{1.0f, 4.0f, 3.0f})) << corners[6];

    // Every corner lies on exactly three face planes and on the inner side
    // (signed value <= 0) of all six; the centre is inside all six.
    Plane planes[Box3PlaneCount];
    Box3Planes(&box, planes);
    for (const Vec3& corner : corners) {
        int onPlane = 0;
        for (const Plane& plane : planes) {
            const float value = Vec3Dot(&plane.n, &corner) + plane.d;
            EXPECT_LE(value, 0.0f) << corner << " outside " << plane;
            // Adds 1 when the corner lies on the plane. The exact comparison with zero works
            // because the coordinates are small whole numbers. A corner takes one bound on each
            // axis, so it meets one plane of each opposite pair: three in all.
            onPlane += value == 0.0f;
        }
        EXPECT_EQ(onPlane, 3) << corner;
    }
    // Normals point outwards. Plane 0 gives -x - 1, which is at most 0 for x >= -1, the lower x
    // bound; plane 5 gives z - 7 for the upper z bound.
    EXPECT_TRUE(SameBits(planes[0], Plane{{-1.0f, 0.0f, 0.0f}, -1.0f})) << planes[0];
    EXPECT_TRUE(SameBits(planes[5], Plane{{0.0f, 0.0f, 1.0f}, -7.0f})) << planes[5];
}

}  // namespace
