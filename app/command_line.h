#pragma once
// The program's arguments. Options: --help, --version, and --render OUT
// --frames N [--size WxH] for a render with no window. Every argument that
// starts with '+' begins a console line, which takes the words up to the next
// such argument: "+SurfObjCount 50 +bind x quit" gives the lines
// "SurfObjCount 50" and "bind x quit". Anything else is a usage error.

#include <string>
#include <vector>

// A render's size when --size is not given: the window's.
constexpr int kDefaultRenderWidth = 640;
constexpr int kDefaultRenderHeight = 480;
// The sides --size takes, and the frames --frames takes (at 60 frames a
// second, over four and a half hours).
constexpr int kMinRenderSide = 16;
constexpr int kMaxRenderSide = 8192;
constexpr int kMaxRenderFrames = 999999;
// The frame number's place in a PNG sequence's name.
constexpr char kRenderFrameNumberField[] = "%04d";

struct CommandLine {
    enum class Action {
        Run,      // start the program (and run consoleLines before the first frame)
        Help,     // print the usage on standard output, exit 0
        Version,  // print the version on standard output, exit 0
        Misuse,   // print the usage on standard error, exit 2
        Render,   // render renderFrames frames with no window into renderOutput
    };
    Action action = Action::Run;
    // --render OUT: a video (by its extension) or PNG files (OUT holds %04d,
    // the frame number).
    std::string renderOutput;
    bool renderToPngs = false;
    int renderFrames = 0;
    int renderWidth = kDefaultRenderWidth;
    int renderHeight = kDefaultRenderHeight;
    // The '+' lines in order, the '+' removed, words joined by one space.
    std::vector<std::string> consoleLines;
    // The first argument that made the line a misuse.
    std::string badArgument;
    // Why the render options are a misuse ("--frames takes 1 to 999999, not
    // 0"); empty for an unknown argument.
    std::string problem;
};

// Exit code of a run with arguments it does not understand.
constexpr int kMisuseExitCode = 2;

// Reads argv[1] to argv[argc-1]. --help or --version anywhere wins over
// '+' lines; an unknown argument anywhere makes it a misuse, and so do
// render options that are incomplete, out of range, or given without
// --render. Each render option takes the next argument (or "--frames=N").
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, starting "Usage: <program> ...", ending with a line break.
std::string UsageText(const char* program);

// "uzovar <version>\n", the version from the build.
std::string VersionText();

// The '+' lines of this run, as main parsed them; empty until then.
const std::vector<std::string>& StartupConsoleLines();
void SetStartupConsoleLines(const std::vector<std::string>& lines);
