// The real program keeping settings across runs: '+' lines on the command
// line, saveConfig into the user's config folder ($XDG_CONFIG_HOME pointed
// at the test's folder), the config file and an autoexec.cfg read at the
// next start. Every run works in a copy of the data folder.

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/harness/polling.h"
#include "tests/harness/program_run.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/x_window.h"
#include "tests/harness/file_text.h"

namespace {

namespace fs = std::filesystem;

// Generous bounds: a sanitizer build on a loaded machine starts slowly.
constexpr double kRunSeconds = 60.0;

const char kTitle[] = "Z_Uzovar3A";

std::set<std::string> FilesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files.insert(entry.path().string());
    }
    return files;
}

class KeptSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        fs::copy(UZ_DATA_DIR, dataFolder, fs::copy_options::recursive);
        fs::create_directories(configHome);
    }

    // Starts the program in the data copy with `arguments` and the test's
    // config folder, and waits for it to exit; returns its exit code.
    int RunToExit(ProgramRun& program, const std::vector<std::string>& arguments) {
        Start(program, arguments);
        int code = -1;
        EXPECT_TRUE(program.WaitForExit(kRunSeconds, &code)) << program.ErrorOutput();
        return code;
    }

    void Start(ProgramRun& program, const std::vector<std::string>& arguments) {
        ProgramRun::Options options;
        options.arguments = arguments;
        options.setVariables = {{"XDG_CONFIG_HOME", configHome}, {"HOME", folder.Path("home")}};
        ASSERT_TRUE(program.StartWith(UZ_PROGRAM, dataFolder, options));
    }

    TestFolder folder;
    const std::string dataFolder = folder.Path("data");
    const std::string configHome = folder.Path("config");
    const std::string configFile = configHome + "/uzovar/config.cfg";
    XWindowProbe probe;
};

TEST_F(KeptSettingsTest, SavesWhatTheCommandLineSetAndReadsItBackAtTheNextStart) {
    {
        ProgramRun program;
        EXPECT_EQ(RunToExit(program, {"+SurfObjCount", "7", "+bind", "x", "quit", "+saveConfig",
                                      "+quit"}),
                  0)
            << program.ErrorOutput();
    }
    const std::string saved = FileText(configFile);
    EXPECT_NE(saved.find("\nSurfObjCount 7\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nbind xP quit\n"), std::string::npos) << saved;

    // The next start runs the config file, then the data folder's autoexec,
    // then the '+' lines. The config file switches the log on first, so the
    // log shows all three.
    std::ofstream(configFile, std::ios::app) << "log\n";
    std::ofstream(dataFolder + "/autoexec.cfg") << "// shown in the log\nSurfObjCount\nlistbinds\n";
    {
        ProgramRun program;
        EXPECT_EQ(RunToExit(program, {"+camSpeed", "0.25", "+quit"}), 0) << program.ErrorOutput();
    }
    const std::string log = FileText(dataFolder + "/console.txt");
    const std::vector<std::string> inOrder = {
        "exec: ran ",
        " lines of " + configFile + "\n",
        "]SurfObjCount\nSurfObjCount := 7\n",
        "bind xP quit\n",
        "exec: ran 2 lines of " + dataFolder + "/autoexec.cfg\n",
        "camSpeed := 0.250000\n",
    };
    size_t at = 0;
    for (const std::string& part : inOrder) {
        const size_t found = log.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n" << log;
        at = found + part.size();
    }
}

TEST_F(KeptSettingsTest, AutoSaveConfigSavesAtExit) {
    ProgramRun program;
    EXPECT_EQ(RunToExit(program, {"+autoSaveConfig", "1", "+SurfObjCount", "9", "+quit"}), 0)
        << program.ErrorOutput();
    const std::string saved = FileText(configFile);
    EXPECT_NE(saved.find("\nautoSaveConfig 1\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nSurfObjCount 9\n"), std::string::npos) << saved;
}

// What a run saves at its exit, after its frames have set the statistics,
// loads at the next start without one refused or unknown line, bindings of
// whole command lines included.
TEST_F(KeptSettingsTest, ASavedConfigLoadsWithoutAnErrorAtTheNextStart) {
    {
        // The second frame-rate line comes a second into the run, when the
        // frames have long set every statistic.
        ProgramRun program;
        Start(program,
              {"+log", "+displayFPS", "1", "+autoSaveConfig", "1", "+UseBlend", "1", "+polygonMode",
               "1", "+CamPos", "0", "0.5", "-4", "+bind", "x", "SurfObjCount", "20",
               "+bind y \"camSpeed 0.25\"", "+bind z \"\"quoted\" word\""});
        const std::string firstLog = dataFolder + "/console.txt";
        auto secondRateLine = [&] {
            const std::string text = FileText(firstLog);
            const size_t first = text.find("FPS: ");
            return first != std::string::npos && text.find("FPS: ", first + 1) != std::string::npos;
        };
        ASSERT_TRUE(WaitUntil(secondRateLine, kRunSeconds))
            << FileText(firstLog) << program.ErrorOutput();
        program.Signal(SIGTERM);
        int code = -1;
        ASSERT_TRUE(program.WaitForExit(kRunSeconds, &code)) << program.ErrorOutput();
        EXPECT_EQ(code, 0);
    }
    const std::string saved = FileText(configFile);
    for (const char* statistic :
         {"currentFPS", "VtxCount", "TriCount", "CubeCount", "SortCount", "SurfTreeMaxDepth"}) {
        EXPECT_EQ(saved.find(std::string("\n") + statistic + " "), std::string::npos)
            << statistic << "\n"
            << saved;
    }
    EXPECT_NE(saved.find("\nbind xP \"SurfObjCount 20\"\nbind yP \"camSpeed 0.25\"\n"),
              std::string::npos)
        << saved;

    // The log is switched on before the config runs, so it shows all of it.
    std::ofstream(configFile) << "log\n" << saved;
    {
        ProgramRun program;
        EXPECT_EQ(RunToExit(program, {"+listbinds", "+SurfObjCount", "+quit"}), 0)
            << program.ErrorOutput();
    }
    const std::string log = FileText(dataFolder + "/console.txt");
    for (const char* error : {"refused", "unknown cvar", "usage:", "not saved"}) {
        EXPECT_EQ(log.find(error), std::string::npos) << error << "\n" << log;
    }
    for (const char* restored :
         {"UseBlend := 1\n", "polygonMode := 1\n", "CamPos := 0.000000 0.500000 -4.000000\n",
          "bind xP \"SurfObjCount 20\"\nbind yP \"camSpeed 0.25\"\nbind zP \"\"quoted\" "
          "word\"\n"}) {
        EXPECT_NE(log.find(restored), std::string::npos) << restored << "\n" << log;
    }
}

TEST_F(KeptSettingsTest, ARunWithoutArgumentsWritesNothing) {
    const std::set<std::string> before = FilesUnder(folder.Path(""));
    ProgramRun program;
    Start(program, {});
    ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kRunSeconds)) << program.ErrorOutput();
    program.Signal(SIGTERM);
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kRunSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FilesUnder(folder.Path("")), before);
}

}  // namespace
