// The frame recorder: every frame handed over becomes its numbered PNG file
// once Stop returns, and a failed write is reported instead of lost.

#include "app/frame_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/png_read.h"
#include "tests/harness/test_folder.h"

namespace {

constexpr int kWidth = 5;
constexpr int kHeight = 3;

// One value in all 45 bytes (3 * 5 * 3) lets a decoded picture be matched to the frame it came
// from.
std::vector<unsigned char> Filled(unsigned char value) {
    return std::vector<unsigned char>(3 * kWidth * kHeight, value);
}

TEST(FrameRecorder, WritesEveryFrameInOrderBeforeStopReturns) {
    TestFolder folder;
    const std::string dir = folder.Path("frames");
    ASSERT_TRUE(std::filesystem::create_directories(dir));
    FrameRecorder recorder;
    ASSERT_TRUE(recorder.Start(dir));
    EXPECT_FALSE(recorder.Start(dir));  // one recording at a time
    // More frames than the queue holds, so that handing over has to wait.
    constexpr int kFrames = 3 * FrameRecorder::kQueuedFrames;
    for (int n = 1; n <= kFrames; ++n) {
        // Neighbouring frames differ by 10, so a swapped, repeated or lost picture shows up in the
        // comparison below. Past n = 25 the cast wraps modulo 256, and the expected value is cast
        // the same way.
        std::vector<unsigned char> rgb = Filled(static_cast<unsigned char>(10 * n));
        ASSERT_TRUE(recorder.AddFrame(&rgb, kWidth, kHeight));
    }
    // The files are read only after this call, since frames may still be waiting in the queue
    // before it returns.
    EXPECT_EQ(recorder.Stop(), kFrames);
    std::string error;
    EXPECT_FALSE(recorder.TakeError(&error));
    std::vector<unsigned char> late = Filled(0);
    EXPECT_FALSE(recorder.AddFrame(&late, kWidth, kHeight));
    for (int n = 1; n <= kFrames; ++n) {
        const DecodedPng png = DecodePng(FrameRecorder::FramePath(dir, n));
        ASSERT_TRUE(png.ok) << n << ": " << png.error;
        EXPECT_EQ(png.width, kWidth);
        EXPECT_EQ(png.height, kHeight);
        EXPECT_EQ(png.rgb, Filled(static_cast<unsigned char>(10 * n))) << "frame " << n;
    }
    // Numbering ends at kFrames, so the frame refused after Stop left no file either.
    EXPECT_FALSE(DecodePng(FrameRecorder::FramePath(dir, kFrames + 1)).ok);
}

TEST(FrameRecorder, ReportsTheFirstFailedFrameOnce) {
    TestFolder folder;
    // Neither folder in this path is created, so opening a frame's file fails. Start accepts the
    // path all the same, and the failure comes out only through Stop's count and TakeError.
    const std::string dir = folder.Path("gone") + "/never-made";
    FrameRecorder recorder;
    ASSERT_TRUE(recorder.Start(dir));
    std::vector<unsigned char> rgb = Filled(7);
    ASSERT_TRUE(recorder.AddFrame(&rgb, kWidth, kHeight));
    rgb = Filled(8);
    // Handing over a frame succeeds even if writing the one before it has already failed.
    ASSERT_TRUE(recorder.AddFrame(&rgb, kWidth, kHeight));
    // Stop counts frames written, not frames handed over: two went in, none reached the disk.
    EXPECT_EQ(recorder.Stop(), 0);
    std::string error;
    ASSERT_TRUE(recorder.TakeError(&error));
    EXPECT_EQ(error, FrameRecorder::FramePath(dir, 1) + ": No such file or directory");
    // Taking the error clears it, and the second frame's failure was not kept behind the first.
    EXPECT_FALSE(recorder.TakeError(&error));
}

}  // namespace
