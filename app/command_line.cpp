/*
 * Turns the program's arguments into one CommandLine that says what to do and holds the values for
 * it. ParseCommandLine walks the arguments once, checking each render option's value with the
 * helpers above it, and picks the action only after the walk, since a later argument can change
 * it. It prints nothing and touches no shared state; complaints come back as text in the result.
 * The console lines are shared through startupLines: they have to be stored there before the
 * foundation start-up runs them, because that code reads only the stored copy.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/video_format.h"

#ifndef UZ_VERSION
#error "UZ_VERSION comes from the build"
#endif

namespace {

// Empty until SetStartupConsoleLines runs, so a start-up before that simply runs no lines.
std::vector<std::string> startupLines;

// The whole of `text` as a decimal number from min to max.
bool ReadNumber(const std::string& text, long min, long max, int* value) {
    // strtol would accept leading spaces and a sign, so the first character has to be a digit: "
    // 5", "+5" and "-5" all fail here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // strtol reports overflow only through errno and leaves it alone on success, so an old error
    // has to be cleared first.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // *end catches text after the digits, as in "12x". *value is written only after every check
    // has passed, so a failure keeps the caller's default.
    if (errno != 0 || *end != '\0' || number < min || number > max) return false;
    *value = static_cast<int>(number);
    return true;
}

bool ReadSize(const std::string& text, int* width, int* height) {
    // Splits at the first x of either case: "640x480" gives "640" and "480". In "640x480x2" the
    // second part is "480x2", which ReadNumber refuses.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // The width is stored before the height is checked, so "800x5" returns false with *width
    // already 800; use the two values only when this returns true.
    return ReadNumber(text.substr(0, x), kMinRenderSide, kMaxRenderSide, width) &&
           ReadNumber(text.substr(x + 1), kMinRenderSide, kMaxRenderSide, height);
}

// Why `name` cannot be a render's output; empty when it can. *pngs: it
// names a PNG sequence.
std::string OutputProblem(const std::string& name, bool* pngs) {
    const size_t field = name.find(kRenderFrameNumberField);
    if (field != std::string::npos) {
        *pngs = true;
        // The name becomes a format: the one field and nothing else.
        if (name.find('%') != field || name.find('%', field + 1) != std::string::npos) {
            // Comparing the first '%' with the field's place finds one before it, and the second
            // search finds one after it. In "a%%04d.png" the field is at 2 but the first '%' at 1,
            // so the name is refused.
            return "--render " + name + ": a PNG sequence's name holds one %04d and no other %";
        }
        if (NameExtension(name) != ".png") {
            return "--render " + name + ": a PNG sequence's name ends in .png";
        }
        return std::string();
    }
    *pngs = false;
    VideoFormat format;
    // Only whether the extension is known matters here; the format itself is dropped.
    if (VideoFormatForName(name, &format)) return std::string();
    const std::string extension = NameExtension(name);
    return "--render " + name + ": " +
           (extension.empty() ? std::string("no extension") : "unknown extension " + extension) +
           "; --render writes a video, " + kVideoExtensionsText +
           ", or PNG frames named with %04d (frame-%04d.png)";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool misuse = false;
    bool help = false;
    bool version = false;
    bool render = false;
    bool framesGiven = false;
    bool sizeGiven = false;
    // Keeps the first complaint about a render option; later ones do not replace it.
    std::string problem;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const char* option = nullptr;
        for (const char* name : {"--render", "--frames", "--size"}) {
            const size_t n = std::strlen(name);
            // The name must end or be followed by '=', so "--framesX" is not taken for "--frames"
            // and ends up as an unknown argument.
            if (std::strncmp(argument, name, n) == 0 && (argument[n] == '\0' || argument[n] == '=')) {
                option = name;
            }
        }
        if (option != nullptr) {
            // The value: after '=', else the next argument unless that is a
            // '+' line or another option.
            const char* equals = std::strchr(argument, '=');
            std::string value;
            bool hasValue = true;
            if (equals != nullptr) {
                value = equals + 1;
            } else if (i + 1 < argc && argv[i + 1][0] != '+' &&
                       std::strncmp(argv[i + 1], "--", 2) != 0) {
                // Moving i on keeps the value from being read again as an argument. A single dash
                // does not stop it: in "--render -h" the -h becomes the output name, not a request
                // for help.
                value = argv[++i];
            } else {
                hasValue = false;
            }
            std::string why;
            if (!hasValue || value.empty()) {
                // The given-flags stay false in this case, but the problem set here also switches
                // off the checks after the loop, so the user sees this message and not a follow-up
                // one.
                why = std::string(option) + " needs a value";
            } else if (option[2] == 'r') {
                render = true;
                result.renderOutput = value;
                why = OutputProblem(value, &result.renderToPngs);
            } else if (option[2] == 'f') {
                framesGiven = true;
                if (!ReadNumber(value, 1, kMaxRenderFrames, &result.renderFrames)) {
                    why = "--frames takes 1 to " + std::to_string(kMaxRenderFrames) + ", not '" +
                          value + "'";
                }
            } else {
                sizeGiven = true;
                if (!ReadSize(value, &result.renderWidth, &result.renderHeight)) {
                    why = "--size takes WIDTHxHEIGHT, each " + std::to_string(kMinRenderSide) +
                          " to " + std::to_string(kMaxRenderSide) + ", not '" + value + "'";
                }
            }
            if (!why.empty() && problem.empty()) problem = why;
        } else if (argument[0] == '+') {
            result.consoleLines.emplace_back(argument + 1);
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            help = true;
        } else if (std::strcmp(argument, "--version") == 0) {
            // Words with one dash still join the line, so "+Foo -5" gives "Foo -5", while an
            // unknown "--word" is a misuse even after a '+' line.
            version = true;
        } else if (!result.consoleLines.empty() && std::strncmp(argument, "--", 2) != 0) {
            // A further word of the current console line.
            std::string& line = result.consoleLines.back();
            // A lone "+" starts an empty line, and its first word must not get a leading space.
            if (!line.empty()) line += ' ';
            line += argument;
        } else if (!misuse) {
            misuse = true;
            result.badArgument = argument;
        }
    }
    if (problem.empty() && !render && (framesGiven || sizeGiven)) {
        problem = std::string(framesGiven ? "--frames" : "--size") + " goes with --render";
    }
    // Runs after the check above, so at most one of the two can set the problem.
    if (problem.empty() && render && !framesGiven) problem = "--render needs --frames N";
    // The order sets the priority: help, version, misuse, render. With none of them the action
    // stays Run.
    if (help) {
        result.action = CommandLine::Action::Help;
    } else if (version) {
        result.action = CommandLine::Action::Version;
    } else if (misuse || !problem.empty()) {
        result.action = CommandLine::Action::Misuse;
        // An unknown argument takes precedence: problem then stays empty and badArgument alone
        // carries the reason.
        if (!misuse) result.problem = problem;
    } else if (render) {
        result.action = CommandLine::Action::Render;
    }
    return result;
}

std::string UsageText(const char* program) {
    std::string text = "Usage: ";
    text += program;
    // The limits and default size in this text are typed in, not built from the constants in the
    // header, so a change to kMaxRenderFrames or the default sides has to be made here too.
    text +=
        " [--help] [--version] [+LINE...]\n"
        "       " + std::string(program) + " --render OUT --frames N [--size WxH] [+LINE...]\n"
        "A real-time implicit-surface viewer. The key left of 1 (` on a US layout)\n"
        "opens and closes its console.\n"
        "\n"
        "  -h, --help  print this help and exit\n"
        "  --version   print the version and exit\n"
        "  +LINE       run LINE in the console before the first frame; the line\n"
        "              takes the words up to the next argument that starts with '+'\n"
        "              (e.g. +SurfObjCount 50 +UseBlend 1)\n"
        "  --render OUT  run the +LINEs, draw N frames with no window and write\n"
        "              them to OUT: a video (.mp4, .webm or .gif) or PNG files\n"
        "              named with %04d (frame-%04d.png); exit 0 once every\n"
        "              frame is written\n"
        "  --frames N  the frames to render (1 to 999999)\n"
        "  --size WxH  the render's size in pixels (default 640x480)\n"
        "\n"
        "Keys: e/d s/f r/v fly, j/l i/k u/o turn, F11 or Alt+Enter full screen,\n"
        "F12 screenshot, Escape closes the console. Mouse: left drag orbits, the\n"
        "wheel zooms (scrolls the open console), right or middle drag pans.\n"
        "Shaping: a click selects a SurfObj and dragging it moves it (Shift: in\n"
        "depth); Insert adds one, Delete removes it, [ ] radius, - = strength,\n"
        "Ctrl+Z undo, Ctrl+Y redo.\n"
        "\n"
        "Files read:\n"
        "  ~/.config/uzovar/config.cfg  settings run at start (saveConfig writes it)\n"
        "  DATA/autoexec.cfg            lines run at start, after config.cfg\n"
        "  DATA                         images: the working folder when it holds\n"
        "                               font.bmp and texture.bmp, else ../share/uzovar\n"
        "                               beside the program, else the build's data/\n"
        "  STATE/history.txt            the console's last lines (written at exit)\n"
        "Files written, in the working folder (STATE when it is read-only):\n"
        "  console.txt                  the log (\"log\", \"log NAME\")\n"
        "  screenshot-NNNN.png          screenshots (F12, \"screenshot [NAME]\")\n"
        "  DIR/frame-NNNNNN.png         recordings (\"record DIR\")\n"
        "  NAME.mp4, .webm, .gif        video recordings (\"record NAME.mp4\")\n"
        "  NAME.obj, .ply, .stl         meshes (\"exportMesh NAME.ply\")\n"
        "  NAME.cfg                     scenes (\"saveScene NAME.cfg\", \"loadScene\")\n"
        "STATE is ~/.local/state/uzovar.\n"
        "\n"
        "Environment:\n"
        "  XDG_CONFIG_HOME              config folder instead of ~/.config\n"
        "  XDG_STATE_HOME               state folder instead of ~/.local/state\n"
        "  HOME                         the home folder of both\n"
        "  UZOVAR_CD_DEVICE             CD drive or .cue image for \"cdAudio init\"\n"
        "  DISPLAY, WAYLAND_DISPLAY     the display the window opens on\n"
        "  UZ_VIDEO_MODULE              the video module instead of uzovar-video.so\n"
        "  SDL_VIDEODRIVER              SDL's video driver, taken as given\n"
        "  SDL_AUDIODRIVER              SDL's sound output (e.g. disk)\n";
    return text;
}

std::string VersionText() {
    return std::string("uzovar ") + UZ_VERSION + "\n";
}

// Hands out the stored list itself, not a copy. Replacing the lines while a caller loops over
// them, as the start-up does when it runs them, would invalidate that loop.
const std::vector<std::string>& StartupConsoleLines() {
    return startupLines;
}

// Replaces the whole earlier list and copies the lines, so the caller's vector may go away
// afterwards.
void SetStartupConsoleLines(const std::vector<std::string>& lines) {
    startupLines = lines;
}
