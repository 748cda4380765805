#pragma once
// Writes a sequence of frames as numbered PNG files into one folder, or as
// one video file (see video_encoder.h). The frames are compressed and
// written on a thread of the recorder's own, so the frame only pays for
// reading its pixels back and handing them over.
//
// Start, AddFrame, TakeError and Stop are called from one thread (the main
// thread); only the writing happens elsewhere.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/video_encoder.h"
#include "app/video_format.h"

class FrameRecorder {
  public:
    // Frames handed over but not yet written, at most. A frame that finds
    // the queue full waits until the writer has taken one: no frame is
    // dropped, and the wait is bounded by the time of one PNG write.
    static constexpr int kQueuedFrames = 4;
    // Frames a video's encoder may be behind, at most. A video frame that
    // finds the queue full is dropped and counted (see FramesDropped): the
    // window keeps its pace, and the clip goes on with the next frame the
    // writer takes.
    static constexpr int kQueuedVideoFrames = 8;
    // Frame numbers run from 1 to this; a longer recording stops there (at
    // 60 frames a second, over four and a half hours).
    static constexpr int kMaxFrames = 999999;

    FrameRecorder() = default;
    // Stops a running recording (see Stop).
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Starts writing into `folder`, which must exist. Frames are numbered
    // from 1: `folder`/frame-000001.png and on, replacing files of the same
    // names. False when a recording is running already.
    bool Start(const std::string& folder);
    // Starts the video `path` as `format`, `framesPerSecond` frames a
    // second, its size that of the first frame. The file appears at `path`
    // once Stop has closed it. False when a recording is running already.
    bool StartVideo(const std::string& path, VideoFormat format, int framesPerSecond);
    bool Recording() const { return recording_; }
    bool RecordingVideo() const { return recording_ && video_; }
    // The folder, or the video's path.
    const std::string& Folder() const { return folder_; }
    // Frames handed over since Start.
    int FramesAdded() const { return added_; }
    // Video frames the writer could not keep up with since Start (never
    // counted for a folder, whose frames wait instead).
    int FramesDropped() const { return dropped_; }

    // A test's forced slow writer: each frame's write takes this much
    // longer. 0 (the default) for none.
    void SetWriteDelayForTesting(double seconds) { writeDelaySeconds_ = seconds; }
    // The file name frame `number` gets in `folder`.
    static std::string FramePath(const std::string& folder, int number);

    // Hands over one picture (RGB, rows bottom up, width x height): *rgb
    // swaps contents with a buffer the writer has finished with, so nothing
    // is copied. False, with nothing handed over, when not recording or when
    // kMaxFrames frames have been handed over. A video frame that is
    // dropped counts as handed over (true), *rgb keeping its contents.
    bool AddFrame(std::vector<unsigned char>* rgb, int width, int height);

    // True once a frame could not be written, with *error naming the file
    // and the reason; the recorder writes nothing more until Stop. Reported
    // once per failure.
    bool TakeError(std::string* error);

    // Waits until every handed-over frame is written (or failed), ends the
    // writer thread and returns the number of files (video frames) written.
    // A video is closed then; if that fails, or the video never opened,
    // nothing is left at its path, 0 is returned and TakeError says why.
    // 0 when not recording.
    int Stop();

  private:
    struct Frame {
        std::vector<unsigned char> rgb;
        int width = 0;
        int height = 0;
        int number = 0;
    };

    void WriteFrames();
    void BeginWriter();
    // Writes one frame; false with *reason set when it fails.
    bool WriteFrame(const Frame& frame, std::string* reason);

    bool recording_ = false;
    bool video_ = false;
    VideoFormat videoFormat_ = VideoFormat::Mp4;
    int framesPerSecond_ = 0;
    std::string folder_;
    int added_ = 0;
    int dropped_ = 0;
    double writeDelaySeconds_ = 0.0;
    VideoEncoder encoder_;  // the writer thread's

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_;
    std::vector<std::vector<unsigned char>> spare_;  // buffers to hand back
    bool stopping_ = false;
    bool failed_ = false;
    bool failureReported_ = false;
    std::string failure_;
    int written_ = 0;

    std::thread writer_;
};
