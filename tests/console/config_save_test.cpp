// saveConfig: the saved text read back by exec gives the same settings and
// bindings, and a save that cannot be written says why and changes nothing.

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/key_bindings.h"
#include "console/config_save.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "tests/console/ui_test_support.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/file_text.h"

namespace {

namespace fs = std::filesystem;

// Variables of every kind a setting can have, with their defaults.
struct Settings {
    int32_t integer = 3;
    float single = 0.5f;
    float vec3[3] = {1.0f, 2.0f, 3.0f};
    float vec4[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool flag = false;
    int32_t arrayInt = 7;
    float arrayFloat4[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    double precise = 0.1;
};

// The cvars over one Settings, registered while the object lives: creating
// a new one after the registry was emptied is a fresh start.
struct SettingCvars {
    explicit SettingCvars(Settings* s)
        : integer(&s->integer, "rtInteger"),
          single(&s->single, "rtFloat"),
          vec3("rtVec3"),
          vec4(s->vec4, "rtVec4", nullptr),
          flag(&s->flag, "rtBool", nullptr, CvarType::Bool, 1),
          arrayInt(&s->arrayInt, "rtArrayInt", nullptr, CvarType::Int, 1),
          arrayFloat4(s->arrayFloat4, "rtArrayFloat4", nullptr, CvarType::Float, 4),
          precise(&s->precise, "rtDouble", nullptr, CvarType::Double, 1) {
        vec3.Bind(s->vec3);
    }
    CvarInt integer;
    CvarFloat single;
    CvarVec3 vec3;
    CvarVec4 vec4;
    CvarArray flag;
    CvarArray arrayInt;
    CvarArray arrayFloat4;
    CvarArray precise;
};

// A finite float from random bits: every exponent, sign and subnormal.
float RandomFloat(std::mt19937& random) {
    for (;;) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) return value;
    }
}

// A finite double within the range a setting accepts by default.
double RandomDouble(std::mt19937& random) {
    for (;;) {
        const uint64_t bits = (uint64_t{random()} << 32) | random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && std::fabs(value) <= 1.0e300) return value;
    }
}

// Sets some of the values (the rest stay at their defaults, which saving
// leaves out).
void Randomise(std::mt19937& random, Settings* s) {
    auto some = [&random] { return random() % 3 != 0; };
    if (some()) s->integer = static_cast<int32_t>(random());
    if (some()) s->single = RandomFloat(random);
    for (float& c : s->vec3) {
        if (some()) c = RandomFloat(random);
    }
    for (float& c : s->vec4) {
        if (some()) c = RandomFloat(random);
    }
    if (some()) s->flag = (random() & 1) != 0;
    if (some()) s->arrayInt = static_cast<int32_t>(random());
    for (float& c : s->arrayFloat4) {
        if (some()) c = RandomFloat(random);
    }
    if (some()) s->precise = RandomDouble(random);
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Bit for bit, so that -0 and 0 differ and every float must come back
// exactly; member by member, since the padding between them holds anything.
bool SameSettings(const Settings& a, const Settings& b) {
    return SameBits(a.integer, b.integer) && SameBits(a.single, b.single) &&
           SameBits(a.vec3, b.vec3) && SameBits(a.vec4, b.vec4) && a.flag == b.flag &&
           SameBits(a.arrayInt, b.arrayInt) && SameBits(a.arrayFloat4, b.arrayFloat4) &&
           SameBits(a.precise, b.precise);
}

class ConfigSaveTest : public ConsoleUiTest {
  protected:
    void SetUp() override {
        ConsoleUiTest::SetUp();
        RegisterCommands();
    }

    static void RegisterCommands() {
        RegisterExecCommand();
        RegisterBindingCommands();
        RegisterConfigCommands();
    }

    // Every slot's text (what follows a text's terminator does not count).
    static std::vector<std::string> Bindings() {
        std::vector<std::string> texts;
        for (const auto& key : keyboard->bindings) {
            for (const auto& text : key) texts.emplace_back(text);
        }
        return texts;
    }

    std::string Run(const std::string& line) {
        TakeText();
        cmdExecLine(line.c_str());
        return TakeText();
    }

    TestFolder folder;
};

TEST_F(ConfigSaveTest, SavedSettingsAndBindingsReadBackToTheSameState) {
    std::mt19937 random(424242);
    const std::string path = folder.Path("saved.cfg");
    for (int round = 0; round < 200; ++round) {
        // Every Settings object starts with the same defaults.
        auto settings = std::make_unique<Settings>();
        auto cvars = std::make_unique<SettingCvars>(settings.get());
        Randomise(random, settings.get());
        Run("unbindall");
        for (int n = random() % 6; n > 0; --n) {
            const char key = static_cast<char>('a' + random() % 26);
            std::string line = "cmd" + std::to_string(random() % 1000);
            if (random() % 2 == 0) line += " " + std::to_string(random() % 1000) + " x";
            if (random() % 2 == 0) line = "\" " + line + "\"";
            Run(std::string("bind ") + key + "UDPR"[random() % 4] + " " + line);
        }
        const std::vector<std::string> bindings = Bindings();
        const Settings expected = *settings;

        ASSERT_EQ(Run("saveConfig " + path), "saveConfig: wrote " + path + "\n");

        // A fresh start: an emptied registry, the settings at their defaults
        // under new cvars, bindings the program made since.
        cvars.reset();
        cvarRemoveAll();
        settings = std::make_unique<Settings>();
        cvars = std::make_unique<SettingCvars>(settings.get());
        RegisterCommands();
        Run("unbindall");
        Run("bind zP leftover");

        const std::string printed = Run("exec " + path);
        EXPECT_TRUE(SameSettings(*settings, expected)) << FileText(path) << printed;
        EXPECT_EQ(Bindings(), bindings) << FileText(path);
        if (HasFailure()) break;
    }
}

TEST_F(ConfigSaveTest, WritesOnlyChangedSettingsThenEveryBinding) {
    Settings settings;
    SettingCvars cvars(&settings);
    int32_t counted = 0;
    CvarInt countedCvar(&counted, "rtCounted", nullptr, nullptr, kCvarAnyValue,
                        CvarAccess::ReadOnly);
    counted = 99;  // as the program writes a statistic
    settings.single = 0.1f;
    settings.vec3[1] = -0.0f;
    Run("bind qP quit");
    Run("bind x SurfObjCount 20");
    const std::string path = folder.Path("changed.cfg");
    Run("saveConfig " + path);
    const std::string text = FileText(path);
    EXPECT_NE(text.find("\nrtFloat 0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nrtVec3 1 -0 3\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("rtInteger"), std::string::npos) << text;
    EXPECT_EQ(text.find("rtCounted"), std::string::npos) << text;
    EXPECT_NE(text.find("\nunbindall\nbind qP quit\nbind xP \"SurfObjCount 20\"\n"),
              std::string::npos)
        << text;
}

// The save's temporary file leads to /dev/full, as on a full disk.
TEST_F(ConfigSaveTest, AFailedSaveKeepsTheOldFileAndPrintsWhy) {
    const std::string path = folder.Path("kept.cfg");
    std::ofstream(path) << "old\n";
    fs::create_symlink("/dev/full", path + "." + std::to_string(getpid()) + ".tmp");
    const std::string printed = Run("saveConfig " + path);
    EXPECT_EQ(printed, "saveConfig: " + path + " not saved: cannot write " + path + "." +
                           std::to_string(getpid()) +
                           ".tmp: No space left on device; nothing there changed\n");
    EXPECT_EQ(FileText(path), "old\n");
}

TEST_F(ConfigSaveTest, WithoutAFileItSavesToTheUserConfigFolder) {
    const std::string home = folder.Path("config");
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    autoSaveConfig = 0;
    SaveConfigAtExit();
    EXPECT_FALSE(fs::exists(home + "/uzovar")) << "saved without being asked";

    EXPECT_EQ(Run("saveConfig"), "saveConfig: wrote " + home + "/uzovar/config.cfg\n");
    Run("autoSaveConfig 1");
    fs::remove(home + "/uzovar/config.cfg");
    SaveConfigAtExit();
    EXPECT_NE(FileText(home + "/uzovar/config.cfg").find("\nautoSaveConfig 1\n"),
              std::string::npos);
    autoSaveConfig = 0;
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
