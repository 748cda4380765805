/*
 * Checks how the program's arguments become a CommandLine: an action, the console lines to run,
 * the render settings and, for a misuse, what was wrong. Each case goes through Parse, which
 * supplies the program name, and the resulting fields are compared. Tables hold the cases that
 * differ only in input and expected outcome, so a new rule usually means a new row. The last test
 * looks only at the fixed parts of the usage and version texts.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The vector is taken by value, so putting the program name in front, where argv[0] stands, leaves
// the caller's table row unchanged. No null pointer ends the array; the count alone bounds it.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "uzovar");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

using Action = CommandLine::Action;

TEST(CommandLine, PlusArgumentsTakeTheWordsUpToTheNextPlus) {
    // Seven arguments give three lines: each '+' is dropped and the words after it are joined with
    // single spaces.
    CommandLine parsed = Parse({"+SurfObjCount", "50", "+UseBlend", "1", "+bind", "x", "quit"});
    EXPECT_EQ(parsed.action, Action::Run);
    EXPECT_EQ(parsed.consoleLines,
              (std::vector<std::string>{"SurfObjCount 50", "UseBlend 1", "bind x quit"}));
}

TEST(CommandLine, ActionsByArguments) {
    struct Case {
        std::vector<const char*> arguments;
        Action action;
        const char* badArgument;
    };
    // Help wins over version even when it comes second, and a bad option is a misuse even after a
    // valid '+' command. For a misuse badArgument names the offending word; otherwise it stays
    // empty.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::Help, ""},
        {{"+quit", "--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Help, ""},
        {{"data"}, Action::Misuse, "data"},
        {{"--fullscreen", "x"}, Action::Misuse, "--fullscreen"},
        {{"+quit", "--nosuch"}, Action::Misuse, "--nosuch"},
        {{"-v"}, Action::Misuse, "-v"},
    };
    for (const Case& c : cases) {
        CommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(parsed.badArgument, c.badArgument);
    }
}

TEST(CommandLine, RenderOptionsAreReadInEitherForm) {
    // An option ends the words of the '+' command before it, so SurfObjCount gets only the 5. The
    // capitals in .MP4 are accepted and kept in the output name.
    CommandLine parsed = Parse({"+SurfObjCount", "5", "--render", "out/clip.MP4", "--frames=120",
                                "--size", "320x240", "+UseBlend", "1"});
    ASSERT_EQ(parsed.action, Action::Render) << parsed.problem;
    EXPECT_EQ(parsed.renderOutput, "out/clip.MP4");
    EXPECT_FALSE(parsed.renderToPngs);
    EXPECT_EQ(parsed.renderFrames, 120);
    EXPECT_EQ(parsed.renderWidth, 320);
    EXPECT_EQ(parsed.renderHeight, 240);
    EXPECT_EQ(parsed.consoleLines, (std::vector<std::string>{"SurfObjCount 5", "UseBlend 1"}));

    parsed = Parse({"--render=f-%04d.png", "--frames", "1"});
    ASSERT_EQ(parsed.action, Action::Render) << parsed.problem;
    EXPECT_TRUE(parsed.renderToPngs);
    EXPECT_EQ(parsed.renderWidth, kDefaultRenderWidth);
    EXPECT_EQ(parsed.renderHeight, kDefaultRenderHeight);
}

TEST(CommandLine, BadRenderOptionsAreAMisuseThatSaysWhy) {
    struct Case {
        std::vector<const char*> arguments;
        const char* problemHas;
    };
    // Numbers are tried just outside their ranges: 0 and 1000000 frames, a width of 15, a height
    // of 8193. A following option or '+' word is not taken as a missing value, and an empty value
    // after '=' counts as missing too.
    const Case cases[] = {
        {{"--render", "a.mp4"}, "--render needs --frames N"},
        {{"--frames", "3"}, "--frames goes with --render"},
        {{"--size", "64x64"}, "--size goes with --render"},
        {{"--render", "a.mp4", "--frames", "0"}, "--frames takes 1 to 999999, not '0'"},
        {{"--render", "a.mp4", "--frames", "1000000"}, "not '1000000'"},
        {{"--render", "a.mp4", "--frames", "12x"}, "not '12x'"},
        {{"--render", "a.mp4", "--frames", "-5"}, "not '-5'"},
        {{"--render", "a.mp4", "--frames", "2", "--size", "15x100"}, "each 16 to 8192"},
        {{"--render", "a.mp4", "--frames", "2", "--size", "100x8193"}, "not '100x8193'"},
        {{"--render", "a.mp4", "--frames", "2", "--size", "640"}, "not '640'"},
        {{"--render", "a.mp4", "--frames", "2", "--size", "x480"}, "not 'x480'"},
        {{"--render", "a.avi", "--frames", "2"}, "unknown extension .avi; --render writes a video, "
                                                 ".mp4, .webm or .gif, or PNG frames"},
        {{"--render", "clip", "--frames", "2"}, "clip: no extension"},
        {{"--render", "f-%04d.jpg", "--frames", "2"}, "a PNG sequence's name ends in .png"},
        {{"--render", "%s-%04d.png", "--frames", "2"}, "holds one %04d and no other %"},
        {{"--render", "%04d-%04d.png", "--frames", "2"}, "holds one %04d and no other %"},
        {{"--render", "--frames", "2"}, "--render needs a value"},
        {{"--frames", "2", "--render"}, "--render needs a value"},
        {{"--render", "+quit"}, "--render needs a value"},
        {{"--render=", "--frames", "2"}, "--render needs a value"},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.action, Action::Misuse) << c.problemHas;
        EXPECT_NE(parsed.problem.find(c.problemHas), std::string::npos)
            << parsed.problem << " lacks " << c.problemHas;
    }
}

TEST(CommandLine, UsageAndVersionTexts) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(UsageText("uzovar").rfind("Usage: uzovar ", 0), 0u);
    EXPECT_EQ(VersionText().rfind("uzovar ", 0), 0u);
    EXPECT_EQ(VersionText().back(), '\n');
}

}  // namespace
