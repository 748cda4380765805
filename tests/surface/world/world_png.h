#pragma once
// A minimal PNG writer for pictures read back from the GL frame buffer:
// 8-bit RGB, no compression (stored deflate blocks), so that it needs no
// library.

#include <string>
#include <vector>

// Writes `rgb` (width x height pixels, 3 bytes each, top row first) to
// `path` as a PNG.
// False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb);
