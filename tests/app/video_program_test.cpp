// The real program making videos: "record FILE.mp4|webm|gif" from its window,
// stopped by the "record" command and read back with FFmpeg's probe while the
// program still runs, its first frame beside the screenshot of the same
// frame; a forced slow writer counted and reported; and "--render" with no
// display, whose frames are the window's for the same lines. Progress is read
// from the console log: a key binding on the up state of an unused key
// prints a line every frame.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/viewing_support.h"
#include "tests/harness/png_read.h"
#include "tests/harness/program_run.h"
#include "tests/harness/video_probe.h"
#include "tests/harness/x_window.h"

namespace fs = std::filesystem;

namespace {

const char kFrameLine[] = "CamPos := ";
// Frames recorded before the recording is stopped.
constexpr size_t kRecordedFrames = 30;
// The rate asked for, and frames a GIF shows for 1/30 s (in hundredths).
constexpr int kRate = 30;
// Frames compared between the window and a render.
constexpr int kComparedFrames = 5;
// Seconds the slow writer adds to each frame: the window draws many frames
// in that time even on a loaded machine, so the writer falls behind.
constexpr char kSlowWriterSeconds[] = "0.5";

// The recording marker's red dot in the window's top right corner: the
// pixels of that corner in its colour, and fewer than its 16x16 dot has.
constexpr int kMarkerCornerWidth = 160;
constexpr int kMarkerCornerHeight = 40;
constexpr int kMarkerPixels = 100;

int MarkerPixels(const std::vector<unsigned char>& rgb, int width, int height) {
    if (rgb.size() != static_cast<size_t>(3 * width * height)) return -1;
    int red = 0;
    for (int y = 0; y < kMarkerCornerHeight && y < height; ++y) {
        for (int x = width - kMarkerCornerWidth; x < width; ++x) {
            if (x < 0) continue;
            const unsigned char* p = &rgb[3 * (y * width + x)];
            red += p[0] > 180 && p[1] < 80 && p[2] < 80;
        }
    }
    return red;
}

struct RecordCase {
    const char* name;
    const char* container;
    const char* codec;
    double secondsPerFrame;
    double tolerance;  // mean difference of the first frame's bytes
    bool slowWriter;
};

class VideoProgramTest : public testing::TestWithParam<RecordCase> {
  protected:
    void StartWindow(const std::vector<std::string>& lines,
                     const std::vector<std::pair<std::string, std::string>>& variables = {}) {
        ProgramRun::Options options;
        options.arguments = {"+log", "+bind xU CamPos"};
        options.arguments.insert(options.arguments.end(), lines.begin(), lines.end());
        options.setVariables = variables;
        ASSERT_TRUE(program.StartWith(UZ_PROGRAM, folder.Path(), options));
        ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds))
            << program.ErrorOutput();
    }
    void CloseWindow() {
        probe.RequestClose();
        int code = -1;
        EXPECT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
        EXPECT_EQ(code, 0);
    }
    // Runs the program with no display and returns its exit code.
    int Render(const std::vector<std::string>& arguments, std::string* errors,
               const std::vector<std::pair<std::string, std::string>>& variables = {}) {
        ProgramRun render;
        ProgramRun::Options options;
        options.arguments = arguments;
        options.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY"};
        options.setVariables = variables;
        EXPECT_TRUE(render.StartWith(UZ_PROGRAM, folder.Path(), options));
        int code = -1;
        EXPECT_TRUE(render.WaitForExit(kWaitSeconds * 4, &code)) << render.ErrorOutput();
        *errors = render.ErrorOutput();
        return code;
    }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }

    WorkingFolder folder{UZ_DATA_DIR};
    ConsoleLog log{folder.Path()};
    XWindowProbe probe;
    ProgramRun program;
};

TEST_P(VideoProgramTest, RecordsFromTheWindowAndTheRecordCommandClosesTheFile) {
    const RecordCase& c = GetParam();
    if (!probe.Connected()) GTEST_SKIP() << "no display";
    std::vector<std::pair<std::string, std::string>> variables;
    if (c.slowWriter) variables.push_back({"UZ_TEST_RECORD_WRITE_DELAY", kSlowWriterSeconds});
    const std::string clip = Path(c.name);
    StartWindow({"+recordFPS " + std::to_string(kRate), "+screenshot first", "+bind z record",
                 std::string("+record ") + c.name},
                variables);
    ASSERT_TRUE(log.WaitForCount("record: writing every frame to " + clip + " at 30 frames",
                                 1, kWaitSeconds))
        << program.ErrorOutput();
    ASSERT_TRUE(log.WaitForCount(kFrameLine, kRecordedFrames, kWaitSeconds));
    // The window shows that it records; the recording does not (below).
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> window = probe.Capture(&width, &height);
    EXPECT_GT(MarkerPixels(window, width, height), kMarkerPixels);
    ASSERT_TRUE(probe.Focus());
    probe.Key(XK_z, true);
    const std::regex stopped("record: wrote ([0-9]+) frames to " + clip +
                             "(; ([0-9]+) frames dropped: the writer could not keep up)?");
    std::smatch found;
    std::string last;
    ASSERT_TRUE(WaitUntil(
        [&] {
            last = log.Last("record: wrote");
            return std::regex_match(last, found, stopped);
        },
        kWaitSeconds))
        << last;
    probe.Key(XK_z, false);
    const int frames = std::stoi(found[1]);
    const int dropped = found[3].matched ? std::stoi(found[3]) : 0;

    // The file is whole while the program runs on.
    const DecodedPng first = DecodePng(Path("first.png"));
    ASSERT_TRUE(first.ok) << first.error;
    const ProbedVideo video = ProbeVideo(clip);
    ASSERT_TRUE(video.ok) << video.output;
    EXPECT_EQ(video.container, c.container);
    EXPECT_EQ(video.codec, c.codec);
    EXPECT_EQ(video.width, first.width);
    EXPECT_EQ(video.height, first.height);
    EXPECT_EQ(video.frames, frames) << video.output;
    EXPECT_NEAR(video.seconds, frames * c.secondsPerFrame, c.secondsPerFrame) << video.output;
    if (c.slowWriter) {
        EXPECT_GT(dropped, 0) << last;
    } else {
        EXPECT_GT(frames + dropped, static_cast<int>(kRecordedFrames) / 2) << last;
    }
    // The first frame recorded is the frame the screenshot took, and none
    // shows the marker.
    EXPECT_LT(MeanDifference(DecodeVideoFrame(clip, 0), first.rgb), c.tolerance);
    EXPECT_EQ(MarkerPixels(DecodeVideoFrame(clip, frames - 1), first.width, first.height), 0);
    CloseWindow();
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , VideoProgramTest,
    testing::Values(RecordCase{"clip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 1.0 / kRate, 3.0, false},
                    RecordCase{"clip.webm", "matroska,webm", "vp9", 1.0 / kRate, 3.0, false},
                    RecordCase{"clip.gif", "gif", "gif", 0.03, 6.0, false},
                    RecordCase{"slow.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 1.0 / kRate, 3.0, true}),
    [](const testing::TestParamInfo<RecordCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = ch == '.' ? '_' : ch;
        return name;
    });

using RenderTest = VideoProgramTest;

TEST_F(RenderTest, RecordRefusesNamesItCannotWriteAndLeavesNothing) {
    if (!probe.Connected()) GTEST_SKIP() << "no display";
    StartWindow({"+record clip.avi", "+record missing/clip.mp4"});
    ASSERT_TRUE(log.WaitForCount("record: clip.avi: unknown extension .avi; record takes a folder "
                                 "(a name without an extension) or a video, .mp4, .webm or .gif",
                                 1, kWaitSeconds));
    ASSERT_TRUE(log.WaitForCount("record: could not write " + Path("missing/clip.mp4") +
                                     ": No such file or directory",
                                 1, kWaitSeconds));
    ASSERT_TRUE(log.WaitForCount(kFrameLine, kSettleFrames, kWaitSeconds));
    CloseWindow();
    EXPECT_FALSE(fs::exists(Path("clip.avi")));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// A video module that cannot be used: a video is refused, naming the
// module's file and the loader's reason, and leaves nothing; PNG frames do
// not need the module.
TEST_F(RenderTest, VideosNeedTheVideoModuleAndPngFramesDoNot) {
    const std::string notALibrary = Path("not-a-library.so");
    { std::ofstream(notALibrary) << std::string(256, 'x') << "\n"; }
    const struct {
        std::string module;
        const char* reason;
    } modules[] = {
        {Path("missing/uzovar-video.so"), "cannot open shared object file: No such file or directory"},
        {notALibrary, "invalid ELF header"},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        const std::vector<std::pair<std::string, std::string>> variables = {
            {"UZ_VIDEO_MODULE", m.module}};
        std::string errors;
        EXPECT_EQ(Render({"--render", "clip.mp4", "--frames", "2", "--size", "64x48"}, &errors,
                         variables),
                  1);
        EXPECT_NE(errors.find("render: could not write " + Path("clip.mp4") +
                              ": cannot load the video module " + m.module + ": "),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find(m.reason), std::string::npos) << errors;
        ASSERT_EQ(Render({"--render", "frame-%04d.png", "--frames", "2", "--size", "64x48"},
                         &errors, variables),
                  0)
            << errors;
        EXPECT_TRUE(fs::exists(Path("frame-0002.png")));
    }
    if (probe.Connected()) {
        StartWindow({"+record clip.gif", "+record frames"},
                    {{"UZ_VIDEO_MODULE", modules[0].module}});
        ASSERT_TRUE(log.WaitForCount("record: could not write " + Path("clip.gif") +
                                         ": cannot load the video module " + modules[0].module +
                                         ": ",
                                     1, kWaitSeconds));
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(Path("frames/frame-000002.png")); },
                              kWaitSeconds));
        CloseWindow();
    }
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("clip"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(RenderTest, RendersWithNoDisplayTheFramesTheWindowShows) {
    if (!probe.Connected()) GTEST_SKIP() << "no display";
    const std::vector<std::string> lines = {"+SurfObjCount 12", "+UseBlend 0"};
    StartWindow({lines[0], lines[1], "+record window"});
    ASSERT_TRUE(WaitUntil(
        [&] { return fs::exists(Path("window/frame-00000" + std::to_string(kComparedFrames + 1) + ".png")); },
        kWaitSeconds));
    CloseWindow();
    const DecodedPng windowFirst = DecodePng(Path("window/frame-000001.png"));
    ASSERT_TRUE(windowFirst.ok) << windowFirst.error;
    const std::string size = std::to_string(windowFirst.width) + "x" + std::to_string(windowFirst.height);

    std::vector<std::string> arguments = {"--render", "render-%04d.png", "--frames",
                                          std::to_string(kComparedFrames), "--size", size,
                                          "+bind xU CamPos"};
    arguments.insert(arguments.end(), lines.begin(), lines.end());
    std::string errors;
    ASSERT_EQ(Render(arguments, &errors), 0) << errors;
    EXPECT_NE(errors.find("render: frame 5 of 5 (100%)"), std::string::npos) << errors;
    arguments[1] = "render.webm";
    ASSERT_EQ(Render(arguments, &errors), 0) << errors;

    const ProbedVideo video = ProbeVideo(Path("render.webm"));
    EXPECT_EQ(video.frames, kComparedFrames) << video.output;
    EXPECT_EQ(video.width, windowFirst.width);
    EXPECT_EQ(video.height, windowFirst.height);
    for (int n = 1; n <= kComparedFrames; ++n) {
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "window/frame-%06d.png", n);
        const DecodedPng window = DecodePng(Path(name));
        std::snprintf(name, sizeof name, "render-%04d.png", n);
        const DecodedPng rendered = DecodePng(Path(name));
        ASSERT_TRUE(window.ok && rendered.ok) << window.error << rendered.error;
        EXPECT_TRUE(window.rgb == rendered.rgb) << "frame " << n << " differs from the window's";
        EXPECT_LT(MeanDifference(DecodeVideoFrame(Path("render.webm"), n - 1), window.rgb), 3.0);
    }
    // The frames differ from each other: the world moved as in the window.
    EXPECT_FALSE(DecodePng(Path("render-0001.png")).rgb == DecodePng(Path("render-0005.png")).rgb);
}

}  // namespace
