#include "app/frame_pacing.h"

#include "app/frame_pacer.h"
#include "console/console.h"
#include "console/cvar.h"
#include "platform/display.h"

int32_t maxFPS = 0;

namespace {

int32_t vsyncSetting = 0;

// The last accepted cap, put back when a value out of range is typed.
int32_t acceptedMaxFPS = 0;

void MaxFPSChanged(int, const char* const*) {
    if (maxFPS < 0 || maxFPS > kMaxFrameCap) {
        Printf("maxFPS: %d is out of range 0 to %d (0: no cap); keeping %d\n", maxFPS,
               kMaxFrameCap, acceptedMaxFPS);
        maxFPS = acceptedMaxFPS;
        return;
    }
    acceptedMaxFPS = maxFPS;
}

void VsyncChanged(int, const char* const*) {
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
            vsyncSetting = 0;
            break;
    }
}

CvarInt maxFPSCvar(&maxFPS, "maxFPS", MaxFPSChanged);
CvarInt vsyncCvar(&vsyncSetting, "vsync", VsyncChanged);

}  // namespace
