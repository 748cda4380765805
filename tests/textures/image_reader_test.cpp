// The BMP and TGA readers on real files: what they decode, and how they
// refuse what they cannot read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "tests/harness/console_capture.h"
#include "tests/harness/image_bytes.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/test_name.h"
#include "textures/image.h"

namespace {

// One file to decode and what must come out. Width and height leave the border out while pixels
// includes it: the bordered 2 x 2 BMP reports 2 and 2 but lists 4 x 4 x 3 = 48 bytes.
struct DecodeCase {
    const char* what;
    std::string file;  // written in the test folder
    Bytes bytes;
    bool border;
    int width, height, components;  // as the reader reports them
    Bytes pixels;                   // top row first, R G B (A)
    std::string loadAs;             // path given to LoadImage, when not file
};

// GoogleTest prints a failing parameter through this operator, so a failure names the case in
// words instead of dumping the struct's bytes. It has to stay in the namespace of DecodeCase to be
// found.
std::ostream& operator<<(std::ostream& os, const DecodeCase& c) {
    return os << c.what;
}

// The 2 x 2 picture most cases hold: top row (9,8,7) (12,11,10), bottom row
// (3,2,1) (6,5,4) as R, G, B.
const Bytes kTwoByTwo = {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4};

// Entries are stored blue, green, red, unused. Entry i has blue i and red 255 - i, so index 0
// decodes to (255, 0, 0) and index 255 to (0, 0, 255), which tells the two ends of the palette
// apart.
Bytes Palette256() {
    Bytes p;
    for (int i = 0; i < 256; ++i) p.insert(p.end(), {uint8_t(i), 0, uint8_t(255 - i), 0});
    return p;
}

// Builds the good files, each next to its expected pixels. File bytes are in blue, green, red
// order and mostly bottom row first, while the expected bytes are red, green, blue from the top
// row down, so nearly every case checks the reordering as well as its own feature.
std::vector<DecodeCase> DecodeCases() {
    // Two pixels fill 6 bytes and 0xEE pads each row to 8. The filler differs from every pixel
    // value, so a reader that took padding for pixels would show it. The first pixel, 1 2 3, is
    // the bottom left one and comes out as (3, 2, 1).
    const Bytes bmp24Rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    const Bytes redBluePalette = {255, 0, 0, 0, 0, 0, 255, 0};  // blue, red
    const uint8_t R[] = {255, 0, 0}, B[] = {0, 0, 255};
    // Index 0 is blue and index 1 red, with the high bit leftmost. The file's second row, 0xC0
    // 0x40, starts with the bits 11000000 01, which gives R R B B B B B B B R on top; 0xAA 0x80
    // gives the alternating bottom row.
    Bytes oneBit;  // top row R R B B B B B B B R, bottom row R B R B R B R B R B
    for (const char* row : {"RRBBBBBBBR", "RBRBRBRBRB"})
        for (const char* p = row; *p; ++p)
            oneBit.insert(oneBit.end(), *p == 'R' ? R : B, (*p == 'R' ? R : B) + 3);
    // Some cases hang on exact offsets. In back.bmp the header ends at 54 and two palette entries
    // run to 62, but the data starts at 58, so the bytes 1 0 0 0 are both the second entry and the
    // pixel row: index 1 picks that entry, which decodes to (0, 0, 1). In four.BMP the bytes 0x10
    // 0x70 hold the indices 1, 0 and 7, high half first, and 7 lies past the two colours. In
    // mapped.tga the indices 1, 0, 2 follow the ID and a two-entry map, so the last is black.
    return {
        {"24-bit BMP, rows padded to 4 bytes", "a.bmp", Concat({BmpHeader(2, 2, 24), bmp24Rows}),
         false, 2, 2, 3, kTwoByTwo, ""},
        {"24-bit BMP of width 1: 3 bytes and 1 padding byte a row",
         "w1.bmp",
         Concat({BmpHeader(1, 2, 24), {10, 20, 30, 0xEE, 40, 50, 60, 0xEE}}),
         false,
         1,
         2,
         3,
         {60, 50, 40, 30, 20, 10},
         ""},
        {"1-bit BMP of width 10: 2 bytes and 2 padding bytes a row", "bits.bmp",
         Concat({BmpHeader(10, 2, 1, 62, 2),
                 redBluePalette,
                 {0xAA, 0x80, 0xFF, 0xFF, 0xC0, 0x40, 0xFF, 0xFF}}),
         false, 10, 2, 3, oneBit, ""},
        {"4-bit BMP: an index past the 2 colours supplied is black",
         "four.BMP",
         Concat({BmpHeader(3, 1, 4, 62, 2), {10, 20, 30, 0, 40, 50, 60, 0}, {0x10, 0x70, 0, 0}}),
         false,
         3,
         1,
         3,
         {60, 50, 40, 30, 20, 10, 0, 0, 0},
         ""},
        {"8-bit BMP, colours used 0, data at 1078: the full 256-entry palette",
         "full.bmp",
         Concat({BmpHeader(2, 1, 8, 1078, 0), Palette256(), {0, 255, 0, 0}}),
         false,
         2,
         1,
         3,
         {255, 0, 0, 0, 0, 255},
         ""},
        {"8-bit BMP with bytes between its palette and its data",
         "gap.bmp",
         Concat({BmpHeader(1, 1, 8, 62, 1), {1, 2, 3, 0}, {0xEE, 0xEE, 0xEE, 0xEE}, {0, 0, 0, 0}}),
         false,
         1,
         1,
         3,
         {3, 2, 1},
         ""},
        {"8-bit BMP whose palette runs into its data: reading goes back to the data offset",
         "back.bmp",
         Concat({BmpHeader(1, 1, 8, 58, 2), {1, 2, 3, 0}, {1, 0, 0, 0}}),
         false,
         1,
         1,
         3,
         {0, 0, 1},
         ""},
        {"24-bit BMP with a gap before its data", "gap24.bmp",
         Concat({BmpHeader(2, 2, 24, 60), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, bmp24Rows}), false,
         2, 2, 3, kTwoByTwo, ""},
        {"a folder with a dot: the last dot decides", "my.textures/stone.bmp",
         Concat({BmpHeader(2, 2, 24), bmp24Rows}), false, 2, 2, 3, kTwoByTwo, ""},
        {"a path with backslashes opens the file with slashes", "sub/back.bmp",
         Concat({BmpHeader(2, 2, 24), bmp24Rows}), false, 2, 2, 3, kTwoByTwo, "sub\\back.bmp"},
        {"2 x 2 BMP with a border: a 4 x 4 buffer with a zero ring",
         "border.bmp",
         Concat({BmpHeader(2, 2, 24), bmp24Rows}),
         true,
         2,
         2,
         3,
         {0, 0, 0, 0, 0, 0, 0,  0,  0,  0, 0, 0,  //
          0, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0, 0,  //
          0, 0, 0, 3, 2, 1, 6,  5,  4,  0, 0, 0,  //
          0, 0, 0, 0, 0, 0, 0,  0,  0,  0, 0, 0},
         ""},
        {"24-bit TGA stored bottom row first", "up.tga",
         Concat({TgaHeader(2, 2, 24, 2), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}), false, 2, 2, 3,
         kTwoByTwo, ""},
        {"24-bit TGA with descriptor bit 5, top row first", "down.Tga",
         Concat({TgaHeader(2, 2, 24, 2, 0x20), {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}}), false, 2,
         2, 3, kTwoByTwo, ""},
        {"32-bit TGA keeps its alpha",
         "alpha.tga",
         Concat({TgaHeader(2, 1, 32, 2, 0x20), {1, 2, 3, 4, 5, 6, 7, 8}}),
         false,
         2,
         1,
         4,
         {3, 2, 1, 4, 7, 6, 5, 8},
         ""},
        {"32-bit TGA with a border",
         "alpha_border.tga",
         Concat({TgaHeader(1, 1, 32, 2), {1, 2, 3, 4}}),
         true,
         1,
         1,
         4,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2,
          1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ""},
        {"8-bit greyscale TGA: equal red, green and blue",
         "grey.tga",
         Concat({TgaHeader(2, 1, 8, 3), {17, 200}}),
         false,
         2,
         1,
         3,
         {17, 17, 17, 200, 200, 200},
         ""},
        {"colour-mapped TGA with a 5-byte image ID; an index past the map is black",
         "mapped.tga",
         Concat({TgaHeader(3, 1, 8, 1, 0, 5, 1, 2, 24),
                 {'H', 'E', 'L', 'L', 'O'},
                 {1, 2, 3, 4, 5, 6},
                 {1, 0, 2}}),
         false,
         3,
         1,
         3,
         {6, 5, 4, 3, 2, 1, 0, 0, 0},
         ""},
        {"colour map of 16-bit entries: black pixels",
         "map16.tga",
         Concat({TgaHeader(2, 1, 8, 1, 0, 0, 1, 2, 16), {0xFF, 0xFF, 0xFF, 0xFF}, {0, 1}}),
         false,
         2,
         1,
         3,
         {0, 0, 0, 0, 0, 0},
         ""},
    };
}

// Keeps no state: each case makes its own console and folder in the test body, so cases cannot
// affect each other.
class DecodeTest : public testing::TestWithParam<DecodeCase> {};

// Writes the case's bytes to a fresh folder, loads them back through LoadImage and compares size,
// components and pixels. The console is captured before the load so that a refusal can be shown
// when the pixels are null.
TEST_P(DecodeTest, DecodesTopRowFirst) {
    const DecodeCase& c = GetParam();
    ConsoleCapture capture;
    TestFolder folder;
    const std::string path = folder.Write(c.file, c.bytes);
    // The path to load is joined by plain string addition, because it may differ from the written
    // one: the file is written as sub/back.bmp and asked for as sub\back.bmp. Path("") therefore
    // has to end in a separator.
    const std::string load = c.loadAs.empty() ? path : folder.Path("") + c.loadAs;
    ImageInfo info;
    unsigned char* pixels = LoadImage(load.c_str(), c.border, &info);
    // This must stop the test, since the comparison below reads through the pointer.
    ASSERT_NE(pixels, nullptr) << capture.Text();
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.components, c.components);
    // The expected list decides how many bytes are read from the buffer, so it must not be longer
    // than the decoded image: width x height x components, or (width + 2) x (height + 2) x
    // components with a border. The bordered 1 x 1 TGA thus lists 3 x 3 x 4 = 36 bytes.
    EXPECT_EQ(Bytes(pixels, pixels + c.pixels.size()), c.pixels);
    // A successful load prints nothing, even when an index falls outside the palette or the colour
    // map has an unusable entry size.
    EXPECT_EQ(capture.Text(), "");
    // The pixel buffer belongs to the caller and is released with free, not delete.
    std::free(pixels);
}

INSTANTIATE_TEST_SUITE_P(Variants, DecodeTest, testing::ValuesIn(DecodeCases()),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             // GoogleTest needs a different name for each case of a suite, so a
                             // new case needs a file name that no other case here turns into the
                             // same test name.
                             return TestNameFrom(info.param.file);
                         });

// One file the readers must refuse and the message it must produce. A name ending in a slash asks
// for a folder instead of a file, and then the bytes are not used.
struct RefusalCase {
    const char* what;
    std::string file;
    Bytes bytes;
    const char* message;  // %s stands for the path
    // False leaves the file out altogether, as the two missing-file cases need; the other cases
    // rely on the default.
    bool write = true;
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c) {
    return os << c.what;
}

// Works on its own copy, so one good image can be cut at several places. The size has to be below
// the current one, because resize would otherwise add zero bytes instead of cutting.
Bytes Truncated(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

// Builds the bad files. Where a header field is at fault, the rest is kept plausible so that the
// intended check answers: the 300-colour BMP puts its data at 54 + 300 x 4 = 1254 and really has
// that many bytes, leaving the colour count as the thing to refuse. The expected texts are the
// readers' exact output, odd spelling included, so a changed message must be changed here too.
std::vector<RefusalCase> RefusalCases() {
    // 54 header bytes and two rows of 8, 70 in all.
    const Bytes bmp24 = Concat({BmpHeader(2, 2, 24), Bytes(16, 1)});
    // 18 header bytes and 12 pixel bytes, since TGA rows have no padding.
    const Bytes tga24 = Concat({TgaHeader(2, 2, 24, 2), Bytes(12, 1)});
    // The cuts are placed to hit one read each. row.bmp keeps 67 bytes: the header, one row of 8
    // and 5 of the next row's bytes, hence row 1 counting from 0. byte.bmp has rows of 5 pixels
    // padded to 8 and stops 3 bytes into the second, so the first unreadable pixel is <3,1>.
    // pal.bmp puts its data at 62, exactly the file's end, and fails on its palette, which needs
    // 64 bytes and has 8. nomap.tga promises 256 x 3 = 768 map bytes and has 20.
    return {
        {"missing BMP", "none.bmp", {}, "Texture::LoadBMP(%s): I Couldn't Open file\n", false},
        {"missing TGA", "none.tga", {}, "Texture::LoadTGA(%s): unable to open file\n", false},
        {"unknown extension", "x.jpg", {1}, "Attempted to load an unknown texture extension jpg\n"},
        {"no extension", "noext", {1}, "Attempted to load an unknown texture extension \n"},
        {"BMP of one byte",
         "one.bmp",
         {'B'},
         "Texture::LoadBMP(%s): I Couldn't Read The Bitmap Signature.  This Bitmap Is Probably "
         "Corrupt\n"},
        {"BMP with a wrong signature", "sig.bmp", Concat({{'M', 'B'}, Bytes(60, 0)}),
         "Texture::LoadBMP(%s): The Bitmap ID Was Incorrect.  This Bitmap Is Probably Corrupt\n"},
        {"BMP header cut short", "head.bmp", Truncated(bmp24, 30),
         "Texture::LoadBMP(%s): I Couldnt Read The Bitmap Header.  This Bitmap Is Probably "
         "Corrupt\n"},
        {"16-bit BMP", "b16.bmp", Concat({BmpHeader(2, 2, 16), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Bits Per Pixel Is 16, An Unsupported Value.\n"},
        {"32-bit BMP", "b32.bmp", Concat({BmpHeader(2, 2, 32), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Bits Per Pixel Is 32, An Unsupported Value.\n"},
        {"BMP with bit fields", "bf.bmp", Concat({BmpHeader(2, 2, 24, 54, 0, 3), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): We Do Not Yet Support RLE Compressed BMP files.  This Image is RLE "
         "Compressed\n"},
        {"BMP of width 0", "w0.bmp", Concat({BmpHeader(0, 2, 24), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Size 0 x 2 Is Unsupported.  Width And Height Must Be 1 "
         "To 4096\n"},
        {"top-down BMP (negative height)", "td.bmp", Concat({BmpHeader(2, -2, 24), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Size 2 x -2 Is Unsupported.  Width And Height Must Be 1 "
         "To 4096\n"},
        {"BMP wider than the cap", "wide.bmp", Concat({BmpHeader(4097, 1, 24), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Size 4097 x 1 Is Unsupported.  Width And Height Must Be "
         "1 To "
         "4096\n"},
        {"BMP of 2^31 - 1 squared pixels", "huge.bmp",
         Concat({BmpHeader(0x7FFFFFFF, 0x7FFFFFFF, 1), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Size 2147483647 x 2147483647 Is Unsupported.  Width And "
         "Height "
         "Must Be 1 To 4096\n"},
        {"BMP claiming 300 colours", "c300.bmp",
         Concat({BmpHeader(2, 2, 8, 1254, 300), Bytes(1300, 0)}),
         "Texture::LoadBMP(%s): The Palette Claims 300 Colours, More Than 256\n"},
        {"BMP data offset inside the header", "off.bmp",
         Concat({BmpHeader(2, 2, 24, 40), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Data Offset 40 Lies Inside The Header\n"},
        {"BMP data offset past the end", "past.bmp",
         Concat({BmpHeader(2, 2, 24, 999), Bytes(16, 0)}),
         "Texture::LoadBMP(%s): The Image Data Offset 999 Lies Past The End Of The File\n"},
        {"BMP palette cut short", "pal.bmp", Concat({BmpHeader(1, 1, 8, 62, 16), Bytes(8, 0)}),
         "Texture::LoadBMP(%s): There Was An Error Reading The Palette\n"},
        {"24-bit BMP cut in its second row", "row.bmp", Truncated(bmp24, 54 + 8 + 5),
         "Texture::LoadBMP(%s): There Was An Error Reading Image Row 1\n"},
        {"8-bit BMP cut in its second row", "byte.bmp",
         Concat({BmpHeader(5, 2, 8, 58, 1), Bytes(4, 9), Bytes(8 + 3, 0)}),
         "Texture::LoadBMP(%s): There Was An Error Reading Image Byte <3,1>\n"},
        {"1-bit BMP without a palette", "nopal1.bmp", Concat({BmpHeader(2, 2, 1), Bytes(8, 0)}),
         "Texture::LoadBMP(%s): The 1-Bit Image Has No Palette\n"},
        {"4-bit BMP without a palette", "nopal4.bmp", Concat({BmpHeader(2, 2, 4), Bytes(8, 0)}),
         "Texture::LoadBMP(%s): The 4-Bit Image Has No Palette\n"},
        {"8-bit BMP without a palette", "nopal8.bmp", Concat({BmpHeader(2, 2, 8), Bytes(8, 0)}),
         "Texture::LoadBMP(%s): The 8-Bit Image Has No Palette\n"},
        {"a folder named like a BMP",
         "folder.bmp/",
         {},
         "Texture::LoadBMP(%s): I Couldn't Open file\n"},
        {"TGA header cut short", "head.tga", Truncated(tga24, 10),
         "Texture::LoadTGA(%s): couldnt read header\n"},
        {"run-length TGA", "rle.tga", Concat({TgaHeader(2, 2, 24, 10), Bytes(12, 0)}),
         "Texture::LoadTGA(%s): this TGA file just happens to be RLE, which I dont support yet\n"},
        {"TGA of unknown image type 99", "t99.tga", Concat({TgaHeader(2, 2, 24, 99), Bytes(12, 0)}),
         "Texture::LoadTGA(%s): image type 99 is not supported, only 1 (colour-mapped), 2 (true "
         "colour) and 3 (greyscale)\n"},
        {"TGA of image type 0 (no image data)", "t0.tga", Concat({TgaHeader(2, 2, 24, 0)}),
         "Texture::LoadTGA(%s): image type 0 is not supported, only 1 (colour-mapped), 2 (true "
         "colour) and 3 (greyscale)\n"},
        {"8-bit true-colour TGA", "tc8.tga", Concat({TgaHeader(2, 2, 8, 2), Bytes(4, 7)}),
         "Texture::LoadTGA(%s): a TGA of image type 2 cannot have 8 bits per pixel\n"},
        {"24-bit greyscale TGA", "grey24.tga", Concat({TgaHeader(2, 2, 24, 3), Bytes(12, 7)}),
         "Texture::LoadTGA(%s): a TGA of image type 3 cannot have 24 bits per pixel\n"},
        {"colour-mapped TGA without a map", "nomaptype.tga",
         Concat({TgaHeader(2, 1, 8, 1), Bytes(2, 0)}),
         "Texture::LoadTGA(%s): colormap hasnt been found\n"},
        {"greyscale TGA with a colour map", "greymap.tga",
         Concat({TgaHeader(2, 1, 8, 3, 0, 0, 1, 2, 24), Bytes(6, 9), Bytes(2, 0)}),
         "Texture::LoadTGA(%s): a greyscale TGA cannot have a colour map (map type 1)\n"},
        {"16-bit TGA", "t16.tga", Concat({TgaHeader(2, 2, 16, 2), Bytes(8, 0)}),
         "Texture::LoadTGA(%s): This TGA is not of either 8,24, or 32 bits per pixel\n"},
        {"TGA of height 0", "h0.tga", Concat({TgaHeader(2, 0, 24, 2), Bytes(12, 0)}),
         "Texture::LoadTGA(%s): the image size 2 x 0 is not supported, width and height must be 1 "
         "to 4096\n"},
        {"TGA of 65535 x 65535", "huge.tga", Concat({TgaHeader(65535, 65535, 32, 2), Bytes(12, 0)}),
         "Texture::LoadTGA(%s): the image size 65535 x 65535 is not supported, width and height "
         "must be 1 "
         "to 4096\n"},
        {"colour map promised and cut short", "nomap.tga",
         Concat({TgaHeader(2, 1, 8, 1, 0, 0, 1, 256, 24), Bytes(20, 0)}),
         "Texture::LoadTGA(%s): colormap hasnt been found\n"},
        {"colour-mapped TGA with an empty map", "empty.tga",
         Concat({TgaHeader(2, 1, 8, 1, 0, 0, 1, 0, 24), Bytes(2, 0)}),
         "Texture::LoadTGA(%s): colormap hasnt been found\n"},
        {"image ID longer than the file", "id.tga",
         Concat({TgaHeader(2, 1, 24, 2, 0, 200), Bytes(6, 0)}),
         "Texture::LoadTGA(%s): couldnt read texture row\n"},
        {"8-bit TGA cut short", "grey.tga", Concat({TgaHeader(2, 2, 8, 3), Bytes(3, 0)}),
         "Texture::LoadTGA(%s): error in reading this TGA\n"},
        {"24-bit TGA cut in its last row", "row.tga", Truncated(tga24, 18 + 11),
         "Texture::LoadTGA(%s): couldnt read texture row\n"},
    };
}

// Puts the path in place of the first %s by text search, so percent signs in the path have no
// effect.
std::string Format(const char* message, const std::string& path) {
    std::string text = message;
    const size_t at = text.find("%s");
    // The unknown-extension messages hold no %s and come back unchanged; replacing at npos would
    // throw.
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// Creates the bad file, or a folder, or nothing, and loads it. The whole console text is compared,
// so a second message fails the test just as a missing one does.
TEST_P(RefusalTest, PrintsOneMessageAndReturnsNull) {
    const RefusalCase& c = GetParam();
    ConsoleCapture capture;
    TestFolder folder;
    std::string path = folder.Path(c.file);
    if (c.file.back() == '/') {
        // The slash is only a marker in the table. Without it the path ends in .bmp, so LoadImage
        // picks the BMP reader, and the message is expected to name the path in that form.
        path.pop_back();
        std::filesystem::create_directories(path);
    } else if (c.write) {
        folder.Write(c.file, c.bytes);
    }
    ImageInfo info;
    EXPECT_EQ(LoadImage(path.c_str(), false, &info), nullptr);
    EXPECT_EQ(capture.Text(), Format(c.message, path));
}

INSTANTIATE_TEST_SUITE_P(BadInput, RefusalTest, testing::ValuesIn(RefusalCases()),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             // The same rule as for the decode cases: file names must give
                             // distinct test names within this suite.
                             return TestNameFrom(info.param.file);
                         });

// Null comes back even though a border is asked for and the size is a valid 2 x 2, so no blank
// bordered buffer is made.
TEST(ConvertImageTest, NullSourceGivesNull) {
    EXPECT_EQ(ConvertImage(nullptr, kImageBorder, ImageInfo{2, 2, 3}), nullptr);
}

// The 300-letter extension is reported with its first 255 letters. No such file is created, yet
// the message is about the extension, so the extension is judged before the file is opened.
TEST(LoadImageTest, ExtensionIsCutTo255Characters) {
    ConsoleCapture capture;
    const std::string name = "x." + std::string(300, 'e');
    ImageInfo info;
    EXPECT_EQ(LoadImage(name.c_str(), false, &info), nullptr);
    EXPECT_EQ(capture.Text(),
              "Attempted to load an unknown texture extension " + std::string(255, 'e') + "\n");
}

// A FIFO nobody writes to, a folder and a device that never ends, each
// named like an image of either kind.
TEST(LoadImageTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    // One folder serves all rounds and the two names repeat, so PutOddFile meets whatever the
    // round before left at that path.
    TestFolder folder;
    // The extension chooses the reader, and each reader words its refusal differently.
    const struct {
        const char* name;
        const char* refusal;
    } kinds[] = {{"odd.bmp", "Texture::LoadBMP(%s): I Couldn't Open file\n"},
                 {"odd.tga", "Texture::LoadTGA(%s): unable to open file\n"}};
    for (const OddFileCase& odd : OddFiles()) {
        for (const auto& kind : kinds) {
            // A fresh capture for each pair, so that the text compared below comes from one load.
            ConsoleCapture capture;
            const std::string path = folder.Path(kind.name);
            ASSERT_TRUE(PutOddFile(odd.kind, path)) << odd.name;
            ImageInfo info;
            // Starts as a non-null marker that is never dereferenced: the null check below passes
            // only if LoadImage really returned null, not if the call never got as far as the
            // assignment.
            unsigned char* pixels = reinterpret_cast<unsigned char*>(1);
            // The result comes back through the captured pixels, so info, path and pixels must
            // outlive the call. A failure here does not stop the loop, and the remaining pairs are
            // still tried.
            EXPECT_TRUE(FinishesWithoutWaiting(
                [&] { pixels = LoadImage(path.c_str(), false, &info); }, path))
                << odd.name << " " << kind.name;
            EXPECT_EQ(pixels, nullptr) << odd.name << " " << kind.name;
            char expected[512];
            // The refusal is used as a format string, so each entry in kinds must hold exactly one
            // %s. A path too long for the buffer would be cut and then fail the comparison.
            std::snprintf(expected, sizeof expected, kind.refusal, path.c_str());
            EXPECT_EQ(capture.Text(), expected) << odd.name;
        }
    }
}

}  // namespace
