#pragma once
// A fixture for the surface tests: a real console to capture what the world
// prints, every world setting at its default, and helpers that place
// SurfObjs where a test needs them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "math/math3d.h"
#include "surface/crawl/crawl_messages.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "tests/harness/console_capture.h"

// The random state the program starts with.
constexpr uint64_t kStartUpRandState = 7;

// The world settings of one row of a scene table.
struct SceneSettings {
    int32_t objects;
    float worldSize;
    float step;
    int32_t useSurfTree;
    int32_t useColor;
};

// Sets `scene`'s settings and creates its SurfObjs from random state
// `randState`; the number created.
inline int CreateScene(const SceneSettings& scene, uint64_t randState) {
    RandSetState(randState);
    SurfObjCount = scene.objects;
    WorldSize = scene.worldSize;
    SurfStepSize = scene.step;
    UseSurfTree = scene.useSurfTree;
    UseColor = scene.useColor;
    return CreateSurfObjs();
}

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        ResetSurfaceSettings();
        DestroySurfObjs();
        // The mesh storage, which the world's start makes.
        ApplySurfMeshCapacity();
        ResetCrawlReports();
    }

    void TearDown() override {
        DestroySurfObjs();
        ResetSurfaceSettings();
    }

    // Everything printed since the fixture started (or since ClearText).
    std::string ConsoleText() const { return capture.Text(); }
    void ClearText() { capture.Clear(); }
    // How often `line` occurs in the console text.
    int CountInText(const std::string& line) const {
        const std::string text = ConsoleText();
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    }

    // Replaces the SurfObjs by resting ones at `positions`, with `colour`,
    // and runs one motion step so that their bounds and worldBounds hold.
    // The positions must lie within WorldSize (the step would move them).
    void PlaceSurfObjs(const std::vector<Vec3>& positions, Vec4 colour = {1.0f, 1.0f, 1.0f, 1.0f}) {
        for (const Vec3& p : positions) {
            if (std::fabs(p.x) > WorldSize || std::fabs(p.y) > WorldSize ||
                std::fabs(p.z) > WorldSize) {
                ADD_FAILURE() << "SurfObj at " << p.x << " " << p.y << " " << p.z
                              << " is outside the world";
            }
        }
        SurfObjCount = static_cast<int32_t>(positions.size());
        ASSERT_EQ(CreateSurfObjs(), SurfObjCount);
        for (size_t i = 0; i < positions.size(); ++i) {
            surfObjs[i].position = positions[i];
            surfObjs[i].velocity = {0.0f, 0.0f, 0.0f};
            surfObjs[i].colour = colour;
        }
        StepSurfObjs();
    }

    ConsoleCapture capture;
};
