#pragma once
// The frame-pacing settings: "maxFPS" caps the frame rate by waiting
// (0, the default, runs frames back to back as fast as they can be drawn);
// "vsync 1" asks for a swap synchronised with the display (adaptive where
// the driver offers it) and says when the driver refuses.

#include <cstdint>

// The cap in frames per second, 0 for none; "maxFPS" keeps it within
// 0..kMaxFrameCap.
extern int32_t maxFPS;
