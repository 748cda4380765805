// The program as the Debian package installs it (unpacked by the package
// test into a private root), started from an empty folder on the display,
// and rendering a video there with no display through the video module it
// finds in the package.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/program_run.h"
#include "tests/harness/video_probe.h"
#include "tests/harness/x_window.h"

namespace fs = std::filesystem;

namespace {

// Generous bounds: a sanitizer build starts slowly on a loaded machine.
constexpr double kStartSeconds = 60.0;
constexpr double kExitSeconds = 30.0;
constexpr double kDrawSeconds = 30.0;

const char kTitle[] = "Z_Uzovar3A";
// The rendered video's frames.
constexpr int kRenderedFrames = 3;

// A fresh empty folder under the test's temporary folder.
fs::path EmptyFolder() {
    std::string pattern = testing::TempDir() + "uz_installed_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return fs::path();
    return pattern;
}

// Whether the picture holds more than one colour: the surface drawn over
// the cleared background.
bool ShowsMoreThanTheBackground(const std::vector<unsigned char>& rgb) {
    for (size_t i = 3; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) return true;
    }
    return false;
}

TEST(InstalledProgram, FindsItsDataDrawsAndExitsZeroOnClose) {
    XWindowProbe probe;
    if (!probe.Connected()) GTEST_SKIP() << "no display";
    const fs::path root = fs::canonical(UZ_PACKAGE_ROOT);
    const fs::path binary = root / "usr/bin" / UZ_PROGRAM_NAME;
    ASSERT_TRUE(fs::exists(binary)) << "the package test unpacks it";

    const fs::path empty = EmptyFolder();
    ASSERT_FALSE(empty.empty());

    ProgramRun program;
    ASSERT_TRUE(program.StartWith(binary.string(), empty.string(), {}));
    ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds))
        << "no window; standard error:\n"
        << program.ErrorOutput();
    EXPECT_NE(program.ErrorOutput().find("reading data from " +
                                         (root / "usr/share" / UZ_PROGRAM_NAME).string() +
                                         " (the installed data folder)"),
              std::string::npos)
        << program.ErrorOutput();

    bool drawn = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDrawSeconds);
    while (!drawn && std::chrono::steady_clock::now() < deadline) {
        int width = 0;
        int height = 0;
        drawn = ShowsMoreThanTheBackground(probe.Capture(&width, &height));
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(drawn) << "the window never showed the surface";

    probe.RequestClose();
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
    EXPECT_EQ(code, 0) << program.ErrorOutput();
    std::error_code ignored;
    fs::remove_all(empty, ignored);
}

TEST(InstalledProgram, RendersAVideoThroughTheInstalledVideoModule) {
    const fs::path root = fs::canonical(UZ_PACKAGE_ROOT);
    const fs::path binary = root / "usr/bin" / UZ_PROGRAM_NAME;
    ASSERT_TRUE(fs::exists(binary)) << "the package test unpacks it";
    const fs::path empty = EmptyFolder();
    ASSERT_FALSE(empty.empty());

    ProgramRun render;
    ProgramRun::Options options;
    options.arguments = {"--render", "clip.mp4", "--frames", std::to_string(kRenderedFrames),
                         "--size", "64x48"};
    // Only the package's own module: nothing names another.
    options.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY", "UZ_VIDEO_MODULE"};
    ASSERT_TRUE(render.StartWith(binary.string(), empty.string(), options));
    int code = -1;
    ASSERT_TRUE(render.WaitForExit(kStartSeconds, &code)) << render.ErrorOutput();
    ASSERT_EQ(code, 0) << render.ErrorOutput();
    const ProbedVideo video = ProbeVideo((empty / "clip.mp4").string());
    ASSERT_TRUE(video.ok) << video.output;
    EXPECT_EQ(video.frames, kRenderedFrames) << video.output;
    std::error_code ignored;
    fs::remove_all(empty, ignored);
}

}  // namespace
