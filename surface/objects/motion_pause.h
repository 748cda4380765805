#pragma once
// Pause and single step of the SurfObjs' motion. While paused the objects
// keep their positions and velocities (VelScalar is left alone), and the
// surface is still crawled and drawn every frame; "step" lets exactly one
// motion step through per request. Console commands: "pause" (toggles;
// "pause 1" / "pause 0" set it) and "step".

// The pause state: whether motion is held, and the single steps requested
// while it is and not yet taken.
struct MotionPause {
    bool paused = false;
    int pendingSteps = 0;
};

// Most single steps that can wait at once; further "step" requests in the
// same frame are refused with a message, so a held key bound to "step"
// cannot queue up an unbounded run of motion.
constexpr int kMaxPendingSteps = 64;

// Sets the pause state; leaving the pause drops steps not yet taken.
void SetMotionPaused(MotionPause* state, bool paused);

// Asks for one step. False (nothing queued) when not paused or when
// kMaxPendingSteps are already waiting.
bool RequestMotionStep(MotionPause* state);

// Whether this frame's motion step runs: always when not paused; when
// paused, only if a single step is waiting, which it then consumes.
bool TakeMotionStep(MotionPause* state);

// The process-wide pause state behind the console commands.
MotionPause& WorldMotionPause();

// The world frame's motion: StepSurfObjs when TakeMotionStep allows it;
// otherwise the objects stay where they are and only worldBounds is brought
// up to date with their boxes (the array may have been re-created while
// paused).
void StepWorldMotion();
