/*
 * Checks that RegisterWorldCvars enters the world's settings in the console's registry in a fixed
 * order, that a setting's name alone prints it, and that values typed after the name reach the
 * global behind it. Registration runs before each test while the fixture never empties the
 * registry, so it has to be repeatable. Settings and SurfObjs are globals too: SetUp restores the
 * defaults and TearDown frees objects a command created.
 */
#include "surface/world/world_cvars.h"

#include <gtest/gtest.h>

#include <string>

#include "console/command.h"
#include "console/console.h"
#include "console/cvar.h"
#include "math/math3d.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "tests/harness/console_capture.h"

namespace {

// The world's cvars registered, with a console that collects what is
// printed and the settings at their defaults.
class WorldCvarsTest : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        ResetSurfaceSettings();
        RegisterWorldCvars();
    }
    void TearDown() override { DestroySurfObjs(); }

    ConsoleCapture text;
};

int IndexOf(const char* name) {
    for (int i = 0; i < cvarCount(); ++i) {
        if (std::string(cvarAt(i)->Name()) == name) return i;
    }
    return -1;
}

TEST_F(WorldCvarsTest, RegisteredInTheTablesOrderEndingWithTheSky) {
    const char* const names[] = {
        "SurfStepSize", "SurfThreshold", "VelScalar",         "ForceRatio",   "UseBlend",
        "UseTexture",   "UseColor",      "UseLighting",       "SurfColor",    "LightPos",
        "VtxCount",     "TriCount",      "CubeCount",         "SurfObjCount", "WorldSize",
        "UseSurfTree",  "SortSurf",      "BounceRestitution", "SkyTex",       "SkyPrefix",
    };
    // Positions count from SurfStepSize, so cvars registered earlier by other code do not shift
    // the comparison.
    int first = IndexOf("SurfStepSize");
    ASSERT_GE(first, 0);
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(cvarAt(first + i), nullptr);
        EXPECT_STREQ(cvarAt(first + i)->Name(), names[i]);
    }
}

TEST_F(WorldCvarsTest, RegisteringAgainAddsNothingUnlessTheRegistryWasFreed) {
    int count = cvarCount();
    RegisterWorldCvars();
    EXPECT_EQ(cvarCount(), count);
    EXPECT_EQ(text.Text().find("found two cvars"), std::string::npos);

    // Once the registry is emptied, the same call has to fill it again; a plain "already
    // registered" flag would fail here.
    cvarRemoveAll();
    EXPECT_EQ(cvarFind("SkyTex"), nullptr);
    RegisterWorldCvars();
    EXPECT_NE(cvarFind("SurfStepSize"), nullptr);
    EXPECT_NE(cvarFind("SkyPrefix"), nullptr);
}

TEST_F(WorldCvarsTest, PrintFormsOfTheDefaults) {
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"SurfColor", "SurfColor := 1.000000 1.000000 1.000000 0.300000\n"},
        {"LightPos", "LightPos := -50.000000 0.000000 0.000000\n"},
        {"SurfStepSize", "SurfStepSize := 0.100000\n"},
        {"UseTexture", "UseTexture := 1\n"},
        {"BounceRestitution", "BounceRestitution := 1.000000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(text.Run(c.line), c.printed);
}

TEST_F(WorldCvarsTest, ValuesReachTheSettings) {
    // Two numbers are enough for this three-part setting: x goes from -50 to 1, y from 0 to 0.5,
    // and z reads 0.
    text.Run("LightPos 1 0.5");
    EXPECT_EQ(LightPos.x, 1.0f);
    EXPECT_EQ(LightPos.y, 0.5f);
    EXPECT_EQ(LightPos.z, 0.0f);
    EXPECT_EQ(text.Run("UseBlend 1"), "UseBlend := 1\n");
    EXPECT_EQ(UseBlend, 1);
}

TEST_F(WorldCvarsTest, SurfObjCountRecreatesTheObjectsAtOnce) {
    EXPECT_EQ(text.Run("SurfObjCount 25"), "SurfObjCount := 25\n");
    ASSERT_NE(surfObjs, nullptr);
    EXPECT_EQ(surfObjArrayCount, 25);

    // Copied by value because the next command recreates the objects. Given no number, that
    // command keeps the count at 25 but still draws new positions.
    Vec3 before = surfObjs[0].position;
    text.Run("SurfObjCount");
    EXPECT_EQ(surfObjArrayCount, 25);
    EXPECT_NE(surfObjs[0].position.x, before.x);  // the next draws of the sequence
}

}  // namespace
