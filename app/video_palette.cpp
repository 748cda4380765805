/*
 * Makes one palette for a clip by median cut. Count adds up how often each reduced colour occurs,
 * over as many calls as there are frames; Build then splits the colours seen into boxes and
 * averages each box into one entry. Build leaves the counts unchanged.
 */
#include "app/video_palette.h"

#include <algorithm>

namespace {

// Channel 0 sits in the highest five bits: 0x7C00 gives 31 for channel 0 and 0 for the others.
int Channel(uint16_t colour, int channel) {
    return (colour >> (10 - 5 * channel)) & (ClipPalette::kLevels - 1);
}

// A box of counted colours: [begin, end) of the shared list.
struct Box {
    size_t begin;
    size_t end;
    int widestChannel;
    int width;  // levels the widest channel spans, 0 for one colour
};

// Needs a non-empty range. On a tie the earlier channel wins, since only a greater span replaces
// it.
Box Measure(const std::vector<uint16_t>& colours, size_t begin, size_t end) {
    Box box{begin, end, 0, 0};
    for (int channel = 0; channel < 3; ++channel) {
        int low = ClipPalette::kLevels;
        int high = -1;
        for (size_t i = begin; i < end; ++i) {
            const int level = Channel(colours[i], channel);
            low = std::min(low, level);
            high = std::max(high, level);
        }
        if (high - low > box.width) {
            box.width = high - low;
            box.widestChannel = channel;
        }
    }
    return box;
}

// Stretches a level so that the highest becomes 255: with 32 levels, 16 gives 4080 / 31 = 131.
int Expand(int level) {
    return level * 255 / (ClipPalette::kLevels - 1);
}

}  // namespace

ClipPalette::ClipPalette() : counts_(kCountedColours, 0) {}

void ClipPalette::Count(const uint16_t* pixels, size_t count) {
    // The remainder keeps the index inside counts_ whatever the unused high bit holds.
    for (size_t i = 0; i < count; ++i) ++counts_[pixels[i] % kCountedColours];
}

void ClipPalette::Build(std::vector<uint32_t>* colours, std::vector<uint8_t>* index) const {
    std::vector<uint16_t> seen;
    for (int c = 0; c < kCountedColours; ++c) {
        if (counts_[c] > 0) seen.push_back(static_cast<uint16_t>(c));
    }
    std::vector<Box> boxes;
    if (!seen.empty()) boxes.push_back(Measure(seen, 0, seen.size()));
    while (static_cast<int>(boxes.size()) < kColours) {
        // The box whose colours lie furthest apart is cut at the median of
        // its pixels along that channel.
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.width < b.width; });
        // No boxes means nothing was counted; a width of 0 means every box is down to one colour.
        if (widest == boxes.end() || widest->width == 0) break;
        // A copy, because *widest is overwritten before box.end is used for the second half.
        const Box box = *widest;
        const int channel = box.widestChannel;
        std::sort(seen.begin() + box.begin, seen.begin() + box.end,
                  [channel](uint16_t a, uint16_t b) { return Channel(a, channel) < Channel(b, channel); });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += counts_[seen[i]];
        uint64_t below = 0;
        size_t cut = box.begin + 1;
        // Stops before the last colour, so both halves keep at least one. Counts 5, 1, 1, 1 cut
        // after the first (2 * 5 >= 8); counts 1, 1, 6 cut after the second.
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            below += counts_[seen[i]];
            cut = i + 1;
            if (2 * below >= total) break;
        }
        *widest = Measure(seen, box.begin, cut);
        boxes.push_back(Measure(seen, cut, box.end));
    }

    // Entries without a box stay opaque black.
    colours->assign(kColours, 0xFF000000u);
    index->assign(kCountedColours, 0);
    for (size_t b = 0; b < boxes.size(); ++b) {
        // Averages by pixel count; weight cannot be 0, as boxes are never empty and hold only
        // counted colours.
        uint64_t sum[3] = {0, 0, 0};
        uint64_t weight = 0;
        for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
            const uint64_t n = counts_[seen[i]];
            for (int channel = 0; channel < 3; ++channel) sum[channel] += n * Expand(Channel(seen[i], channel));
            weight += n;
            (*index)[seen[i]] = static_cast<uint8_t>(b);
        }
        uint32_t rgb = 0;
        for (int channel = 0; channel < 3; ++channel) rgb = (rgb << 8) | static_cast<uint32_t>(sum[channel] / weight);
        (*colours)[b] = 0xFF000000u | rgb;
    }
}
