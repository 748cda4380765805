// A PNG writer for the icon: 8-bit RGBA, no filtering, the image data in
// stored (uncompressed) deflate blocks, so it needs no compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `rgba` (width * height * 4 bytes, top row first) to `path`,
// creating its folders. false, after printing "cannot write <path>" on
// stderr, when the file cannot be written.
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
