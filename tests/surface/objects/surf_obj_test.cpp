// SurfObj creation from the fixed random sequence, and the motion step.

#include <cmath>
#include <limits>

#include "surface/objects/surf_group.h"
#include "tests/surface/surface_fixture.h"

namespace {

constexpr uint64_t kInitialRandState = 7;

// RandNext returns 31 bits of each new state, so the list pins both the recurrence and which bits
// are taken. The creation tests below rest on this sequence; a change here shifts their expected
// values too.
TEST(SurfRandom, SequenceFromTheInitialStateIsFixed) {
    RandSetState(kInitialRandState);
    // Bits 21..51 of the successive states of x -> x * 0x5851F42D4C957F2D + 1.
    const int32_t expected[] = {1835657408, 2030361276, 58228585, 345242123, 2058424697};
    for (int32_t value : expected) EXPECT_EQ(RandNext(), value);
}

// Each helper uses up one draw. RandUnit divides it by 2^31, so 1835657408 gives about 0.855;
// RandSigned stretches the second draw to 2u - 1, about 0.891.
TEST(SurfRandom, UnitAndSignedScaleTheSameDraws) {
    RandSetState(kInitialRandState);
    EXPECT_EQ(RandUnit(), static_cast<float>(1835657408 / 2147483648.0));
    EXPECT_EQ(RandSigned(), static_cast<float>(2.0 * (2030361276 / 2147483648.0) - 1.0));
}

using SurfObjCreateTest = SurfaceTest;

TEST_F(SurfObjCreateTest, FirstObjectAtStartUpTakesTheDrawsZFirst) {
    RandSetState(kInitialRandState);
    ASSERT_EQ(CreateSurfObjs(), 10);
    const SurfObj& first = surfObjs[0];
    // Draws 1-3 are position z, y, x; 4-6 velocity z, y, x; 7-10 colour
    // alpha, blue, green, red, each then pushed to 1 - (1 - c)^2.
    EXPECT_EQ(first.position.x, -0.9457703828811646f);
    EXPECT_EQ(first.position.y, 0.8909212946891785f);
    EXPECT_EQ(first.position.z, 0.7095891833305359f);
    EXPECT_EQ(first.velocity.x, 0.42862823605537415f);
    EXPECT_EQ(first.velocity.y, 0.9170573949813843f);
    EXPECT_EQ(first.velocity.z, -0.6784682273864746f);
    EXPECT_EQ(first.colour.x, 0.9995806217193604f);
    EXPECT_EQ(first.colour.y, 0.8016530275344849f);
    EXPECT_EQ(first.colour.z, 0.9512982964515686f);
    EXPECT_EQ(first.colour.w, 0.035845041275024414f);
    EXPECT_EQ(first.force.x, 0.0f);
    EXPECT_EQ(first.force.y, 0.0f);
    EXPECT_EQ(first.force.z, 0.0f);
    // Ten draws per object: the second object starts at draw 11.
    RandSetState(kInitialRandState);
    // Draws 11 and 12 are the second object's z and y, so twelve are skipped and the thirteenth is
    // its x.
    for (int i = 0; i < 12; ++i) RandNext();
    EXPECT_EQ(surfObjs[1].position.x, static_cast<float>(2.0 * (RandNext() / 2147483648.0) - 1.0));
}

// A position is the signed draw times WorldSize, so from the same start state x is three times the
// value in the test above. The second CreateSurfObjs runs without RandSetState and goes on from
// the state the first one left, which is why the object lands elsewhere.
TEST_F(SurfObjCreateTest, PositionsScaleWithWorldSizeAndRecreationContinuesTheSequence) {
    RandSetState(kInitialRandState);
    WorldSize = 3.0f;
    SurfObjCount = 1;
    ASSERT_EQ(CreateSurfObjs(), 1);
    EXPECT_EQ(surfObjs[0].position.x, -0.9457703828811646f * 3.0f);
    EXPECT_EQ(RandState() != kInitialRandState, true);
    const Vec3 before = surfObjs[0].position;
    ASSERT_EQ(CreateSurfObjs(), 1);
    EXPECT_NE(surfObjs[0].position.x, before.x);
}

// The clamped number is written back to SurfObjCount, so the setting and surfObjArrayCount agree
// after creation. The limits themselves, 0 and 100, pass without a message, and even zero objects
// leave surfObjs non-null.
TEST_F(SurfObjCreateTest, CountOutsideTheTablesIsClampedWithAMessage) {
    struct Case {
        int32_t requested;
        int32_t created;
        const char* message;
    };
    const Case cases[] = {
        {101, 100, "SurfObjCount 101 is above the limit of 100; using 100\n"},
        {100000, 100, "SurfObjCount 100000 is above the limit of 100; using 100\n"},
        {-5, 0, "SurfObjCount -5 is below 0; using 0\n"},
        {100, 100, nullptr},
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        ClearText();
        SurfObjCount = c.requested;
        EXPECT_EQ(CreateSurfObjs(), c.created) << c.requested;
        EXPECT_EQ(SurfObjCount, c.created);
        EXPECT_EQ(surfObjArrayCount, c.created);
        EXPECT_NE(surfObjs, nullptr);
        EXPECT_EQ(ConsoleText(), c.message ? c.message : "") << c.requested;
    }
}

using SurfObjStepTest = SurfaceTest;

// With VelScalar at 0.005, 0.99 + 4 * 0.005 = 1.01 lies past the wall at 1, so the position is set
// to 1 and the velocity becomes -4 times the restitution. From 0.5 the move ends at 0.52 and
// nothing is reversed. In the gaining case 40 * 3 = 120 is cut to kMaxSurfObjSpeed.
TEST_F(SurfObjStepTest, WallBounce) {
    struct Case {
        float position;
        float velocity;
        float restitution;
        float expectedPosition;
        float expectedVelocity;
    };
    const Case cases[] = {
        {0.99f, 4.0f, 1.0f, 1.0f, -4.0f},    // passes +W: put back, reversed
        {-0.99f, -4.0f, 1.0f, -1.0f, 4.0f},  // passes -W
        {0.99f, 4.0f, 0.5f, 1.0f, -2.0f},    // halved at the wall
        {0.99f, 4.0f, 0.0f, 1.0f, -0.0f},    // sticks
        {0.5f, 4.0f, 0.5f, 0.52f, 4.0f},     // inside: no contact
        {0.99f, 40.0f, 3.0f, 1.0f, -kMaxSurfObjSpeed},   // a gaining bounce stops at the cap
        {-0.9f, -90.0f, 10.0f, -1.0f, kMaxSurfObjSpeed},
    };
    for (const Case& c : cases) {
        PlaceSurfObjs({{c.position, 0.0f, 0.0f}});
        BounceRestitution = c.restitution;
        // The velocity is set after PlaceSurfObjs because that helper zeroes it and runs a step of
        // its own; only the step below moves the object.
        surfObjs[0].velocity.x = c.velocity;
        StepSurfObjs();
        EXPECT_FLOAT_EQ(surfObjs[0].position.x, c.expectedPosition)
            << c.position << " " << c.velocity;
        EXPECT_EQ(surfObjs[0].velocity.x, c.expectedVelocity) << c.position << " " << c.velocity;
        EXPECT_EQ(surfObjs[0].bounds.min.x, surfObjs[0].position.x - 1.0f);
        EXPECT_EQ(surfObjs[0].bounds.max.x, surfObjs[0].position.x + 1.0f);
    }
}

TEST_F(SurfObjStepTest, BounceOnTheWallGivesBoundsZeroToTwo) {
    PlaceSurfObjs({{0.99f, 0.0f, 0.0f}});
    surfObjs[0].velocity.x = 4.0f;
    StepSurfObjs();
    EXPECT_EQ(surfObjs[0].bounds.min.x, 0.0f);
    EXPECT_EQ(surfObjs[0].bounds.max.x, 2.0f);
}

TEST_F(SurfObjStepTest, ForceAcceleratesAfterTheMove) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    surfObjs[0].velocity = {1.0f, 0.0f, 0.0f};
    surfObjs[0].force = {0.0f, 2.0f, 0.0f};
    StepSurfObjs();
    EXPECT_EQ(surfObjs[0].position.x, 0.005f);
    EXPECT_EQ(surfObjs[0].position.y, 0.0f);  // velocity.y was still 0 when it moved
    EXPECT_EQ(surfObjs[0].velocity.y, 0.01f);
}

TEST_F(SurfObjStepTest, CloseApproachingPairExchangesVelocityAlongTheirLine) {
    // 0.4 apart when the push runs (no motion this frame), closing at 2:
    // the exchange in floats gives +-(1 - 2^-23), not exactly +-1.
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}});
    // The push does not scale with VelScalar, so at 0 the objects stay put while their velocities
    // are still exchanged.
    VelScalar = 0.0f;
    surfObjs[0].velocity.x = 1.0f;
    surfObjs[1].velocity.x = -1.0f;
    StepSurfObjs();
    EXPECT_EQ(surfObjs[0].velocity.x, -0.999999881f);
    EXPECT_EQ(surfObjs[1].velocity.x, 0.999999881f);
    EXPECT_EQ(surfObjs[0].velocity.y, 0.0f);
    EXPECT_EQ(surfObjs[0].velocity.z, 0.0f);
    // The push changes velocities only.
    EXPECT_EQ(surfObjs[0].position.x, 0.0f);
    EXPECT_EQ(surfObjs[1].position.x, 0.4f);
}

// The limit is strict: a separation of exactly 0.5 is left alone. So are coinciding centres, which
// give no line along which to exchange velocity.
TEST_F(SurfObjStepTest, PushNeedsCentresCloserThanHalfAndApart) {
    struct Case {
        float separation;
        bool pushed;
    };
    const Case cases[] = {
        {0.5f, false}, {0.8f, false}, {0.0f, false}, {0.3f, true}, {0.4999f, true},
    };
    for (const Case& c : cases) {
        PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {c.separation, 0.0f, 0.0f}});
        VelScalar = 0.0f;  // keep the separation exact
        surfObjs[0].velocity.x = 1.0f;
        surfObjs[1].velocity.x = -1.0f;
        StepSurfObjs();
        EXPECT_EQ(surfObjs[0].velocity.x != 1.0f, c.pushed) << c.separation;
        EXPECT_EQ(surfObjs[1].velocity.x != -1.0f, c.pushed) << c.separation;
    }
}

TEST_F(SurfObjStepTest, SeparatingPairIsPushedAndLaterPairsSeeEarlierChanges) {
    // Three in a row 0.2 apart, all closer than 0.5 to each other. Pair (0, 1)
    // swaps first; pair (0, 2) then uses object 0's new velocity.
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}});
    VelScalar = 0.0f;
    surfObjs[0].velocity.x = -1.0f;  // separating from object 1
    surfObjs[1].velocity.x = 0.0f;
    surfObjs[2].velocity.x = 0.0f;
    StepSurfObjs();
    // (0,1): 0 gets 0, 1 gets -1. (0,2): equal velocities, nothing. (1,2):
    // 1 gets 0, 2 gets -1.
    EXPECT_NEAR(surfObjs[0].velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(surfObjs[1].velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(surfObjs[2].velocity.x, -1.0f, 1e-6f);
}

// PlaceSurfObjs has already run the step that fills worldBounds. Each side comes from the object
// reaching furthest: min.x is -0.75 - 1 and max.x is 0.5 + 1. The coordinates are exact in binary,
// so equality can be asked for.
TEST_F(SurfObjStepTest, WorldBoundsCoverEveryObjectExactly) {
    PlaceSurfObjs({{0.5f, -0.25f, 0.0f}, {-0.75f, 0.5f, 0.125f}});
    EXPECT_EQ(worldBounds.min.x, -1.75f);
    EXPECT_EQ(worldBounds.max.x, 1.5f);
    EXPECT_EQ(worldBounds.min.y, -1.25f);
    EXPECT_EQ(worldBounds.max.y, 1.5f);
    EXPECT_EQ(worldBounds.min.z, -1.0f);
    EXPECT_EQ(worldBounds.max.z, 1.125f);
}

// An empty box has its minimum at +infinity and its maximum at -infinity, so the first bounds
// merged in replace both. The step has to leave it so for an array of no objects and also after
// DestroySurfObjs.
TEST_F(SurfObjStepTest, NoObjectsLeaveWorldBoundsEmpty) {
    const float inf = std::numeric_limits<float>::infinity();
    PlaceSurfObjs({});
    EXPECT_EQ(worldBounds.min.x, inf);
    EXPECT_EQ(worldBounds.max.z, -inf);
    DestroySurfObjs();
    StepSurfObjs();
    EXPECT_EQ(worldBounds.min.y, inf);
    EXPECT_EQ(worldBounds.max.y, -inf);
}

TEST_F(SurfObjStepTest, ObjectsStayInsideTheWorldOverManyFrames) {
    RandSetState(kInitialRandState);
    SurfObjCount = 50;
    ASSERT_EQ(CreateSurfObjs(), 50);
    // Ten times the default, so that objects meet the walls far more often in the 500 frames. The
    // checks allow equality because a bounce leaves the object exactly on the wall.
    VelScalar = 0.05f;
    for (int frame = 0; frame < 500; ++frame) StepSurfObjs();
    for (int i = 0; i < surfObjArrayCount; ++i) {
        EXPECT_LE(std::fabs(surfObjs[i].position.x), WorldSize);
        EXPECT_LE(std::fabs(surfObjs[i].position.y), WorldSize);
        EXPECT_LE(std::fabs(surfObjs[i].position.z), WorldSize);
    }
}

TEST_F(SurfObjStepTest, APositionThatIsNotFiniteRebuildsTheWorldWithOneMessage) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
    SurfObjCount = 2;
    // One bad coordinate in one object is enough to have all of them created anew.
    surfObjs[1].position.y = std::nanf("");
    ClearText();
    StepSurfObjs();
    EXPECT_EQ(ConsoleText(),
              "StepSurfObjs: a SurfObj left the finite numbers; the SurfObjs are created anew\n");
    ASSERT_EQ(surfObjArrayCount, 2);
    for (int i = 0; i < surfObjArrayCount; ++i) {
        EXPECT_TRUE(std::isfinite(surfObjs[i].position.y));
        // worldBounds must belong to the new objects; a box left over from the old ones need not
        // contain them.
        EXPECT_LE(surfObjs[i].bounds.max.x, worldBounds.max.x);
    }
    // The new objects are finite, so the next step must be silent; a message here would mean the
    // world was rebuilt again.
    ClearText();
    StepSurfObjs();
    EXPECT_EQ(ConsoleText(), "");
}

}  // namespace
