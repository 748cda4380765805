#pragma once
// The program's arguments. Options: --help, --version. Every argument that
// starts with '+' begins a console line, which takes the words up to the next
// such argument: "+SurfObjCount 50 +bind x quit" gives the lines
// "SurfObjCount 50" and "bind x quit". Anything else is a usage error.

#include <string>
#include <vector>

struct CommandLine {
    enum class Action {
        Run,      // start the program (and run consoleLines before the first frame)
        Help,     // print the usage on standard output, exit 0
        Version,  // print the version on standard output, exit 0
        Misuse,   // print the usage on standard error, exit 2
    };
    Action action = Action::Run;
    // The '+' lines in order, the '+' removed, words joined by one space.
    std::vector<std::string> consoleLines;
    // The first argument that made the line a misuse.
    std::string badArgument;
};

// Exit code of a run with arguments it does not understand.
constexpr int kMisuseExitCode = 2;

// Reads argv[1] to argv[argc-1]. --help or --version anywhere wins over
// '+' lines; an unknown argument anywhere makes it a misuse.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, starting "Usage: <program> ...", ending with a line break.
std::string UsageText(const char* program);

// "uzovar <version>\n", the version from the build.
std::string VersionText();

// The '+' lines of this run, as main parsed them; empty until then.
const std::vector<std::string>& StartupConsoleLines();
void SetStartupConsoleLines(const std::vector<std::string>& lines);
