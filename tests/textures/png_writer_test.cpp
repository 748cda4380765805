// The PNG writer, its files decoded again with libpng's reader.

#include "textures/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/atomic_file.h"
#include "tests/harness/file_text.h"
#include "tests/harness/png_read.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"

namespace {

// A 3 x 2 picture, odd width so that rows are not 4-byte aligned: the top
// row red, green, blue; the bottom row white, grey, black.
const std::vector<unsigned char> kTopDown = {
    255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 128, 128, 128, 0, 0, 0,
};
// The same picture with its two rows swapped; pixels within a row keep their left-to-right order
// and their red, green, blue bytes.
const std::vector<unsigned char> kBottomUp = {
    255, 255, 255, 128, 128, 128, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
};

// Each case writes the picture, decodes the file again and compares pixels, so the check does not
// depend on how the compression setting changes the file's bytes.
TEST(PngWriter, WritesRowsTopDownWhicheverWayTheyCome) {
    TestFolder folder;
    struct Case {
        const char* name;
        const std::vector<unsigned char>* rows;
        bool bottomRowFirst;
        PngCompression compression;
    };
    const Case cases[] = {
        {"top.png", &kTopDown, false, PngCompression::Small},
        {"bottom.png", &kBottomUp, true, PngCompression::Small},
        {"fast.png", &kBottomUp, true, PngCompression::Fast},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path(c.name);
        std::string error;
        // ASSERT rather than EXPECT: a failed write ends the test here, before DecodePng is given
        // a file that was not written.
        ASSERT_TRUE(WritePng(path, 3, 2, c.rows->data(), c.bottomRowFirst, c.compression, &error))
            << c.name << ": " << error;
        const DecodedPng png = DecodePng(path);
        ASSERT_TRUE(png.ok) << c.name << ": " << png.error;
        EXPECT_EQ(png.width, 3);
        EXPECT_EQ(png.height, 2);
        // The expected value is kTopDown even for kBottomUp input: if bottomRowFirst were ignored,
        // the decoded picture would begin with white instead of red.
        EXPECT_EQ(png.rgb, kTopDown) << c.name;
    }
}

TEST(PngWriter, SaysWhyItCouldNotWrite) {
    TestFolder folder;
    const unsigned char pixel[3] = {1, 2, 3};
    // Shared by the three calls below, so each message is checked before the next call.
    std::string error;
    EXPECT_FALSE(WritePng(folder.Path("none") + "/missing/a.png", 1, 1, pixel, false,
                          PngCompression::Small, &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(
        WritePng(folder.Path("empty.png"), 0, 1, pixel, false, PngCompression::Small, &error));
    EXPECT_EQ(error, "picture size 0x1 is outside 1..16384");
    // One past the largest width. A row would need 16385 * 3 = 49155 bytes and pixel holds 3, so
    // the size must be refused before any pixels are read.
    EXPECT_FALSE(
        WritePng(folder.Path("huge.png"), 16385, 1, pixel, false, PngCompression::Small, &error));
    EXPECT_EQ(error, "picture size 16385x1 is outside 1..16384");
}

// libpng alone would say "Write Error".
TEST(PngWriter, AFullFileSystemKeepsTheOldPictureAndSaysWhy) {
    // Declared before small and so destroyed after it.
    TestFolder folder;
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, folder.Path(""));
    const std::string path = folder.Path("shot.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, 3, 2, kTopDown.data(), false, PngCompression::Small, &error));
    const std::string old = FileText(path);
    // Comes after the first write, which needs room to succeed, and after its bytes are saved for
    // comparison.
    small.FillUp();
    for (PngCompression compression : {PngCompression::Small, PngCompression::Fast}) {
        EXPECT_FALSE(WritePng(path, 3, 2, kBottomUp.data(), true, compression, &error));
        EXPECT_EQ(error, "No space left on device");
        // Compares the whole file, so a truncated or partly overwritten picture fails too.
        EXPECT_EQ(FileText(path), old);
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    }
}

}  // namespace
