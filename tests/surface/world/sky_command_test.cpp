/*
 * Exercises the naming of sky faces and the SkyTex and SkyPrefix console commands, partly by
 * direct calls and partly through ConsoleCapture, whose Run returns what a line printed. The
 * folder prefix and a name are joined into the global list skyFaceNames, which the tests read
 * back. Prefix and list outlive a test, so SetUp puts the default folder back first. Without a GL
 * context a SkyTex build fails, but only after the names are formed.
 */
#include "surface/world/sky_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/command.h"
#include "console/console.h"
#include "surface/world/world_cvars.h"
#include "tests/harness/console_capture.h"

namespace {

// The sky command without a GL context: the face list it forms, the folder
// setting and the refusal of names that do not fit.
class SkyCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterWorldCvars();
        ASSERT_TRUE(SetSkyPrefix(kDefaultSkyPrefix));
    }

    ConsoleCapture text;
};

TEST_F(SkyCommandTest, NamedSkyFacesInCubeFaceOrder) {
    ASSERT_TRUE(SetSkyPrefix("skies/"));
    ASSERT_TRUE(FormSkyFaceNames("night"));
    const char* const expected[kSkyFaceNameCount] = {
        "skies/nightft.tga", "skies/nightbk.tga", "skies/nightdn.tga", "skies/nightup.tga",
        "skies/nightrt.tga", "skies/nightlf.tga", "Sky Texture",
    };
    for (int i = 0; i < kSkyFaceNameCount; ++i) EXPECT_STREQ(skyFaceNames[i], expected[i]);
}

TEST_F(SkyCommandTest, BuiltInSkyHasTheSunOnPlusX) {
    ASSERT_TRUE(FormSkyFaceNames(nullptr));
    EXPECT_STREQ(skyFaceNames[0], "WorldData/Background/sun_512.bmp");
    for (int i = 1; i < 6; ++i) EXPECT_STREQ(skyFaceNames[i], "WorldData/Background/stars_512.bmp");
    EXPECT_STREQ(skyFaceNames[6], "Sky Texture");
}

TEST_F(SkyCommandTest, NameThatDoesNotFitIsRefusedAndChangesNothing) {
    // 63 characters per path: "ab/" + name + "ft.tga" leaves 54 for the name.
    ASSERT_TRUE(SetSkyPrefix("ab/"));
    ASSERT_TRUE(FormSkyFaceNames("before"));
    const std::string longest(54, 'n');
    EXPECT_TRUE(FormSkyFaceNames(longest.c_str()));
    EXPECT_EQ(std::strlen(skyFaceNames[0]), 63u);
    // The 54-character name was accepted and replaced the list, so "before" is formed again; the
    // last check of this test depends on it.
    ASSERT_TRUE(FormSkyFaceNames("before"));

    const std::string tooLong(55, 'n');
    std::string printed = text.Run(("SkyTex " + tooLong).c_str());
    EXPECT_NE(printed.find("too long"), std::string::npos) << printed;
    EXPECT_NE(printed.find("54"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("unable to create sky cubemap"), std::string::npos);
    EXPECT_STREQ(skyFaceNames[0], "ab/beforeft.tga");
}

TEST_F(SkyCommandTest, WithoutTheCubeMapExtensionTheBuildFails) {
    EXPECT_EQ(text.Run("SkyTex"), "unable to create sky cubemap\n");
    // Only the first word names the sky: the check below finds "nightft.tga", which also shows
    // that the list keeps the new names when the build fails.
    EXPECT_EQ(text.Run("SkyTex night extra words"), "unable to create sky cubemap\n");
    EXPECT_EQ(std::string(skyFaceNames[0]), std::string(SkyPrefix()) + "nightft.tga");
}

TEST_F(SkyCommandTest, PrefixCommandPrintsAndSetsTheFolder) {
    EXPECT_EQ(text.Run("SkyPrefix"), std::string("SkyPrefix := ") + kDefaultSkyPrefix + "\n");
    EXPECT_EQ(text.Run("SkyPrefix /tmp/skies/"), "SkyPrefix := /tmp/skies/\n");
    EXPECT_STREQ(SkyPrefix(), "/tmp/skies/");

    // A prefix of exactly kSkyPrefixSize characters is already too long, and refusing it must
    // leave the folder set above in force.
    const std::string tooLong(kSkyPrefixSize, 'p');
    std::string printed = text.Run(("SkyPrefix " + tooLong).c_str());
    EXPECT_NE(printed.find("too long"), std::string::npos);
    EXPECT_STREQ(SkyPrefix(), "/tmp/skies/");
}

}  // namespace
