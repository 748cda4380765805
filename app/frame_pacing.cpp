#include "app/frame_pacing.h"

#include "console/console.h"
#include "console/cvar.h"
#include "platform/display.h"

int32_t maxFPS = 0;

namespace {

int32_t vsyncSetting = 1;

// Applies vsyncSetting and says what the driver gave; a refusal puts the
// setting back to 0. True when swaps are synchronised.
bool ApplySwapSync() {
    switch (display->SetSwapSync(vsyncSetting != 0)) {
        case SwapSync::Off:
            return false;
        case SwapSync::Adaptive:
            Printf("vsync: adaptive (late frames are shown at once)\n");
            return true;
        case SwapSync::Synchronised:
            Printf("vsync: synchronised (the driver offers no adaptive swap)\n");
            return true;
        case SwapSync::Refused:
            break;
    }
    Printf("vsync: the driver refused a synchronised swap; frames stay unsynchronised\n");
    vsyncSetting = 0;
    return false;
}

void VsyncChanged(int, const char* const*) {
    if (display == nullptr) return;
    ApplySwapSync();
}

CvarInt maxFPSCvar(&maxFPS, "maxFPS", nullptr,
                   "frame-rate cap in frames per second, reached by waiting; 0 for none",
                   {0, kMaxFrameCap});
CvarInt vsyncCvar(&vsyncSetting, "vsync", VsyncChanged,
                  "1: buffer swaps wait for the display (adaptive where offered); 0: they do not",
                  {0, 1});

}  // namespace

void StartFramePacing() {
    if (display == nullptr) return;
    if (!ApplySwapSync() && maxFPS == 0) {
        maxFPS = kFallbackFrameCap;
        Printf("maxFPS: %d, since the swap is not synchronised (maxFPS 0 for no cap)\n", maxFPS);
    }
    // The pace chosen here is this display's default: saveConfig keeps only
    // what a user changes from it.
    maxFPSCvar.RecordDefault();
    vsyncCvar.RecordDefault();
}
