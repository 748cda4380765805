#pragma once
// The marker of the selected SurfObj: three rings of its reach (a wire
// sphere), drawn over the surface without the depth test so that it shows
// through. Yellow for a SurfObj that adds, red for one that carves.

// Segments of each ring.
constexpr int kSelectionRingSegments = 48;

// Draws the marker of SelectedSurfObj(), if any, with the current
// matrices. Leaves the GL state as it found it.
void DrawSelectionMarker();
