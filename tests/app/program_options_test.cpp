// The real program's options: it answers them without opening a window (the
// display is taken away, so a window would end in "Failed to create display
// object" and exit code 1).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/program_run.h"

namespace {

// Generous: a sanitizer build starts slowly on a loaded machine.
constexpr double kExitSeconds = 30.0;

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string standardOutputStart;  // what standard output starts with
    std::string errorStart;           // and standard error
};

class ProgramOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ProgramOptions, AnswersWithoutAWindow) {
    const OptionCase& option = GetParam();
    ProgramRun program;
    ProgramRun::Options start;
    start.arguments = option.arguments;
    start.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY"};
    start.separateStandardOutput = true;
    ASSERT_TRUE(program.StartWith(UZ_PROGRAM, testing::TempDir(), start));
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, option.exitCode) << program.ErrorOutput();
    const std::string output = program.StandardOutput();
    const std::string errors = program.ErrorOutput();
    EXPECT_EQ(output.substr(0, option.standardOutputStart.size()), option.standardOutputStart)
        << output;
    EXPECT_EQ(errors.substr(0, option.errorStart.size()), option.errorStart) << errors;
    if (option.standardOutputStart.empty()) {
        EXPECT_EQ(output, "");
    }
    if (option.errorStart.empty()) {
        EXPECT_EQ(errors, "");
    }
}

const std::string kUsage = std::string("Usage: ") + UZ_PROGRAM + " [--help] [--version]";

INSTANTIATE_TEST_SUITE_P(
    , ProgramOptions,
    ::testing::Values(
        OptionCase{"Help", {"--help"}, 0, kUsage, ""},
        OptionCase{"ShortHelp", {"-h"}, 0, kUsage, ""},
        OptionCase{"Version", {"--version"}, 0, "uzovar " UZ_VERSION "\n", ""},
        OptionCase{"HelpWinsOverConsoleLines", {"+SurfObjCount", "5", "--help"}, 0, kUsage, ""},
        OptionCase{"UnknownOption", {"--fullscreen"}, 2, "",
                   std::string(UZ_PROGRAM) + ": unknown argument '--fullscreen'\n" + kUsage},
        OptionCase{"StrayWord", {"texture.bmp"}, 2, "",
                   std::string(UZ_PROGRAM) + ": unknown argument 'texture.bmp'\n" + kUsage}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

}  // namespace
