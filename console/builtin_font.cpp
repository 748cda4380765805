/*
 * Builds the fallback font image in memory by testing each texel of each glyph's cell and painting
 * the set ones white into a zeroed RGB buffer.
 */
#include "console/builtin_font.h"

#include "console/font_glyphs.h"

namespace {

// Columns of the cell left of the glyph's five design columns, as in the
// generated font files.
constexpr int kGlyphLeft = 1;
constexpr int kComponents = 3;

}  // namespace

std::vector<unsigned char> BuiltInFontPixels() {
    std::vector<unsigned char> pixels(kBuiltInFontTexels * kBuiltInFontTexels * kComponents, 0);
    for (int code = kFirstGlyph; code < kFirstGlyph + kGlyphCount; ++code) {
        const int cellX = (code % kBuiltInFontCells) * kBuiltInFontCellTexels;
        // Row 0 starts at code 32, so code 65 lands in column 1, row 2 (65 / 16 - 2); lower codes
        // would give a negative row.
        const int cellY = (code / kBuiltInFontCells - 2) * kBuiltInFontCellTexels;
        for (int y = 0; y < kBuiltInFontCellTexels; ++y) {
            for (int x = 0; x < kBuiltInFontCellTexels; ++x) {
                if (!GlyphPixel(code, x - kGlyphLeft, y)) continue;
                unsigned char* p =
                    &pixels[((cellY + y) * kBuiltInFontTexels + cellX + x) * kComponents];
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
    return pixels;
}
