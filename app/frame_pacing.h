#pragma once
// Frame pacing: the settings and the cap's schedule. "vsync 1", the default,
// asks for a buffer swap synchronised with the display (adaptive where the
// driver offers it) and says when the driver refuses; "maxFPS" caps the frame
// rate by waiting, 0 for none. The default pace is the synchronised swap
// where the display offers one, else a cap of kFallbackFrameCap: the world
// and the camera move a fixed step per frame, so an unpaced loop (hundreds of
// frames a second) moves them too fast to follow and keeps processors busy
// for frames nobody sees. "vsync 0" with "maxFPS 0" runs frames back to back,
// for measuring.
//
// The cap's schedule: with a cap of N frames per second, frames start one
// period (1/N s) apart on average; the loop waits for events until the next
// start is due. A frame that starts late moves the schedule only when it is
// more than one period behind, so short hitches are made up without a burst
// of frames afterwards.
//
// Two sources, split by library: frame_pacing_schedule.cpp (uz_frame_rate,
// no display) computes the schedule and is tested alone; frame_pacing.cpp
// (uz_app) holds the two settings and asks the display for the swap.

#include <cstdint>

// Highest cap accepted by "maxFPS"; beyond it the waits fall below the
// timer's and the event wait's resolution and the cap would mean nothing.
constexpr int kMaxFrameCap = 1000;

// The schedule (frame_pacing_schedule.cpp).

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

// The settings (frame_pacing.cpp).

// The cap the start-up sets where the swap cannot be synchronised: the
// refresh rate of most displays.
constexpr int kFallbackFrameCap = 60;

// The cap in frames per second, 0 for none; "maxFPS" keeps it within
// 0..kMaxFrameCap. 0 until StartFramePacing.
extern int32_t maxFPS;

// The default pace, once the display's GL context exists and before the
// kept settings and the command line's lines run (which may change it):
// applies "vsync"; when that gives no synchronised swap and maxFPS is 0,
// sets maxFPS to kFallbackFrameCap. Prints one line saying which it chose.
// The values it leaves become the two settings' defaults (see saveConfig).
void StartFramePacing();
