#include "app/command_line.h"

#include <cstring>

#ifndef UZ_VERSION
#error "UZ_VERSION comes from the build"
#endif

namespace {

std::vector<std::string> startupLines;

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool misuse = false;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] == '+') {
            result.consoleLines.emplace_back(argument + 1);
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            help = true;
        } else if (std::strcmp(argument, "--version") == 0) {
            version = true;
        } else if (!result.consoleLines.empty() && std::strncmp(argument, "--", 2) != 0) {
            // A further word of the current console line.
            std::string& line = result.consoleLines.back();
            if (!line.empty()) line += ' ';
            line += argument;
        } else if (!misuse) {
            misuse = true;
            result.badArgument = argument;
        }
    }
    if (help) {
        result.action = CommandLine::Action::Help;
    } else if (version) {
        result.action = CommandLine::Action::Version;
    } else if (misuse) {
        result.action = CommandLine::Action::Misuse;
    }
    return result;
}

std::string UsageText(const char* program) {
    std::string text = "Usage: ";
    text += program;
    text +=
        " [--help] [--version] [+LINE...]\n"
        "A real-time implicit-surface viewer. The key left of 1 (` on a US layout)\n"
        "opens and closes its console.\n"
        "\n"
        "  -h, --help  print this help and exit\n"
        "  --version   print the version and exit\n"
        "  +LINE       run LINE in the console before the first frame; the line\n"
        "              takes the words up to the next argument that starts with '+'\n"
        "              (e.g. +SurfObjCount 50 +UseBlend 1)\n"
        "\n"
        "Keys: e/d s/f r/v fly, j/l i/k u/o turn, F11 or Alt+Enter full screen,\n"
        "F12 screenshot, Escape closes the console. Mouse: left drag orbits, the\n"
        "wheel zooms (scrolls the open console), right or middle drag pans.\n"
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
        "  NAME.obj, .ply, .stl         meshes (\"exportMesh NAME.ply\")\n"
        "STATE is ~/.local/state/uzovar.\n"
        "\n"
        "Environment:\n"
        "  XDG_CONFIG_HOME              config folder instead of ~/.config\n"
        "  XDG_STATE_HOME               state folder instead of ~/.local/state\n"
        "  HOME                         the home folder of both\n"
        "  UZOVAR_CD_DEVICE             CD drive or .cue image for \"cdAudio init\"\n"
        "  DISPLAY, WAYLAND_DISPLAY     the display the window opens on\n"
        "  SDL_VIDEODRIVER              SDL's video driver, taken as given\n"
        "  SDL_AUDIODRIVER              SDL's sound output (e.g. disk)\n";
    return text;
}

std::string VersionText() {
    return std::string("uzovar ") + UZ_VERSION + "\n";
}

const std::vector<std::string>& StartupConsoleLines() {
    return startupLines;
}

void SetStartupConsoleLines(const std::vector<std::string>& lines) {
    startupLines = lines;
}
