#pragma once
// Writes a sequence of frames as numbered PNG files into one folder. The
// files are compressed and written on a thread of the recorder's own, so the
// frame only pays for reading its pixels back and handing them over.
//
// Start, AddFrame, TakeError and Stop are called from one thread (the main
// thread); only the writing happens elsewhere.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FrameRecorder {
  public:
    // Frames handed over but not yet written, at most. A frame that finds
    // the queue full waits until the writer has taken one: no frame is
    // dropped, and the wait is bounded by the time of one PNG write.
    static constexpr int kQueuedFrames = 4;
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
    bool Recording() const { return recording_; }
    const std::string& Folder() const { return folder_; }
    // Frames handed over since Start.
    int FramesAdded() const { return added_; }
    // The file name frame `number` gets in `folder`.
    static std::string FramePath(const std::string& folder, int number);

    // Hands over one picture (RGB, rows bottom up, width x height): *rgb
    // swaps contents with a buffer the writer has finished with, so nothing
    // is copied. False, with nothing handed over, when not recording or when
    // kMaxFrames frames have been handed over.
    bool AddFrame(std::vector<unsigned char>* rgb, int width, int height);

    // True once a frame could not be written, with *error naming the file
    // and the reason; the recorder writes nothing more until Stop. Reported
    // once per failure.
    bool TakeError(std::string* error);

    // Waits until every handed-over frame is written (or failed), ends the
    // writer thread and returns the number of files written. 0 when not
    // recording.
    int Stop();

  private:
    struct Frame {
        std::vector<unsigned char> rgb;
        int width = 0;
        int height = 0;
        int number = 0;
    };

    void WriteFrames();

    bool recording_ = false;
    std::string folder_;
    int added_ = 0;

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
