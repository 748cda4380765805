#pragma once
// The frame-pacing settings. "vsync 1", the default, asks for a buffer swap
// synchronised with the display (adaptive where the driver offers it) and
// says when the driver refuses; "maxFPS" caps the frame rate by waiting, 0
// for none. The default pace is the synchronised swap where the display
// offers one, else a cap of kFallbackFrameCap: the world and the camera move
// a fixed step per frame, so an unpaced loop (hundreds of frames a second)
// moves them too fast to follow and keeps processors busy for frames nobody
// sees. "vsync 0" with "maxFPS 0" runs frames back to back, for measuring.

#include <cstdint>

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
