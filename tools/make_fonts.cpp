// The two console fonts: one 8 x 8 cell per character, the cell of code c in
// column c mod 16 and row c / 16 - 2 counted from the image's top left, so
// the space sits in the first cell. 8-pixel cells match the 8 x 9.6 screen
// pixels of a cell in an 80 x 50 grid on a 640 x 480 window, and the image
// is a power of two so the mipmap build keeps it unscaled.
#include "console/font_glyphs.h"
#include "tools/generators.h"
#include "tools/raster.h"

namespace {

constexpr int kCell = 8;
constexpr int kGrid = 16;
constexpr int kGlyphLeft = 1;  // glyph columns 1 to 5 (the shadow reaches 6)

// Draws every glyph in ink; with shadowed, each stroke also casts a dim copy
// one pixel down and to the right.
Raster DrawFont(bool shadowed, Rgb ink, Rgb shadow) {
    Raster image(kCell * kGrid, kCell * kGrid);
    for (int code = kFirstGlyph; code < kFirstGlyph + kGlyphCount; ++code) {
        const int cellX = (code % kGrid) * kCell;
        const int cellY = (code / kGrid - 2) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const int gx = x - kGlyphLeft;
                if (GlyphPixel(code, gx, y)) {
                    image.At(cellX + x, cellY + y) = ink;
                } else if (shadowed && y < kCell - 1 && GlyphPixel(code, gx - 1, y - 1)) {
                    // Not in the cell's last row, which filtering would blend into
                    // the top of the cell below.
                    image.At(cellX + x, cellY + y) = shadow;
                }
            }
        }
    }
    return image;
}

}  // namespace

struct FontLook {
    const char* file;
    bool shadowed;
    Rgb ink;
    Rgb shadow;
};

bool MakeFonts(const std::string& dataDir) {
    const FontLook looks[] = {
        {"font.bmp", false, Rgb{1.0f, 1.0f, 1.0f}, Rgb{}},
        {"ConsoleData/Font.bmp", true, Rgb{1.0f, 0.82f, 0.45f}, Rgb{0.4f, 0.22f, 0.05f}},
    };
    bool ok = true;
    for (const FontLook& look : looks) {
        const Raster image = DrawFont(look.shadowed, look.ink, look.shadow);
        ok = image.WriteBmp(dataDir + "/" + look.file) && ok;
    }
    return ok;
}
