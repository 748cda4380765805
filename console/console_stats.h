#pragma once
// The statistics line on screen: the "showStats" setting and its drawing.

#include <cstdint>

class Console;

// Non-zero shows the statistics line (the "showStats" setting, 0 at start).
extern int32_t showStats;

// Counts one drawn frame at `now` (seconds) for the frame-time figure; the
// console's Draw calls it every frame, whether the line is shown or not.
void CountConsoleFrame(double now);

// Draws the statistics line into the bottom row of the console's grid,
// right-aligned, and while a mesh limit binds the line naming it into the
// row above. The caller has set the projection and the overlay state.
void DrawConsoleStats(const Console& c);
