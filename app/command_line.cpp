/*
 * Sorts the arguments in one pass into console lines and flags, and picks a single action only
 * after the loop, so the order of the options does not matter. The lines for this run live in a
 * file-level vector that the setter fills and the getter exposes; parsing itself does not touch
 * it.
 */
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
            // A lone "+" starts an empty line, so the first word after it gets no leading space:
            // "+ quit" gives "quit".
            if (!line.empty()) line += ' ';
            line += argument;
        } else if (!misuse) {
            // Reached by a plain word before the first '+' line and by an unknown "--" option at
            // any place; "-5" after a '+' line is taken as a word instead.
            misuse = true;
            result.badArgument = argument;
        }
    }
    // Help outranks version, and both outrank misuse; badArgument stays filled even then.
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
        "A real-time implicit-surface viewer. Press ` (the key left of 1) for its console.\n"
        "\n"
        "  --help     print this help and exit\n"
        "  --version  print the version and exit\n"
        "  +LINE      run LINE in the console before the first frame; the line\n"
        "             takes the words up to the next argument that starts with '+'\n"
        "             (e.g. +SurfObjCount 50 +UseBlend 1)\n";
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
