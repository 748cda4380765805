// The statistics line's text and the frame-time mean behind it.

#include <gtest/gtest.h>

#include <string>

#include "console/cvar.h"
#include "console/stats_line.h"
#include "tests/harness/console_capture.h"

namespace {

TEST(StatsLine, FormatsEveryFigure) {
    FrameStats stats;
    stats.framesPerSecond = 59.94f;
    stats.frameMilliseconds = 16.683;
    stats.vertices = 1234;
    stats.triangles = 2345;
    stats.cubes = 345;
    char line[kStatsLineSize];
    const int length = FormatStatsLine(stats, line);
    EXPECT_STREQ(line, "FPS 59.9  16.68 ms  VtxCount 1234  TriCount 2345  CubeCount 345");
    EXPECT_EQ(length, static_cast<int>(std::string(line).size()));
    // Extreme values are cut to the line's size, never written past it.
    stats.framesPerSecond = 3.0e38f;
    stats.frameMilliseconds = 1.0e300;
    EXPECT_EQ(FormatStatsLine(stats, line), kStatsLineSize - 1);
}

TEST(StatsLine, FrameTimeIsTheMeanOfEachInterval) {
    FrameTimeMeter meter;
    EXPECT_EQ(meter.Milliseconds(), 0.0);
    double now = 10.0;
    meter.Frame(now);
    // Steps that add up exactly to the half-second interval.
    for (int i = 0; i < 32; ++i) meter.Frame(now += 1.0 / 64);
    EXPECT_NEAR(meter.Milliseconds(), 15.625, 1e-9);
    for (int i = 0; i < 3; ++i) meter.Frame(now += 0.125);
    EXPECT_NEAR(meter.Milliseconds(), 15.625, 1e-9);  // interval not complete yet
    meter.Frame(now += 0.125);
    EXPECT_NEAR(meter.Milliseconds(), 125.0, 1e-9);
    meter.Frame(now - 5.0);  // a clock that went back starts a new interval
    meter.Frame(now - 4.0);
    EXPECT_NEAR(meter.Milliseconds(), 1000.0, 1e-6);
}

TEST(StatsLine, ReadsTheCountsFromTheirSettings) {
    ConsoleCapture capture;
    int32_t vertices = 11, triangles = 22;
    CvarInt vtx(&vertices, "VtxCount");
    CvarInt tri(&triangles, "TriCount");
    const FrameStats stats = CurrentFrameStats(FrameTimeMeter());
    EXPECT_EQ(stats.vertices, 11);
    EXPECT_EQ(stats.triangles, 22);
    EXPECT_EQ(stats.cubes, 0);  // not registered here
}

}  // namespace
