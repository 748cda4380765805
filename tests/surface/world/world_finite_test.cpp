// Whatever values the world's settings accept, in any order and mid-run, the
// SurfObjs stay finite and inside the world, their speeds stay bounded, and
// the world never has to be rebuilt.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "console/cvar.h"
#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/world_cvars.h"
#include "tests/harness/console_capture.h"

namespace {

// Settings the motion reads, with the values a user may well type there
// besides random ones: the bounds themselves.
const char* const kMotionSettings[] = {"VelScalar", "WorldSize", "BounceRestitution",
                                       "SurfObjCount", "SurfStepSize", "SurfThreshold"};

// Frames run, and how often the crawl runs with them (it is the slow part and
// only reads the positions).
constexpr int kFrames = 6000;
constexpr int kFramesPerCrawl = 500;
constexpr int kFramesPerSettingChange = 50;

// A random accepted value of `cvar`: a bound, or a uniform draw between them.
std::string RandomAcceptedValue(const CvarValue& cvar, std::mt19937* random) {
    const CvarRange range = cvar.Range();
    const bool integer = cvar.TypeText() == "integer";
    const int pick = std::uniform_int_distribution<int>(0, 3)(*random);
    double value = pick == 0 ? range.min
                   : pick == 1 ? range.max
                               : std::uniform_real_distribution<double>(range.min,
                                                                        range.max)(*random);
    if (integer) return std::to_string(static_cast<long long>(std::floor(value)));
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

TEST(WorldFinite, RandomAcceptedSettingsKeepEverySurfObjFiniteAndInside) {
    MathInit();
    ResetSurfaceSettings();
    ConsoleCapture text;
    RegisterWorldCvars();
    CreateSurfObjs();
    std::mt19937 random(17);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kFramesPerSettingChange == 0) {
            const char* name = kMotionSettings[std::uniform_int_distribution<size_t>(
                0, std::size(kMotionSettings) - 1)(random)];
            auto* cvar = dynamic_cast<CvarValue*>(cvarFind(name));
            ASSERT_NE(cvar, nullptr) << name;
            const std::string line = std::string(name) + " " + RandomAcceptedValue(*cvar, &random);
            ASSERT_EQ(text.Run(line.c_str()).find("refused"), std::string::npos) << line;
        }
        text.Clear();
        StepSurfObjs();
        if (frame % kFramesPerCrawl == 0) CrawlSurface();
        ASSERT_EQ(text.Text().find("created anew"), std::string::npos) << "frame " << frame;
        for (int i = 0; i < surfObjArrayCount; ++i) {
            const SurfObj& obj = surfObjs[i];
            const float* position = &obj.position.x;
            const float* velocity = &obj.velocity.x;
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(std::isfinite(position[k])) << "frame " << frame;
                ASSERT_LE(std::fabs(position[k]), WorldSize) << "frame " << frame;
                ASSERT_LE(std::fabs(velocity[k]), kMaxSurfObjSpeed) << "frame " << frame;
            }
        }
    }
    DestroySurfObjs();
    ResetSurfaceSettings();
}

}  // namespace
