// Every numeric setting of the program refuses what would poison the world
// or lose the picture, and every word that is not a number of its kind;
// keeps every value the program documents as valid; and keeps its old value
// when it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "console/console_cvars.h"
#include "console/cvar.h"
#include "math/math3d.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/world_cvars.h"
#include "tests/harness/console_capture.h"

namespace {

class SettingRanges : public testing::Test {
  protected:
    void SetUp() override {
        MathInit();
        ResetSurfaceSettings();
        RegisterWorldCvars();
        camera.BindCvars();
    }
    void TearDown() override {
        DestroySurfObjs();
        ResetSurfaceSettings();
    }

    // Runs "NAME WORDS" and expects it refused: the message names the
    // setting, the word as typed and the range, and the value stays.
    void ExpectRefused(const char* name, const char* words, const char* word) {
        Cvar* cvar = cvarFind(name);
        ASSERT_NE(cvar, nullptr) << name;
        const std::string before = cvar->ValueText();
        const std::string printed = text.Run((std::string(name) + " " + words).c_str());
        EXPECT_EQ(printed, std::string(name) + " " + word + " refused: the range is " +
                               cvar->RangeText() + "; " + name + " stays " + before + "\n");
        EXPECT_EQ(cvar->ValueText(), before) << name << " " << words;
    }

    // The same for a word that is not a number of the setting's kind: the
    // message names the form the setting takes.
    void ExpectNotOfItsForm(CvarValue* cvar, const std::string& words, const std::string& word) {
        const std::string before = cvar->ValueText();
        const std::string name = cvar->Name();
        EXPECT_EQ(text.Run((name + " " + words).c_str()),
                  name + " \"" + word + "\" refused: it takes " + cvar->FormText() + "; " + name +
                      " stays " + before + "\n");
        EXPECT_EQ(cvar->ValueText(), before) << name << " " << words;
    }

    // Every variable the user may set (read-only statistics left out).
    static std::vector<CvarValue*> SettableNumbers() {
        std::vector<CvarValue*> settings;
        for (int i = 0; i < cvarCount(); ++i) {
            auto* cvar = dynamic_cast<CvarValue*>(cvarAt(i));
            if (cvar == nullptr || !cvar->HasValue() || cvar->ReadOnly()) continue;
            settings.push_back(cvar);
        }
        return settings;
    }

    void ExpectAccepted(const char* name, const char* words) {
        const std::string printed = text.Run((std::string(name) + " " + words).c_str());
        EXPECT_EQ(printed.find("refused"), std::string::npos) << printed;
    }

    ConsoleCapture text;
    Camera camera;
};

TEST_F(SettingRanges, ValuesThatPoisonTheWorldOrLoseThePictureAreRefused) {
    struct Case {
        const char* name;
        const char* words;
        const char* refusedWord;
    };
    const Case cases[] = {
        {"VelScalar", "1e39", "1e39"},
        {"VelScalar", "-1e39", "-1e39"},
        {"VelScalar", "1e30", "1e30"},
        {"WorldSize", "-1e39", "-1e39"},
        {"WorldSize", "0", "0"},
        {"WorldSize", "-1", "-1"},
        {"BounceRestitution", "1e10", "1e10"},
        {"BounceRestitution", "-1", "-1"},
        {"SurfStepSize", "1e-9", "1e-9"},
        {"SurfStepSize", "0", "0"},
        {"SurfStepSize", "-0.1", "-0.1"},
        {"SurfThreshold", "-1", "-1"},
        {"SurfObjCount", "101", "101"},
        {"SurfObjCount", "-1", "-1"},
        {"SurfColor", "1 1 1e39", "1e39"},
        {"LightPos", "1e39", "1e39"},
        {"CamAngle", "1e39 0 0 1", "1e39"},
        {"CamPos", "0 -1e39", "-1e39"},
        {"CamZNear", "0", "0"},
        {"CamZFar", "-5", "-5"},
        {"CamHalfWidth", "0", "0"},
        {"CamHalfHeight", "-1", "-1"},
        {"CamTrackLerpC", "1e39", "1e39"},
        {"camRot", "1e39", "1e39"},
        {"camSpeed", "-1e39", "-1e39"},
        {"clearColor", "0 0 0 1e39", "1e39"},
        {"polygonMode", "7", "7"},
        {"cullFace", "5", "5"},
        {"UseBlend", "-1", "-1"},
        {"SurfObjCount", "2147483648", "2147483648"},
        {"SurfObjCount", "1e39", "1e39"},
    };
    for (const Case& c : cases) ExpectRefused(c.name, c.words, c.refusedWord);
    EXPECT_EQ(surfObjs, nullptr);  // a refused SurfObjCount creates nothing
}

TEST_F(SettingRanges, EveryDocumentedValueIsAccepted) {
    struct Case {
        const char* name;
        const char* words;
    };
    const Case cases[] = {
        {"SurfStepSize", "0.1"},   {"SurfStepSize", "0.05"},   {"SurfThreshold", "4"},
        {"SurfThreshold", "0"},    {"VelScalar", "0.005"},     {"WorldSize", "1"},
        {"BounceRestitution", "1"}, {"BounceRestitution", "0.5"}, {"BounceRestitution", "0"},
        {"SurfObjCount", "0"},     {"SurfObjCount", "25"},     {"SurfObjCount", "100"},
        {"UseTexture", "3"},       {"SurfColor", "1 1 1 0.3"}, {"LightPos", "-50 0 0"},
        {"CamPos", "-5 0 0"},      {"CamZNear", "0.01"},       {"CamZNear", "1"},
        {"CamZFar", "100"},        {"CamZFar", "30000"},       {"CamTrackLerpC", "1"},
        {"CamTrackSlerpC", "0"},   {"CamOffsetPos", "-25 0 5"}, {"CamAngle", "0 0 0 1"},
        {"CamHalfWidth", "1"},     {"camSpeed", "0.25"},       {"camSpeed", "0.1"},
        {"camRot", "3"},           {"camRot", "-2"},           {"clearColor", "0.2 0.2 0.2 1"},
        {"polygonMode", "0"},      {"cullFace", "2"},          {"displayFPS", "1"},
        {"UseTexture", "0"},       {"CamTrackMethod", "2"},    {"SurfObjCount", "30.0"},
    };
    for (const Case& c : cases) ExpectAccepted(c.name, c.words);
}

// Every numeric variable of the program, whatever its range: its default is
// inside, infinity and the values just beyond its bounds are refused, and
// the bounds themselves are taken.
TEST_F(SettingRanges, EveryNumericSettingRefusesWhatIsBeyondItsRange) {
    int checked = 0;
    for (int i = 0; i < cvarCount(); ++i) {
        auto* cvar = dynamic_cast<CvarValue*>(cvarAt(i));
        if (cvar == nullptr || !cvar->HasValue() || cvar->TypeText() == "boolean") continue;
        if (cvar->ReadOnly()) continue;
        ++checked;
        const char* name = cvar->Name();
        SCOPED_TRACE(name);
        // The clipping distances also keep their order: move the other one
        // out of the way so that every bound can be taken.
        if (std::string(name) == "CamZNear") text.Run("CamZFar 10000000");
        if (std::string(name) == "CamZFar") text.Run("CamZNear 0.00001");
        const std::string defaultText = cvar->DefaultText();
        ExpectAccepted(name, defaultText.c_str());
        const bool integer = cvar->TypeText().find("integer") != std::string::npos;
        const CvarRange range = cvar->Range();
        if (!integer) {
            ExpectRefused(name, "1e39", "1e39");
            ExpectRefused(name, "-1e39", "-1e39");
        }
        const double step = integer ? 1.0 : 1e-3 * std::fmax(1.0, std::fabs(range.max));
        if (range.max < (integer ? 2147483647.0 : 3.0e38)) {
            const std::string above = std::to_string(range.max + step);
            ExpectRefused(name, above.c_str(), above.c_str());
            ExpectAccepted(name, std::to_string(range.max).c_str());
        }
        const double belowStep = integer ? 1.0 : 1e-3 * std::fmax(1.0, std::fabs(range.min));
        if (range.min > (integer ? -2147483648.0 : -3.0e38)) {
            const std::string below = std::to_string(range.min - belowStep);
            ExpectRefused(name, below.c_str(), below.c_str());
            ExpectAccepted(name, std::to_string(range.min).c_str());
        }
        text.Run((std::string(name) + " " + defaultText).c_str());
    }
    EXPECT_GT(checked, 0);
}

// Every setting, in each of its numbers, refuses words that are not numbers
// of its kind; the other numbers given with it are not stored either.
TEST_F(SettingRanges, EverySettingRefusesWordsThatAreNotNumbers) {
    const char* const hostileWords[] = {"abc",  "12abc", "nan",  "-nan", "inf",
                                        "-inf", "",      "0x10", "1e",   "--1"};
    const char* const notWholeWords[] = {"2.5", "1e-9", "-0.5"};
    int checked = 0;
    for (CvarValue* cvar : SettableNumbers()) {
        SCOPED_TRACE(cvar->Name());
        ++checked;
        // The value's own words, one of which each case replaces.
        std::vector<std::string> words;
        std::istringstream valueWords(cvar->ValueText());
        for (std::string word; valueWords >> word;) words.push_back(word);
        const bool whole = cvar->FormText().find("whole number") != std::string::npos;
        for (size_t k = 0; k < words.size(); ++k) {
            auto lineWith = [&](const std::string& replacement) {
                std::string line;
                for (size_t j = 0; j < words.size(); ++j) {
                    line += (j > 0 ? " " : "") + (j == k ? replacement : words[j]);
                }
                return line;
            };
            for (const char* word : hostileWords) ExpectNotOfItsForm(cvar, lineWith(word), word);
            if (whole) {
                for (const char* word : notWholeWords) {
                    ExpectNotOfItsForm(cvar, lineWith(word), word);
                }
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// Switches take 0 and 1, modes the codes they list, and nothing else; no
// integer setting is left taking every integer.
TEST_F(SettingRanges, SwitchesAndModesTakeOnlyTheirMeanings) {
    const struct {
        const char* name;
        const char* range;
    } meanings[] = {
        {"displayFPS", "0 to 1"},     {"cameraKeys", "0 to 1"},     {"polygonMode", "0 to 2"},
        {"cullFace", "0 to 2"},       {"depthTest", "0 to 1"},      {"ForceRatio", "0 to 1"},
        {"UseBlend", "0 to 1"},       {"UseTexture", "0 to 3"},     {"UseColor", "0 to 1"},
        {"UseLighting", "0 to 1"},    {"UseSurfTree", "0 to 1"},    {"SortSurf", "0 to 1"},
        {"CamTrackMethod", "0 to 2"}, {"CamAdjustRatio", "0 to 2"},
    };
    for (const auto& m : meanings) {
        Cvar* cvar = cvarFind(m.name);
        ASSERT_NE(cvar, nullptr) << m.name;
        EXPECT_EQ(cvar->RangeText(), m.range) << m.name;
    }
    for (CvarValue* cvar : SettableNumbers()) {
        if (cvar->TypeText() != "integer") continue;
        EXPECT_NE(cvar->RangeText(), "-2147483648 to 2147483647") << cvar->Name();
    }
}

// The statistics the frame writes refuse every value; the frame itself
// still writes them.
TEST_F(SettingRanges, StatisticsAreReadOnly) {
    for (const char* name : {"VtxCount", "TriCount", "CubeCount", "currentFPS"}) {
        Cvar* cvar = cvarFind(name);
        ASSERT_NE(cvar, nullptr) << name;
        EXPECT_TRUE(cvar->ReadOnly()) << name;
        const std::string before = cvar->ValueText();
        EXPECT_EQ(text.Run((std::string(name) + " 5").c_str()),
                  std::string(name) + " 5 refused: " + name +
                      " is read-only, the program sets it; " + name + " stays " + before + "\n");
    }
    VtxCount = 1234;
    EXPECT_EQ(text.Run("VtxCount"), "VtxCount := 1234\n");
}

}  // namespace
