#pragma once
// The sign that a recording runs: a red dot and the number of frames
// recorded so far, in the window's top right corner. It is drawn after the
// frame was taken for the recording, so the recording never shows it.

// Draws the marker over the frame in the current GL context; the GL state
// is left as it was.
void DrawRecordingMarker(int frames);
