// Videos written through FFmpeg and read back with its own probe: each
// format's container, codec, size, frames and duration as asked, the
// pictures as given, nothing left behind by a video that fails or is
// abandoned, and a recorder whose writer falls behind counting what it drops.

#include "app/video_encoder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_recorder.h"
#include "app/video_format.h"
#include "app/video_module.h"
#include "tests/harness/test_folder.h"
#include "tests/harness/video_probe.h"

namespace fs = std::filesystem;

namespace {

// The video module as built: this test program does not lie beside it.
struct NamesTheVideoModule {
    // Runs while the program's globals are set up, before main, so the variable is in place before
    // a test opens an encoder. The last argument replaces a value already in the environment.
    NamesTheVideoModule() { setenv(kVideoModuleVariable, UZ_VIDEO_MODULE_PATH, 1); }
} namesTheVideoModule;

// Both sizes are even, so the encoder's rounding leaves them alone and decoded frames compare byte
// for byte with Picture's.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Frame `n` of a clip: a gradient with a bright square that moves, rows
// bottom up. *topDown receives the same picture top row first.
std::vector<unsigned char> Picture(int n, std::vector<unsigned char>* topDown = nullptr) {
    // Three bytes a pixel and no padding between rows: 3 * 96 * 64 = 18432 bytes.
    std::vector<unsigned char> rgb(3 * kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Here y counts from the top while memory starts with the bottom row, so y = 0 lands
            // in the last row, 63.
            unsigned char* p = &rgb[3 * ((kHeight - 1 - y) * kWidth + x)];
            // The 16 by 16 square moves 4 pixels right each frame: columns 0 to 15 in frame 0, 56
            // to 71 in frame 14. It stays whole up to frame 20, where it ends at column 95.
            const bool square = x >= 4 * n && x < 4 * n + 16 && y >= 20 && y < 36;
            // The gradients fit a byte without wrapping: x * 2 reaches 190 and y * 3 reaches 189.
            p[0] = square ? 250 : static_cast<unsigned char>(x * 2);
            p[1] = square ? 240 : static_cast<unsigned char>(y * 3);
            p[2] = square ? 30 : 120;
        }
    }
    if (topDown != nullptr) {
        topDown->resize(rgb.size());
        for (int y = 0; y < kHeight; ++y) {
            std::copy(&rgb[3 * (kHeight - 1 - y) * kWidth], &rgb[3 * (kHeight - y) * kWidth],
                      &(*topDown)[3 * y * kWidth]);
        }
    }
    return rgb;
}

// Counts regular files directly in the folder, so a temporary file left beside a video raises the
// result; subfolders are neither counted nor entered.
int FilesIn(const std::string& dir) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
    return files;
}

struct FormatCase {
    const char* name;
    const char* container;  // as ffprobe names it
    const char* codec;
    double secondsPerFrame;  // at 25 frames a second (a GIF counts in hundredths)
    double tolerance;        // mean difference of a decoded frame's bytes
};

// At 25 frames a second a frame lasts exactly 4 hundredths, so GIF's coarser clock gives the same
// 0.04 as the others. The GIF row allows a larger difference; that format holds at most 256
// colours in a frame's palette.
const FormatCase kFormats[] = {
    {"clip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 0.04, 4.0},
    {"clip.webm", "matroska,webm", "vp9", 0.04, 4.0},
    {"clip.gif", "gif", "gif", 0.04, 6.0},
};

TEST(VideoEncoder, EachFormatReadsBackAsWritten) {
    constexpr int kFrames = 15;
    constexpr int kRate = 25;
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        // A new folder for each format, so that the count of one file below is not disturbed by
        // the previous video.
        TestFolder folder;
        const std::string path = folder.Path(c.name);
        VideoFormat format;
        ASSERT_TRUE(VideoFormatForName(path, &format));
        VideoEncoder encoder;
        std::string error;
        ASSERT_TRUE(encoder.Open(path, format, kWidth, kHeight, kRate, &error)) << error;
        for (int n = 0; n < kFrames; ++n) {
            const std::vector<unsigned char> rgb = Picture(n);
            ASSERT_TRUE(encoder.AddFrame(rgb.data(), kWidth, kHeight, true, &error)) << error;
        }
        // Nothing at the path until the video is whole.
        EXPECT_FALSE(fs::exists(path));
        ASSERT_TRUE(encoder.Close(&error)) << error;
        // The finished video must be the only file: whatever Close worked from has to be gone by
        // now.
        EXPECT_EQ(FilesIn(fs::path(path).parent_path().string()), 1);

        const ProbedVideo video = ProbeVideo(path);
        ASSERT_TRUE(video.ok) << video.output;
        EXPECT_EQ(video.container, c.container);
        EXPECT_EQ(video.codec, c.codec);
        EXPECT_EQ(video.width, kWidth);
        EXPECT_EQ(video.height, kHeight);
        EXPECT_EQ(video.frames, kFrames) << video.output;
        // 15 frames of 0.04 seconds make 0.6, and the result may be off by one frame's time.
        EXPECT_NEAR(video.seconds, kFrames * c.secondsPerFrame, c.secondsPerFrame) << video.output;

        // The first and last frames show that the order is kept and the end is not cut off.
        // Mistaking one for the other would give a mean difference of nearly 12, well above each
        // tolerance.
        for (int n : {0, kFrames - 1}) {
            std::vector<unsigned char> expected;
            // Only the top-down copy is wanted, since decoded frames are compared top row first;
            // the returned bottom-up picture is dropped.
            Picture(n, &expected);
            EXPECT_LT(MeanDifference(DecodeVideoFrame(path, n), expected), c.tolerance)
                << "frame " << n;
        }
    }
}

TEST(VideoEncoder, OddSizesAreRoundedDownAndOtherPicturesScaled) {
    TestFolder folder;
    const std::string path = folder.Path("odd.mp4");
    VideoEncoder encoder;
    std::string error;
    // Asks for 97 by 65, which must come out as 96 by 64. The frame added below is 96 by 64
    // already, so AddFrame has to accept a picture whose size is not the one given to Open.
    ASSERT_TRUE(encoder.Open(path, VideoFormat::Mp4, kWidth + 1, kHeight + 1, 30, &error)) << error;
    const std::vector<unsigned char> rgb = Picture(0);
    ASSERT_TRUE(encoder.AddFrame(rgb.data(), kWidth, kHeight, true, &error)) << error;
    ASSERT_TRUE(encoder.Close(&error)) << error;
    const ProbedVideo video = ProbeVideo(path);
    EXPECT_EQ(video.width, kWidth);
    EXPECT_EQ(video.height, kHeight);
    EXPECT_EQ(video.frames, 1);
}

TEST(VideoEncoder, FailuresAndAbandonedVideosLeaveNothing) {
    TestFolder folder;
    // The name x serves only to reach the folder's own path; the final count of 0 relies on no
    // such file being created.
    const std::string dir = fs::path(folder.Path("x")).parent_path().string();
    std::string error;
    {
        VideoEncoder encoder;
        EXPECT_FALSE(encoder.Open(dir + "/missing/clip.mp4", VideoFormat::Mp4, kWidth, kHeight, 30,
                                  &error));
        EXPECT_NE(error.find("missing/clip.mp4"), std::string::npos) << error;
        // Refused at Open: a width of 1 rounded down to even would be 0, and a rate of 0 gives
        // frames no duration. The same encoder is tried again after each refusal.
        EXPECT_FALSE(encoder.Open(dir + "/clip.webm", VideoFormat::WebM, 1, kHeight, 30, &error));
        EXPECT_FALSE(encoder.Open(dir + "/clip.webm", VideoFormat::WebM, kWidth, kHeight, 0, &error));
    }
    for (VideoFormat format : {VideoFormat::Mp4, VideoFormat::Gif}) {
        VideoEncoder encoder;
        // The name has no extension, so the format comes from the argument alone. Both formats use
        // the same path in turn.
        ASSERT_TRUE(encoder.Open(dir + "/clip", format, kWidth, kHeight, 30, &error)) << error;
        const std::vector<unsigned char> rgb = Picture(1);
        ASSERT_TRUE(encoder.AddFrame(rgb.data(), kWidth, kHeight, true, &error)) << error;
        // Called after a frame has gone in, so there is work under way to discard.
        encoder.Abandon();
    }
    {
        // A video with no frames is no video.
        VideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(dir + "/empty.mp4", VideoFormat::Mp4, kWidth, kHeight, 30, &error));
        EXPECT_FALSE(encoder.Close(&error));
    }
    // Checked once the encoders above are destroyed, so it covers the refused, the abandoned and
    // the empty video together.
    EXPECT_EQ(FilesIn(dir), 0);
}

// Case does not matter and the extension comes back in lower case. A dot in a folder's name, as in
// dir.v2/frames, or at the start of the file name, as in .mp4, begins no extension.
TEST(VideoFormat, ExtensionsChooseTheFormat) {
    struct Case {
        const char* name;
        bool video;
        VideoFormat format;
        const char* extension;
    };
    const Case cases[] = {
        {"a.mp4", true, VideoFormat::Mp4, ".mp4"},
        {"dir.v2/Clip.WEBM", true, VideoFormat::WebM, ".webm"},
        {"/x/y.gif", true, VideoFormat::Gif, ".gif"},
        {"a.avi", false, VideoFormat::Mp4, ".avi"},
        {"frames", false, VideoFormat::Mp4, ""},
        {"dir.v2/frames", false, VideoFormat::Mp4, ""},
        {".mp4", false, VideoFormat::Mp4, ""},
    };
    for (const Case& c : cases) {
        VideoFormat format = VideoFormat::Mp4;
        EXPECT_EQ(VideoFormatForName(c.name, &format), c.video) << c.name;
        // For a refused name the format in the table is only a filler and is not compared.
        if (c.video) {
            EXPECT_EQ(format, c.format) << c.name;
        }
        EXPECT_EQ(NameExtension(c.name), c.extension) << c.name;
    }
}

TEST(FrameRecorder, AVideoWriterThatFallsBehindCountsTheFramesItDrops) {
    TestFolder folder;
    const std::string path = folder.Path("slow.mp4");
    FrameRecorder recorder;
    // Slows the writer so that the loop below outruns it; without this a fast machine might drop
    // nothing.
    recorder.SetWriteDelayForTesting(0.05);
    ASSERT_TRUE(recorder.StartVideo(path, VideoFormat::Mp4, 30));
    // Handed over at once: the queue fills and the rest cannot wait.
    constexpr int kFrames = 4 * FrameRecorder::kQueuedVideoFrames;
    for (int n = 0; n < kFrames; ++n) {
        // The remainder keeps the square inside the picture: at 19 it covers columns 76 to 91. The
        // vector is made anew each time because AddFrame receives it by a pointer through which it
        // may change it.
        std::vector<unsigned char> rgb = Picture(n % 20);
        // True even for a frame that is dropped; losses show only in FramesDropped.
        ASSERT_TRUE(recorder.AddFrame(&rgb, kWidth, kHeight));
    }
    // Stop must finish the file before it returns, since the video is probed right after. Dropped
    // frames are not an error, at least a full queue is written, and written and dropped together
    // account for each frame handed over.
    const int written = recorder.Stop();
    std::string error;
    EXPECT_FALSE(recorder.TakeError(&error)) << error;
    EXPECT_GT(recorder.FramesDropped(), 0);
    EXPECT_GE(written, FrameRecorder::kQueuedVideoFrames);
    EXPECT_EQ(written + recorder.FramesDropped(), kFrames);
    EXPECT_EQ(ProbeVideo(path).frames, written);
}

TEST(FrameRecorder, AVideoThatCannotBeWrittenIsReportedAndLeavesNothing) {
    TestFolder folder;
    const std::string dir = fs::path(folder.Path("x")).parent_path().string();
    FrameRecorder recorder;
    // Starting succeeds although the folder does not exist, and so does adding a frame. The
    // failure is read with TakeError after Stop, so a caller that looks only at these results
    // would miss it.
    ASSERT_TRUE(recorder.StartVideo(dir + "/gone/clip.mp4", VideoFormat::Mp4, 30));
    std::vector<unsigned char> rgb = Picture(0);
    ASSERT_TRUE(recorder.AddFrame(&rgb, kWidth, kHeight));
    EXPECT_EQ(recorder.Stop(), 0);
    std::string error;
    ASSERT_TRUE(recorder.TakeError(&error));
    EXPECT_NE(error.find(dir + "/gone/clip.mp4"), std::string::npos) << error;
    EXPECT_EQ(FilesIn(dir), 0);

    // Stopped before any frame: reported, nothing written.
    ASSERT_TRUE(recorder.StartVideo(dir + "/none.gif", VideoFormat::Gif, 30));
    EXPECT_EQ(recorder.Stop(), 0);
    // The same recorder is used again after a failure, and the error taken now must be the new one
    // about missing frames, not the earlier one about the path.
    ASSERT_TRUE(recorder.TakeError(&error));
    EXPECT_NE(error.find("no frames"), std::string::npos) << error;
    EXPECT_EQ(FilesIn(dir), 0);
}

}  // namespace
