// The program's entry point: start-up, the main loop, shutdown.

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

// The program takes no arguments.
int main(int, char**) {
    if (!FoundationInit()) {
        FoundationShutdown();
        return kStartupFailedExitCode;
    }
    RunMainLoop();
    FoundationShutdown();
    return 0;
}
