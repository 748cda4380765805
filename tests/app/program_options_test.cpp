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

// One run of the program and the answer it must give. An empty expected start does not mean that
// anything goes: the test then requires that stream to be wholly empty, so each row also says
// where the text must not appear.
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
    // Needed for telling the two streams apart below: usage asked for belongs on standard output,
    // and usage after a mistake on standard error.
    start.separateStandardOutput = true;
    ASSERT_TRUE(program.StartWith(UZ_PROGRAM, testing::TempDir(), start));
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, option.exitCode) << program.ErrorOutput();
    const std::string output = program.StandardOutput();
    const std::string errors = program.ErrorOutput();
    // Only the start is compared, so help text may go on after the usage line. Output shorter than
    // the expected start gives a shorter substring and fails the comparison instead of reading
    // past the end.
    EXPECT_EQ(output.substr(0, option.standardOutputStart.size()), option.standardOutputStart)
        << output;
    EXPECT_EQ(errors.substr(0, option.errorStart.size()), option.errorStart) << errors;
    // A start of length 0 matches whatever was printed, so silence needs a check of its own, here
    // and for standard error.
    if (option.standardOutputStart.empty()) {
        EXPECT_EQ(output, "");
    }
    if (option.errorStart.empty()) {
        EXPECT_EQ(errors, "");
    }
}

// The program names itself by the path it was started with, so the expected text is built from the
// same UZ_PROGRAM that StartWith runs.
const std::string kUsage = std::string("Usage: ") + UZ_PROGRAM + " [--help] [--version]";

// Rows with exit code 0 answer on standard output alone, rows with exit code 2 on standard error
// alone. The first argument is empty, so no prefix precedes the suite's name, and the function at
// the end turns each row's name into the test's suffix, as in AnswersWithoutAWindow/Help. Names
// must therefore be unique and hold only letters, digits and underscores.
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
                   std::string(UZ_PROGRAM) + ": unknown argument 'texture.bmp'\n" + kUsage},
        // A render refuses what it cannot do before it starts, with no window.
        OptionCase{"RenderBadSize", {"--render", "a.mp4", "--frames", "2", "--size", "8x8"}, 2, "",
                   std::string(UZ_PROGRAM) + ": --size takes WIDTHxHEIGHT, each 16 to 8192, not "
                   "'8x8'\n" + kUsage},
        OptionCase{"RenderBadFrames", {"--render", "a.mp4", "--frames", "0"}, 2, "",
                   std::string(UZ_PROGRAM) + ": --frames takes 1 to 999999, not '0'\n" + kUsage},
        OptionCase{"RenderUnknownExtension", {"--render", "a.avi", "--frames", "1"}, 2, "",
                   std::string(UZ_PROGRAM) + ": --render a.avi: unknown extension .avi; --render "
                   "writes a video, .mp4, .webm or .gif, or PNG frames named with %04d"},
        OptionCase{"RenderMissingFolder", {"--render", "/nonexistent/a.mp4", "--frames", "1"}, 2, "",
                   std::string(UZ_PROGRAM) + ": --render /nonexistent/a.mp4: the folder "
                   "/nonexistent does not exist\n"},
        OptionCase{"RenderFolderIsAFile", {"--render", "/dev/null/f-%04d.png", "--frames", "1"}, 2,
                   "", std::string(UZ_PROGRAM) + ": --render /dev/null/f-%04d.png: the folder "
                   "/dev/null does not exist\n"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

}  // namespace
