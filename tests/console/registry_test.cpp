// The registry: registration order, lookup, duplicates, "listcmds".

#include <string>

#include "console/cvar.h"
#include "console/name_pattern.h"
#include "tests/console/console_test_fixture.h"

namespace {

// A static cvar of another source: its initialiser may run before the
// registry's own, yet it must land after the console's cvars.
int32_t staticTestValue = 0;
CvarInt staticTestCvar(&staticTestValue, "zzStaticTestCvar");

const char* const kConsoleNamesInOrder =
    "Console\nConsoleFont\nlog\nquit\nexit\nsetMode\ncdAudio\nerror\nbind\n"
    "displayFPS\ncurrentFPS\ncameraKeys\ncamSpeed\ncamRot\n"
    "polygonMode\ncullFace\ndepthTest\nclearColor\nlistcmds\nhelp\n";
// Names in kConsoleNamesInOrder.
constexpr int kConsoleNameCount = 20;

using Registry = ConsoleTest;

TEST_F(Registry, ListsConsoleCvarsFirstThenStaticOnesThenLaterOnes) {
    Cvar later("zzLaterCommand", nullptr);
    EXPECT_EQ(Run("listcmds"),
              std::string(kConsoleNamesInOrder) + "zzStaticTestCvar\nzzLaterCommand\n");
    EXPECT_EQ(cvarCount(), kConsoleNameCount + 2);
    EXPECT_EQ(cvarAt(0), &consoleCvars().consoleCommand);
    EXPECT_EQ(cvarAt(kConsoleNameCount - 1), &consoleCvars().helpCommand);
    EXPECT_EQ(cvarAt(-1), nullptr);
    EXPECT_EQ(cvarAt(cvarCount()), nullptr);
}

TEST_F(Registry, FindIsExactAndCaseSensitive) {
    EXPECT_EQ(cvarFind("camSpeed"), &consoleCvars().camSpeedCvar);
    EXPECT_EQ(cvarFind("camspeed"), nullptr);
    EXPECT_EQ(cvarFind("camSpee"), nullptr);
    EXPECT_EQ(cvarFind(nullptr), nullptr);
    // Names stay case-sensitive; the hint only names the registered spelling.
    EXPECT_EQ(Run("camspeed 1"), "unknown cvar \"camspeed\"\ndid you mean \"camSpeed\"?\n");
    EXPECT_EQ(Run(" quit"), "unknown cvar \"\"\n");
    EXPECT_EQ(Run(""), "unknown cvar \"\"\n");
}

TEST_F(Registry, DuplicateNameIsReportedAndTheFirstStaysInEffect) {
    float other = 7.0f;
    {
        CvarFloat duplicate(&other, "camSpeed");
        EXPECT_EQ(Text(), "cvarAddNew: found two cvars with name camSpeed\n");
        EXPECT_EQ(Run("camSpeed 0.3"), "camSpeed := 0.300000\n");
        EXPECT_FLOAT_EQ(camSpeed, 0.3f);
        EXPECT_FLOAT_EQ(other, 7.0f);
    }
    // Destroying the unregistered duplicate leaves the original registered.
    EXPECT_EQ(cvarFind("camSpeed"), &consoleCvars().camSpeedCvar);
}

TEST_F(Registry, DestroyedCvarLeavesTheRegistry) {
    {
        Cvar temporary("zzTemporary", nullptr);
        EXPECT_EQ(cvarFind("zzTemporary"), &temporary);
    }
    EXPECT_EQ(cvarFind("zzTemporary"), nullptr);
    EXPECT_EQ(Run("listcmds zz*"), "zzStaticTestCvar\n");
}

TEST_F(Registry, RemoveAllForgetsEverythingAndANewRegistryStartsWithTheConsoleCvars) {
    cvarRemoveAll();
    EXPECT_EQ(cvarFind("quit"), nullptr);
    EXPECT_EQ(cvarCount(), 0);
    EXPECT_EQ(Run("quit"), "unknown cvar \"quit\"\n");
    ClearText();
    const char* argv[] = {"listcmds"};
    RunListCmds(1, argv);
    EXPECT_EQ(Text(), "");

    // Restores the state the other tests expect: the static cvar comes back
    // after the console's cvars.
    cvarAddNew(&staticTestCvar);
    EXPECT_EQ(Run("listcmds"), std::string(kConsoleNamesInOrder) + "zzStaticTestCvar\n");
}

TEST_F(Registry, ListcmdsFiltersWithItsPattern) {
    Cvar pos("CamPos", nullptr);
    Cvar trackMethod("CamTrackMethod", nullptr);
    Cvar trackLerp("CamTrackLerpC", nullptr);
    const struct {
        const char* line;
        const char* printed;
    } cases[] = {
        {"listcmds *FPS", "displayFPS\ncurrentFPS\n"},
        {"listcmds quit", "quit\n"},
        {"listcmds qui", ""},
        {"listcmds cam*", "cameraKeys\ncamSpeed\ncamRot\n"},
        {"listcmds Cam*", "CamPos\nCamTrackMethod\nCamTrackLerpC\n"},
        {"listcmds Cam*Track*C", "CamTrackLerpC\n"},
        {"listcmds *Pos", "CamPos\n"},
        {"listcmds Cam* ignored", "CamPos\nCamTrackMethod\nCamTrackLerpC\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.printed) << c.line;
    }
    // An empty pattern (from a trailing space) lists everything.
    EXPECT_EQ(Run("listcmds "), Run("listcmds"));
}

TEST(NamePattern, Cases) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"", "anything", true},
        {"quit", "quit", true},
        {"quit", "quit2", false},
        {"quit", "qui", false},
        {"cam*", "camSpeed", true},
        {"cam*", "CamPos", false},
        {"cam*", "cam", true},
        {"*", "x", true},
        {"***", "x", true},
        {"*Pos", "CamOffsetPos", true},
        {"*Pos", "CamPosition", true},  // the last segment is not tied to the end
        {"*Pos", "CamAngle", false},
        {"Cam*Track*C", "CamTrackLerpC", true},
        {"Cam*Track*C", "CamTrackMethod", false},
        {"Cam*Track*C", "CamTrack", false},
        // The search continues from the start of the previous occurrence, so
        // a later segment may overlap it.
        {"*ab*b", "ab", true},
        {"*abc*bcd", "abcd", true},
        {"a*b*c", "acb", false},
        {"x**y", "xzy", true},
        {"*toolongsegment", "short", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameMatchesPattern(c.name, c.pattern), c.matches)
            << "pattern '" << c.pattern << "' name '" << c.name << "'";
    }
}

}  // namespace
