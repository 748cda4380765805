// The program's entry point: start-up, the main loop, shutdown.

#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder_choice.h"
#include "app/foundation.h"
#include "platform/error_box.h"
#include "platform/window_proc.h"

namespace {

// Exit code after a failed start-up.
constexpr int kStartupFailedExitCode = 1;

// Every pending event is handled before a frame runs; the loop ends on a
// quit event (the system's, or SIGINT/SIGTERM) or once QuitRequested is set,
// which is tested before each turn.
void RunMainLoop() {
    while (QuitRequested == 0) {
        PumpResult result = PumpEvent();
        if (result == PumpResult::Quit) break;
        if (result == PumpResult::Empty) FoundationFrame();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
        case CommandLine::Action::Help:
            std::fputs(UsageText(argv[0]).c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Misuse:
            std::fprintf(stderr, "%s: unknown argument '%s'\n", argv[0],
                         commandLine.badArgument.c_str());
            std::fputs(UsageText(argv[0]).c_str(), stderr);
            return kMisuseExitCode;
        case CommandLine::Action::Run:
            break;
    }
    SetStartupConsoleLines(commandLine.consoleLines);
    ChooseDataFolder(argv[0]);
    if (!FoundationInit()) {
        FoundationShutdown();
        return kStartupFailedExitCode;
    }
    RunMainLoop();
    FoundationShutdown();
    return 0;
}
