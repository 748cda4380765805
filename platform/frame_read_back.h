#pragma once
// Reading back the picture the frame has drawn, for screenshots and frame
// recording. Needs the current GL context (main thread).

#include <vector>

// The colour of the whole viewport as 8-bit RGB, rows from the bottom up
// (as OpenGL reads them) and packed without padding, read from the buffer
// being drawn (the back buffer before the swap). *width and *height receive
// the size; *rgb is resized to hold it (it allocates only when the size
// grows). False, with *rgb empty, when the viewport is empty.
bool ReadFramePixels(std::vector<unsigned char>* rgb, int* width, int* height);
