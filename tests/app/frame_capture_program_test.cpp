// The real program keeps what its window shows: a screenshot asked for on
// the command line and one by the F12 key, a recording stopped by closing
// the window, and the mesh. It works in a copy of the data folder and the
// test waits for its log lines, its files and its exit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "tests/harness/png_read.h"
#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"
#include "tests/harness/file_text.h"
#include "tests/harness/polling.h"

// Xlib's macros would break the test framework's headers: last.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

// Generous bounds for a loaded machine and a sanitizer build.
constexpr double kStartSeconds = 60.0;
constexpr double kProgressSeconds = 60.0;
constexpr double kExitSeconds = 60.0;
// Recorded frames to wait for before the window is closed.
constexpr int kRecordedFramesWanted = 5;

const char kTitle[] = "Z_Uzovar3A";

// The 60-degree hue sector of a clearly coloured pixel, -1 for greys.
int HueSector(int r, int g, int b) {
    const int hi = std::max(r, std::max(g, b));
    const int lo = std::min(r, std::min(g, b));
    if (hi - lo < 60) return -1;
    const float span = static_cast<float>(hi - lo);
    float h = hi == r ? (g - b) / span : hi == g ? 2.0f + (b - r) / span : 4.0f + (r - g) / span;
    if (h < 0) h += 6.0f;
    return static_cast<int>(h + 0.5f) % 6;
}

// The lit, coloured surface on a black background: part of the picture
// covered, shaded from dim to bright, in more than one colour.
void ExpectLitSurface(const DecodedPng& png) {
    int covered = 0, bright = 0, dim = 0;
    int sectors[6] = {};
    for (size_t i = 0; i + 2 < png.rgb.size(); i += 3) {
        const int r = png.rgb[i], g = png.rgb[i + 1], b = png.rgb[i + 2];
        const int sum = r + g + b;
        covered += sum > 0;
        bright += sum > 450;
        dim += sum > 0 && sum < 150;
        const int sector = HueSector(r, g, b);
        if (sector >= 0) ++sectors[sector];
    }
    const int pixels = png.width * png.height;
    EXPECT_GT(covered, pixels / 100);
    EXPECT_GT(bright, 50);
    EXPECT_GT(dim, 50);
    int colours = 0;
    for (int n : sectors) colours += n > 300;
    EXPECT_GE(colours, 2);
}

class FrameCaptureProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        work = fs::temp_directory_path() / ("uz_capture_" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::copy(UZ_DATA_DIR, work, fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!work.empty()) fs::remove_all(work);
    }

    std::string Log() const { return FileText(work / "console.txt"); }
    bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

    XWindowProbe probe;
    ProgramRun program;
    fs::path work;
};

TEST_F(FrameCaptureProgramTest, ScreenshotsRecordingAndMeshFromTheRealWindow) {
    ProgramRun::Options options;
    options.arguments = {"+log", "+screenshot shot", "+record rec", "+exportMesh mesh.ply"};
    ASSERT_TRUE(program.StartWith(UZ_PROGRAM, work.string(), options));
    ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds)) << program.ErrorOutput();

    const std::string shot = (work / "shot.png").string();
    ASSERT_TRUE(WaitUntil([&] { return LogHas("screenshot: wrote " + shot); }, kProgressSeconds))
        << Log();
    EXPECT_TRUE(LogHas("exportMesh: wrote ")) << Log();
    EXPECT_TRUE(fs::exists(work / "mesh.ply"));
    const fs::path rec = work / "rec";
    EXPECT_TRUE(LogHas("record: writing every frame to " + (rec / "frame-000001.png").string()))
        << Log();

    // F12 held until the program says it took the picture.
    const std::string numbered = (work / "screenshot-0001.png").string();
    const bool keys = probe.Focus();
    if (keys) {
        probe.Key(XK_F12, true);
        EXPECT_TRUE(
            WaitUntil([&] { return LogHas("screenshot: wrote " + numbered); }, kProgressSeconds))
            << Log();
        probe.Key(XK_F12, false);
    }

    ASSERT_TRUE(WaitUntil(
        [&] {
            return fs::exists(rec /
                              ("frame-00000" + std::to_string(kRecordedFramesWanted + 1) + ".png"));
        },
        kProgressSeconds));
    int width = 0, height = 0;
    ASSERT_FALSE(probe.Capture(&width, &height).empty());
    probe.RequestClose();
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, 0);

    // The recording ended with the program; every frame it counted is there.
    std::smatch found;
    const std::string log = Log();
    ASSERT_TRUE(std::regex_search(
        log, found, std::regex("record: wrote ([0-9]+) frames to " + rec.string() + "\n")))
        << log;
    const int frames = std::stoi(found[1]);
    EXPECT_GT(frames, kRecordedFramesWanted);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(rec)) files += entry.is_regular_file();
    EXPECT_EQ(files, frames);
    for (int n : {1, frames}) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        const DecodedPng frame = DecodePng((rec / name).string());
        ASSERT_TRUE(frame.ok) << name << ": " << frame.error;
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
    }

    for (const std::string& path :
         keys ? std::vector<std::string>{shot, numbered} : std::vector<std::string>{shot}) {
        SCOPED_TRACE(path);
        const DecodedPng png = DecodePng(path);
        ASSERT_TRUE(png.ok) << png.error;
        EXPECT_EQ(png.width, width);
        EXPECT_EQ(png.height, height);
        ExpectLitSurface(png);
    }
}

}  // namespace
