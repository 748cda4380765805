// Picking a sphere along the ray through the cursor, and the drag plane.

#include <gtest/gtest.h>

#include <vector>

#include "camera/pick_ray.h"

namespace {

TEST(PickRayTest, PicksTheNearestCentreWhoseSphereTheRayMeets) {
    // Looking along +x from the origin.
    const PickRay ray = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    struct Case {
        const char* name;
        std::vector<Vec3> centres;
        std::vector<float> radii;
        int expected;
        float depth;  // t of the picked centre (direction of length 2)
    };
    // Depth is in units of the direction's length: the centre at x = 3 gives 3 / 2 = 1.5 and beats
    // the one at x = 6 with 3, whatever their order in the array. The reach is measured sideways
    // from the ray, so with radius 1 an offset of 0.9 hits and 1.1 misses.
    const Case cases[] = {
        {"nearest of two in line", {{6, 0, 0}, {3, 0, 0}}, {1, 1}, 1, 1.5f},
        {"off the ray by less than its radius", {{4, 0.9f, 0}}, {1}, 0, 2.0f},
        {"off the ray by more than its radius", {{4, 1.1f, 0}}, {1}, -1, 0},
        {"a larger one farther off the ray", {{4, 1.1f, 0}, {8, 0, 1.9f}}, {1, 2}, 1, 4.0f},
        {"behind the camera", {{-3, 0, 0}}, {1}, -1, 0},
        {"behind, though the camera is inside its reach", {{-0.5f, 0, 0}}, {1}, -1, 0},
        {"behind and in front", {{-3, 0, 0}, {5, 0, 0}}, {1, 1}, 1, 2.5f},
        {"nothing", {}, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float depth = -1.0f;
        EXPECT_EQ(PickSphere(ray, c.centres.data(), c.radii.data(),
                             static_cast<int>(c.centres.size()), &depth),
                  c.expected);
        // Nothing is expected of the depth when no sphere is met.
        if (c.expected >= 0) {
            EXPECT_FLOAT_EQ(depth, c.depth);
        }
    }
}

TEST(PickRayTest, RayMeetsThePlaneInFrontOnly) {
    const Vec3 normal = {1.0f, 0.0f, 0.0f};
    Vec3 hit;
    // The plane is x = 4, so t = 4 and the hit is 4 * (1, 0.5, -0.25) = (4, 2, -1). The 9s in the
    // plane's point lie within the plane and must not matter.
    ASSERT_TRUE(RayPlaneHit({{0, 0, 0}, {1, 0.5f, -0.25f}}, {4, 9, 9}, normal, &hit));
    EXPECT_FLOAT_EQ(hit.x, 4.0f);
    EXPECT_FLOAT_EQ(hit.y, 2.0f);
    EXPECT_FLOAT_EQ(hit.z, -1.0f);
    EXPECT_FALSE(RayPlaneHit({{0, 0, 0}, {-1, 0, 0}}, {4, 0, 0}, normal, &hit));  // behind
    EXPECT_FALSE(RayPlaneHit({{0, 0, 0}, {0, 1, 0}}, {4, 0, 0}, normal, &hit));   // parallel
}

}  // namespace
