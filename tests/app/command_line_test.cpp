/*
 * Runs argument lists through ParseCommandLine and checks the action, console lines and bad
 * argument that come back, then how the usage and version texts begin.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> arguments) {
    // Element 0 stands for the program name, as in main, so the tests list only what follows it.
    arguments.insert(arguments.begin(), "uzovar");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

using Action = CommandLine::Action;

TEST(CommandLine, PlusArgumentsTakeTheWordsUpToTheNextPlus) {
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
    // --help wins over an earlier --version, and an unknown option is misuse even after a valid
    // +quit. Misuse names the first offending word: "--fullscreen", not "x".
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

TEST(CommandLine, UsageAndVersionTexts) {
    EXPECT_EQ(UsageText("uzovar").rfind("Usage: uzovar ", 0), 0u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(VersionText().rfind("uzovar ", 0), 0u);
    EXPECT_EQ(VersionText().back(), '\n');
}

}  // namespace
