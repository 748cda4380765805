#pragma once
// GL set-up of the console drawing tests: a 640 x 500 window, so that the
// 80 x 50 grid has cells of exactly 8 x 10 pixels, and a font whose cells are
// told apart by colour, so that a pixel read back names the character drawn.

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gl_test_context.h"
#include "textures/texture.h"
#include "tests/console/ui_test_support.h"

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 500;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 10;

// The coded font: 16 x 16 cells of 8 x 8 texels. The cell of column c and
// cell row r (r counted from texture coordinate t = 0) is red 40 + 12 c,
// green 40 + 30 r (rows above 5 repeat row 5), blue 0. The space's cell is
// fully transparent, every other cell opaque.
constexpr int kFontCellTexels = 8;
constexpr int kFontTexels = 16 * kFontCellTexels;

inline std::vector<unsigned char> CodedFontPixels() {
    std::vector<unsigned char> pixels(kFontTexels * kFontTexels * 4);
    for (int y = 0; y < kFontTexels; ++y) {
        for (int x = 0; x < kFontTexels; ++x) {
            const int column = x / kFontCellTexels;
            const int row = y / kFontCellTexels;
            unsigned char* p = &pixels[(y * kFontTexels + x) * 4];
            p[0] = static_cast<unsigned char>(40 + 12 * column);
            p[1] = static_cast<unsigned char>(40 + 30 * (row < 5 ? row : 5));
            p[2] = 0;
            p[3] = (column == 0 && row == 0) ? 0 : 255;
        }
    }
    return pixels;
}

class ConsoleGlTest : public ConsoleUiTest {
  protected:
    void SetUp() override {
        if (!gl_.Create(kWindowWidth, kWindowHeight)) GTEST_SKIP() << "no GL context";
        ConsoleUiTest::SetUp();
        ASSERT_TRUE(console->Init(80, 50));
        TakeText();  // the default font may be missing here; its message is not under test
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override {
        if (console != nullptr) ConsoleUiTest::TearDown();
    }

    void UseCodedFont() {
        const std::vector<unsigned char> pixels = CodedFontPixels();
        ASSERT_TRUE(console->font->CreateFromMemory(kFontTexels, kFontTexels, GL_RGBA,
                                                    GL_UNSIGNED_BYTE, pixels.data(), 4,
                                                    kFontTexels * 4));
    }

    void SetText(const std::string& text) {
        std::memset(console->text, 0, sizeof console->text);
        std::memcpy(console->text, text.data(), text.size());
    }

    // The colour at the centre of a grid cell (row 0 at the top).
    void CellColour(int column, int row, unsigned char rgb[3]) {
        const int x = column * kCellWidth + kCellWidth / 2;
        const int y = kWindowHeight - 1 - (row * kCellHeight + kCellHeight / 2);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        rgb[0] = rgba[0];
        rgb[1] = rgba[1];
        rgb[2] = rgba[2];
    }

    // The character the coded font shows in a cell drawn over black: a space
    // for an empty cell (a space draws nothing visible), '\x01' for a colour
    // the font does not have.
    char CellCharacter(int column, int row) {
        unsigned char rgb[3];
        CellColour(column, row, rgb);
        if (rgb[0] < 15 && rgb[1] < 15 && rgb[2] < 15) return ' ';
        // Drawn at three quarters opacity over black.
        const double r = rgb[0] / 0.75, g = rgb[1] / 0.75;
        const double fontColumn = (r - 40.0) / 12.0, fontRow = (g - 40.0) / 30.0;
        const long c = std::lround(fontColumn), cellRow = std::lround(fontRow);
        if (std::fabs(fontColumn - c) > 0.3 || std::fabs(fontRow - cellRow) > 0.3 || c < 0 ||
            c > 15 || cellRow < 0 || cellRow > 5 || rgb[2] > 10) {
            return '\x01';
        }
        return static_cast<char>((cellRow + 2) * 16 + c);
    }

    // The characters shown in `row`, columns 0 to 79.
    std::string RowText(int row) {
        std::string s;
        for (int column = 0; column < 80; ++column) s += CellCharacter(column, row);
        return s;
    }

    // `text` padded with empty cells to the 80 columns of a row.
    static std::string Padded(const std::string& text) {
        return text + std::string(80 - text.size(), ' ');
    }

    GLTestContext gl_;
};
