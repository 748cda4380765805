#pragma once
// The palette of a GIF clip, made from the colours of every frame: each
// pixel is counted at 5 bits per channel, and the counted colours are cut
// into at most 256 boxes of about equal weight (median cut), each box's
// colour the mean of its pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

class ClipPalette {
  public:
    // Colours a GIF palette holds.
    static constexpr int kColours = 256;
    // Levels per channel of a counted colour (5 bits), and the colours so.
    static constexpr int kLevels = 32;
    static constexpr int kCountedColours = kLevels * kLevels * kLevels;

    ClipPalette();

    // The counted colour of an 8-bit RGB pixel.
    static uint16_t Reduce(uint8_t red, uint8_t green, uint8_t blue) {
        return static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
    }

    // Counts `count` pixels of Reduce's form.
    void Count(const uint16_t* pixels, size_t count);

    // Makes the palette from everything counted: *colours receives
    // kColours entries as 0xAARRGGBB (opaque; unused entries black) and
    // *index the palette entry for each of the kCountedColours colours.
    void Build(std::vector<uint32_t>* colours, std::vector<uint8_t>* index) const;

  private:
    std::vector<uint64_t> counts_;
};
