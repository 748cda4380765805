/*
 * Registers the two pacing settings with the console. maxFPS is only stored for its readers, while
 * a change of vsync runs VsyncChanged, which passes it to the display and prints what came of it.
 */
#include "app/frame_pacing.h"

#include "app/frame_pacer.h"
#include "console/console.h"
#include "console/cvar.h"
#include "platform/display.h"

int32_t maxFPS = 0;

namespace {

int32_t vsyncSetting = 0;

void VsyncChanged(int, const char* const*) {
    // Without a display the value is merely stored.
    if (display == nullptr) return;
    switch (display->SetSwapSync(vsyncSetting != 0)) {
        case SwapSync::Off:
            break;
        case SwapSync::Adaptive:
            Printf("vsync: adaptive (late frames are shown at once)\n");
            break;
        case SwapSync::Synchronised:
            Printf("vsync: synchronised (the driver offers no adaptive swap)\n");
            break;
        case SwapSync::Refused:
            Printf("vsync: the driver refused a synchronised swap; frames stay unsynchronised\n");
            // Put back to 0 so that the setting shows how swaps really run; this plain assignment
            // does not call VsyncChanged again.
            vsyncSetting = 0;
            break;
    }
}

CvarInt maxFPSCvar(&maxFPS, "maxFPS", nullptr,
                   "frame-rate cap in frames per second, reached by waiting; 0 for none",
                   {0, kMaxFrameCap});
CvarInt vsyncCvar(&vsyncSetting, "vsync", VsyncChanged,
                  "1: buffer swaps wait for the display (adaptive where offered); 0: they do not",
                  {0, 1});

}  // namespace
