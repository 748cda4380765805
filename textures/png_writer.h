#pragma once
// Writes 8-bit RGB and RGBA pictures as PNG files, through libpng.

#include <string>

// How hard the writer compresses: Small for single pictures, Fast for frame
// sequences, where the time per frame matters more than the file size.
enum class PngCompression { Small, Fast };

// Largest width or height written: PNG's own limit is 2^31 - 1, but a
// picture read back from a window is never near this, and the bound keeps
// width * 3 * height within the range of the row arithmetic.
constexpr int kMaxPngSide = 16384;

// Writes the width x height picture at `rgb` (3 bytes per pixel, rows packed
// without padding) to `path`, replacing any file there as a whole (see
// AtomicFileWriter): a failed write leaves the old file as it was.
// `bottomRowFirst` says the rows run from the bottom up, as OpenGL reads
// them; the file always runs top down. False on failure with *error (when
// not null) saying why: a size outside 1..kMaxPngSide, the system's reason
// when the file cannot be created or written ("No space left on device"),
// or libpng's.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb,
              bool bottomRowFirst, PngCompression compression, std::string* error);

// The same for a picture with an alpha channel: 4 bytes per pixel (RGBA),
// top row first, written with the small setting.
bool WritePngRgba(const std::string& path, int width, int height, const unsigned char* rgba,
                  std::string* error);
