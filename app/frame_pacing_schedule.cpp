// The frame cap's schedule.

#include "app/frame_pacing.h"

double FrameWaitSeconds(const FramePacer& pacer, double now, int maxFPS) {
    if (maxFPS <= 0 || pacer.nextFrameTime < 0.0) return 0.0;
    const double wait = pacer.nextFrameTime - now;
    return wait > 0.0 ? wait : 0.0;
}

void FrameStarted(FramePacer* pacer, double now, int maxFPS) {
    if (maxFPS <= 0) {
        pacer->nextFrameTime = -1.0;
        return;
    }
    const double period = 1.0 / maxFPS;
    // At a cap of 50 the period is 0.02 s: a frame due at 1.00 that starts at 1.01 leaves the next
    // due at 1.02, but one starting at 1.05 moves it to 1.07.
    if (pacer->nextFrameTime < 0.0 || now - pacer->nextFrameTime > period) {
        pacer->nextFrameTime = now + period;
    } else {
        pacer->nextFrameTime += period;
    }
}
