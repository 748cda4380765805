// The crawl's field at a cube's eight corners against the plain field
// sampled point by point: the same bits, however the corners are taken.

#include <cstring>
#include <memory>

#include "math/math3d.h"
#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/field_reach_cube.h"
#include "surface/field/field.h"
#include "surface/field/field_reach.h"
#include "surface/field/testing.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surf_tree.h"
#include "tests/surface/surface_fixture.h"

namespace {

// Checks that sampling the field for a whole lattice cube gives, bit for bit, what sampling each
// corner alone gives. Each scene row runs with cube lanes on and again with them off: the SurfObjs
// are made, optionally reshaped, stepped, optionally narrowed in bounds and then grouped. For each
// group the tree, if in use, is built before the reach, and the cubes around the group are
// compared corner by corner. The current group, the SurfObjs and the settings are shared globals,
// so this order matters.
struct Case {
    const char* name;
    SceneSettings world;  // SurfObjs, WorldSize, step, UseSurfTree, UseColor
    // Bounds narrower than the reach on two sides, so that the tree's box
    // tests cut some contributions off.
    bool narrowBounds;
    // Every third SurfObj of another radius, strength or sign.
    bool shaped;
};

// One world per row; "wide" worlds have SurfTrees with children.
const Case kCases[] = {
    {"defaults", {10, 1.0f, 0.1f, 1, 1}, false, false},
    {"no tree", {10, 1.0f, 0.1f, 0, 1}, false, false},
    {"no colour", {10, 1.0f, 0.1f, 1, 0}, false, false},
    {"narrow bounds", {10, 1.0f, 0.1f, 1, 1}, true, false},
    {"wide", {12, 4.0f, 0.13f, 1, 1}, false, false},
    {"wide, narrow bounds", {12, 4.0f, 0.13f, 1, 1}, true, false},
    {"wide, narrow bounds, no colour", {12, 4.0f, 0.13f, 1, 0}, true, false},
    {"shaped", {10, 1.0f, 0.1f, 1, 1}, false, true},
    {"shaped, no tree", {10, 1.0f, 0.1f, 0, 1}, false, true},
    {"wide, shaped, narrow bounds", {12, 4.0f, 0.13f, 1, 1}, true, true},
};

// The shapes the shaped rows give SurfObjs 0, 3, 6, ...
const SurfObjShape kMixedShapes[] = {
    {1.7f, 1.0f, false}, {0.6f, 2.5f, false}, {1.2f, 0.8f, true}, {1.0f, 3.0f, true}};

void ShapeEveryThirdSurfObj() {
    for (int i = 0; i < surfObjArrayCount; i += 3) {
        // SurfObjs 0, 3, 6 and 9 take shapes 0, 1, 2 and 3, so a scene of 10 or 12 uses all four;
        // index 12 would wrap to shape 0.
        SetSurfObjShape(i, kMixedShapes[(i / 3) % 4]);
    }
}

// Lattice cubes tried per axis around each group (every other cube, over
// the group's sources and a margin).
constexpr int kCubeStride = 2;

// Compares representations, not values: 0.0 and -0.0 differ here though == calls them equal, and a
// NaN matches a NaN of the same bits.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using FieldReachCubeTest = SurfaceTest;

TEST_F(FieldReachCubeTest, EveryCornerIsTheFieldSampledAlone) {
    // One reach serves all scenes and groups, so each build must replace whatever the previous one
    // left in it.
    auto reach = std::make_unique<FieldReach>();
    for (const Case& c : kCases) {
        for (const bool lanes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (lanes ? ", lanes" : ", corner by corner"));
            ResetSurfaceSettings();
            UseCubeLanes(lanes);
            ASSERT_EQ(CreateScene(c.world, kStartUpRandState), c.world.objects);
            if (c.shaped) ShapeEveryThirdSurfObj();
            StepSurfObjs();
            // Guards the row itself: a shaped row must really run with shapes in force, and a
            // plain row without them.
            ASSERT_EQ(surfObjsShaped, c.shaped);
            if (c.narrowBounds) {
                for (int i = 0; i < surfObjArrayCount; ++i) {
                    // The cut comes after the motion step and before the grouping, so groups,
                    // trees and reach are all built with it in place.
                    surfObjs[i].bounds.max.x -= 0.3f;
                    surfObjs[i].bounds.min.y += 0.2f;
                }
            }
            GroupSurfObjs();
            int mismatches = 0;
            bool sawNested = false;
            for (int g = 0; g < surfGroupCount; ++g) {
                // The tree and reach builders take no group argument; they learn which group to
                // work on from this global.
                currentGroup = g;
                if (UseSurfTree != 0) BuildSurfTree();
                BuildFieldReach(reach.get(), SurfStepSize);
                // One nested reach in any group of the scene is enough for the check after the
                // loop.
                sawNested = sawNested || reach->nested;
                Box3 around = groupOrder[groupStart[g]]->bounds;
                for (int m = groupStart[g]; m < groupEnd[g]; ++m) {
                    Box3Union(&around, &groupOrder[m]->bounds);
                }
                // The cast truncates towards zero, which moves a negative bound inwards by less
                // than one cube; the margin of 2 more than covers it. With step 0.1, a minimum of
                // -1.05 gives -10, then -12, which is position -1.2.
                const int lo[3] = {static_cast<int>(around.min.x / c.world.step) - 2,
                                   static_cast<int>(around.min.y / c.world.step) - 2,
                                   static_cast<int>(around.min.z / c.world.step) - 2};
                const int hi[3] = {static_cast<int>(around.max.x / c.world.step) + 2,
                                   static_cast<int>(around.max.y / c.world.step) + 2,
                                   static_cast<int>(around.max.z / c.world.step) + 2};
                for (int x = lo[0]; x <= hi[0]; x += kCubeStride) {
                    for (int y = lo[1]; y <= hi[1]; y += kCubeStride) {
                        for (int z = lo[2]; z <= hi[2]; z += kCubeStride) {
                            const LatticePoint origin = {x, y, z};
                            Vec3 position[kCubeCornerCount];
                            for (int k = 0; k < kCubeCornerCount; ++k) {
                                // The integer sum is scaled once. Adding a step to the origin's
                                // position instead could round differently, and the comparison is
                                // of bits.
                                position[k] = {
                                    static_cast<float>(x + cornerOffset[k][0]) * c.world.step,
                                    static_cast<float>(y + cornerOffset[k][1]) * c.world.step,
                                    static_cast<float>(z + cornerOffset[k][2]) * c.world.step};
                            }
                            float value[kCubeCornerCount];
                            CornerColours colours;
                            const int caseIndex =
                                SampleCubeInReach(*reach, origin, position[0],
                                                  position[kCubeCornerCount - 1], SurfThreshold,
                                                  value, &colours);
                            for (int k = 0; k < kCubeCornerCount; ++k) {
                                Vec4 expectedColour;
                                const float expected = SampleField(&position[k], &expectedColour);
                                // Bit k of the case index must be set exactly when corner k is
                                // above the threshold; a value equal to it counts as outside.
                                // Corner 4 alone inside gives 16.
                                bool same = SameBits(value[k], expected) &&
                                            ((caseIndex >> k) & 1) == (expected > SurfThreshold);
                                if (UseColor != 0) {
                                    const Vec4 colour = colours.Of(k);
                                    same = same && SameBits(colour.x, expectedColour.x) &&
                                           SameBits(colour.y, expectedColour.y) &&
                                           SameBits(colour.z, expectedColour.z) &&
                                           SameBits(colour.w, expectedColour.w);
                                }
                                // The counter rises only on a mismatch, so the first five are
                                // printed and the rest are still counted for the check below.
                                if (!same && ++mismatches <= 5) {
                                    ADD_FAILURE() << "corner " << k << " of cube " << x << " "
                                                  << y << " " << z << ": " << value[k]
                                                  << " instead of " << expected;
                                }
                            }
                        }
                    }
                }
            }
            EXPECT_EQ(mismatches, 0);
            // The wide worlds are there for the tree's nested sums.
            if (c.world.worldSize > 1.0f) {
                EXPECT_TRUE(sawNested);
            }
            DestroySurfObjs();
        }
    }
    // The switch outlives this test, so the lanes are turned back on for whatever runs next.
    UseCubeLanes(true);
}

}  // namespace
