// The statistics line's text and the frame-time mean behind it.

#include <gtest/gtest.h>

#include <string>

#include "console/stats_line.h"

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
    EXPECT_STREQ(line, "FPS 59.9  16.68 ms  vertices 1234  triangles 2345  cubes 345");
    EXPECT_EQ(length, static_cast<int>(std::string(line).size()));
    // No limit binds: no limit line.
    EXPECT_EQ(FormatLimitLine(stats, line), 0);
    EXPECT_STREQ(line, "");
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

TEST(StatsLine, ShowsTheMeshLastPublishedAndTheLimitsThatBind) {
    MeshStats mesh;
    mesh.vertices = 11;
    mesh.triangles = 7;
    mesh.cubes = 40;
    std::string names = "vertices cubes";
    mesh.bindingLimits = names.c_str();
    PublishMeshStats(mesh);
    names = "overwritten";  // the figures keep their own copy
    FrameStats stats = CurrentFrameStats(FrameTimeMeter());
    EXPECT_EQ(stats.vertices, 11);
    EXPECT_EQ(stats.triangles, 7);
    EXPECT_EQ(stats.cubes, 40);
    char line[kStatsLineSize];
    FormatStatsLine(stats, line);
    EXPECT_NE(std::string(line).find("vertices 11  triangles 7  cubes 40"), std::string::npos)
        << line;
    const int length = FormatLimitLine(stats, line);
    EXPECT_STREQ(line, "at the limit of: vertices cubes");
    EXPECT_EQ(length, static_cast<int>(std::string(line).size()));

    // A list longer than its room is cut, never written past it.
    const std::string longNames(500, 'x');
    mesh.bindingLimits = longNames.c_str();
    PublishMeshStats(mesh);
    stats = CurrentFrameStats(FrameTimeMeter());
    EXPECT_LT(FormatLimitLine(stats, line), kStatsLineSize);

    PublishMeshStats(MeshStats());
    stats = CurrentFrameStats(FrameTimeMeter());
    EXPECT_EQ(stats.vertices, 0);
    EXPECT_EQ(FormatLimitLine(stats, line), 0);
}

}  // namespace
