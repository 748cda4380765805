// Raster: an RGB picture in memory, top row first, and the two file writers
// the data generators need (24-bit BMP and 24-bit TGA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..1; values outside are clamped on writing
};

class Raster {
  public:
    Raster(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    // Writes an uncompressed 24-bit BMP (rows bottom first, padded to 4
    // bytes), creating the folders on the way. false, after printing
    // "cannot write <path>" on stderr, when the file cannot be written.
    bool WriteBmp(const std::string& path) const;
    // Writes an uncompressed 24-bit TGA (image type 2, rows bottom first),
    // with the same folder creation and failure report.
    bool WriteTga(const std::string& path) const;

  private:
    // Blue, green, red bytes of row y.
    std::vector<uint8_t> BgrRow(int y) const;

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};
