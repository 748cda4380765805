// The program's entry point: start-up, the main loop, shutdown.

#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder_choice.h"
#include "app/heap_retention.h"
#include "app/foundation.h"
#include "app/frame_pacing.h"
#include "app/video_render.h"
#include "platform/error_box.h"
#include "platform/event_wait.h"
#include "platform/timer.h"
#include "platform/window_proc.h"

namespace {

// Exit code after a failed start-up.
constexpr int kStartupFailedExitCode = 1;

// Every pending event is handled before a frame runs; the loop ends on a
// quit event (the system's, or SIGINT/SIGTERM) or once QuitRequested is set,
// which is tested before each turn. Under a frame cap ("maxFPS") the loop
// sleeps until the next frame is due, waking early for events; without one
// frames follow each other at once.
void RunMainLoop() {
    FramePacer pacer;
    while (QuitRequested == 0) {
        PumpResult result = PumpEvent();
        if (result == PumpResult::Quit) break;
        if (result == PumpResult::Handled) continue;
        const double now = timer->GetTime();
        const double wait = FrameWaitSeconds(pacer, now, maxFPS);
        if (wait > 0.0) {
            WaitForEventOrTimeout(wait);
            continue;
        }
        FrameStarted(&pacer, now, maxFPS);
        FoundationFrame();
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
            if (!commandLine.problem.empty()) {
                std::fprintf(stderr, "%s: %s\n", argv[0], commandLine.problem.c_str());
            } else {
                std::fprintf(stderr, "%s: unknown argument '%s'\n", argv[0],
                             commandLine.badArgument.c_str());
            }
            std::fputs(UsageText(argv[0]).c_str(), stderr);
            return kMisuseExitCode;
        case CommandLine::Action::Render:
            if (!RenderOutputUsable(commandLine, argv[0])) return kMisuseExitCode;
            break;
        case CommandLine::Action::Run:
            break;
    }
    KeepFreedHeapForReuse();
    SetStartupConsoleLines(commandLine.consoleLines);
    ChooseDataFolder(argv[0]);
    if (commandLine.action == CommandLine::Action::Render) return RunRender(commandLine, argv[0]);
    if (!FoundationInit()) {
        FoundationShutdown();
        return kStartupFailedExitCode;
    }
    RunMainLoop();
    FoundationShutdown();
    return 0;
}
