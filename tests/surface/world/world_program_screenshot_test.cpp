// The real program as it starts: its window shows lit, coloured,
// sphere-mapped blobs that move. With UZ_WORLD_SCREENSHOT set to a file name
// the window is also saved there as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/harness/polling.h"
#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"
#include "world_png.h"

namespace {

// Generous: a sanitizer build starts slowly.
constexpr double kStartSeconds = 30.0;
constexpr double kExitSeconds = 20.0;
// How long the window may take to show the surface, and then to show it
// moved: many frames even under the sanitizers on a loaded machine.
constexpr double kPictureSeconds = 60.0;
// Pixels that must differ between the two looks for the blobs to count as
// moving.
constexpr int kMovedPixels = 500;

// Pixels of an RGB capture that are not black.
int CoveredPixels(const std::vector<unsigned char>& rgb) {
    int covered = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) covered += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
    return covered;
}

// Pixels that differ between two RGB captures of one size.
int ChangedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int changed = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return changed;
}

// The 60-degree hue sector (0 red, 1 yellow, ... 5 magenta) of a clearly
// coloured pixel, or -1 for greys and dark pixels.
int HueSector(int r, int g, int b) {
    int hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
    if (hi - lo < 60) return -1;
    float span = static_cast<float>(hi - lo);
    float h;
    if (hi == r) {
        h = (g - b) / span;
    } else if (hi == g) {
        h = 2.0f + (b - r) / span;
    } else {
        h = 4.0f + (r - g) / span;
    }
    if (h < 0) h += 6.0f;
    return static_cast<int>(h + 0.5f) % 6;
}

TEST(WorldProgramTest, WindowShowsLitColouredMovingBlobs) {
    XWindowProbe probe;
    if (!probe.Connected()) GTEST_SKIP() << "no display";
    ProgramRun program;
    ASSERT_TRUE(program.Start(UZ_PROGRAM, UZ_DATA_DIR, {}));
    ASSERT_TRUE(probe.WaitForWindow("Z_Uzovar3A", program.Pid(), kStartSeconds))
        << program.ErrorOutput();

    // Two looks: the first once the surface is drawn, the last once it has
    // moved on from the first (or when the wait is over, for the checks
    // below to say what is missing), polling the window rather than
    // sleeping for a guess at how long a loaded machine takes.
    int width = 0, height = 0;
    std::vector<unsigned char> first;
    WaitUntil(
        [&] {
            first = probe.Capture(&width, &height);
            return CoveredPixels(first) > width * height / 100;
        },
        kPictureSeconds);
    std::vector<unsigned char> last;
    WaitUntil(
        [&] {
            last = probe.Capture(&width, &height);
            return last.size() == first.size() && ChangedPixels(first, last) > kMovedPixels;
        },
        kPictureSeconds);
    ASSERT_FALSE(last.empty());
    ASSERT_EQ(first.size(), last.size());
    if (const char* path = std::getenv("UZ_WORLD_SCREENSHOT")) {
        EXPECT_TRUE(WritePng(path, width, height, last)) << path;
    }

    // Covered in part, shaded from dark to bright, in more than one colour,
    // and moving.
    int covered = 0, bright = 0, dim = 0, changed = 0;
    int sectors[6] = {};
    for (size_t i = 0; i + 2 < last.size(); i += 3) {
        int r = last[i], g = last[i + 1], b = last[i + 2];
        int sum = r + g + b;
        if (sum > 0) ++covered;
        if (sum > 450) ++bright;
        if (sum > 0 && sum < 150) ++dim;
        int sector = HueSector(r, g, b);
        if (sector >= 0) ++sectors[sector];
        if (r != first[i] || g != first[i + 1] || b != first[i + 2]) ++changed;
    }
    const int pixels = width * height;
    EXPECT_GT(covered, pixels / 100);
    EXPECT_LT(covered, pixels / 2);
    EXPECT_GT(bright, 50);
    EXPECT_GT(dim, 50);
    int colours = 0;
    for (int n : sectors) colours += n > 300;
    EXPECT_GE(colours, 2);
    EXPECT_GT(changed, kMovedPixels);

    probe.RequestClose();
    int code = -1;
    EXPECT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, 0);
}

}  // namespace
