/*
 * Lets the SurfObjs move or holds them, decided once per StepWorldMotion call: running motion
 * steps each time, paused motion only by using up a request that the step command queued in the
 * shared worldPause.
 */
#include "surface/objects/motion_pause.h"

#include "console/console.h"
#include "console/cvar.h"
#include "console/cvar_text.h"
#include "surface/objects/surf_obj.h"

namespace {

MotionPause worldPause;

void RunPause(int argc, const char* const* argv) {
    // Without an argument the state toggles; with one, a nonzero value pauses.
    const bool paused = argc > 1 ? cvarParseInt(argv[1]) != 0 : !worldPause.paused;
    SetMotionPaused(&worldPause, paused);
    Printf(paused ? "Motion paused (step advances one frame)\n" : "Motion resumed\n");
}

void RunStep(int, const char* const*) {
    if (RequestMotionStep(&worldPause)) return;
    // If paused, the refusal can only mean a full queue.
    if (!worldPause.paused) {
        Printf("step: the motion is running; type pause first\n");
    } else {
        Printf("step: %d steps are already waiting\n", kMaxPendingSteps);
    }
}

Cvar pauseCommand("pause", RunPause,
                  "stops or restarts the SurfObjs' motion (pause 1 / pause 0 set it)");
Cvar stepCommand("step", RunStep, "moves the paused SurfObjs by one frame");

}  // namespace

void SetMotionPaused(MotionPause* state, bool paused) {
    state->paused = paused;
    // Cleared even when the state stays the same, so pause 1 while paused drops the waiting steps.
    state->pendingSteps = 0;
}

bool RequestMotionStep(MotionPause* state) {
    if (!state->paused || state->pendingSteps >= kMaxPendingSteps) return false;
    ++state->pendingSteps;
    return true;
}

bool TakeMotionStep(MotionPause* state) {
    if (!state->paused) return true;
    if (state->pendingSteps == 0) return false;
    --state->pendingSteps;
    return true;
}

MotionPause& WorldMotionPause() {
    return worldPause;
}

void StepWorldMotion() {
    if (TakeMotionStep(&worldPause)) {
        StepSurfObjs();
        return;
    }
    // A held frame still rebuilds worldBounds from the current bounds; emptying it first lets the
    // box shrink.
    Box3SetEmpty(&worldBounds);
    for (int i = 0; i < surfObjArrayCount; ++i) Box3Union(&worldBounds, &surfObjs[i].bounds);
}
