#pragma once
// The frame cap's schedule: with a cap of N frames per second, frames start
// one period (1/N s) apart on average; the loop waits for events until the
// next start is due. A frame that starts late moves the schedule only when
// it is more than one period behind, so short hitches are made up without a
// burst of frames afterwards.

// Highest cap accepted by "maxFPS"; beyond it the waits fall below the
// timer's and the event wait's resolution and the cap would mean nothing.
constexpr int kMaxFrameCap = 1000;

struct FramePacer {
    // When the next frame may start (seconds on the timer); negative while
    // no frame has started under a cap.
    double nextFrameTime = -1.0;
};

// Seconds to wait at `now` before the next frame may start: 0 when it may
// start at once, always 0 without a cap (maxFPS 0 or below).
double FrameWaitSeconds(const FramePacer& pacer, double now, int maxFPS);

// A frame starts at `now`: schedules the next one a period after the
// previous due time, or a period after `now` when that is more than a period
// past (or on the first frame). Without a cap the schedule is cleared.
void FrameStarted(FramePacer* pacer, double now, int maxFPS);
