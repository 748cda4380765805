#pragma once
// The bitmap glyphs of the console fonts, characters 32 to 127: drawn into
// the font files by the data generator and into the built-in font.

constexpr int kFirstGlyph = 32;  // the space
constexpr int kGlyphCount = 96;  // up to and including 127
constexpr int kGlyphWidth = 5;   // columns of a glyph's design
constexpr int kGlyphHeight = 8;  // rows of a cell; row 0 is always blank

// Whether pixel (x, y) of the glyph for code is lit, y counted from the top
// of the cell; false outside the design or for a code without a glyph.
bool GlyphPixel(int code, int x, int y);
