#pragma once
// The font the console falls back to when no font image can be read: the
// glyphs of font.bmp, white on black, built in memory.

#include <vector>

// Cells per side of the font grid and texels per side of one cell.
constexpr int kBuiltInFontCells = 16;
constexpr int kBuiltInFontCellTexels = 8;
// Texels per side of the whole image.
constexpr int kBuiltInFontTexels = kBuiltInFontCells * kBuiltInFontCellTexels;

// RGB bytes of the image, rows from the top (texture coordinate t = 0), laid
// out as the console's font images are: the cell of code c in column c mod
// 16 and row c / 16 - 2.
std::vector<unsigned char> BuiltInFontPixels();
