/*
 * Takes pictures from the main thread into a bounded queue and has one writer thread turn them
 * into PNG files or feed them to the video encoder. Picture buffers go round: AddFrame swaps a
 * full one in, and the writer returns it through spare_. The mutex guards the queue and the
 * results, and changed_ wakes both sides. A failure is stored for TakeError until a new recording
 * clears it.
 */
#include "app/frame_recorder.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "textures/png_writer.h"

FrameRecorder::~FrameRecorder() {
    Stop();
}

std::string FrameRecorder::FramePath(const std::string& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", number);
    return folder + "/" + name;
}

bool FrameRecorder::Start(const std::string& folder) {
    if (recording_) return false;
    video_ = false;
    folder_ = folder;
    BeginWriter();
    return true;
}

bool FrameRecorder::StartVideo(const std::string& path, VideoFormat format, int framesPerSecond) {
    if (recording_) return false;
    video_ = true;
    videoFormat_ = format;
    framesPerSecond_ = framesPerSecond;
    folder_ = path;
    BeginWriter();
    return true;
}

void FrameRecorder::BeginWriter() {
    added_ = 0;
    dropped_ = 0;
    {
        // stopping_ must be false before the thread starts: left true from the last Stop, it would
        // make the writer find an empty queue and return at once.
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        stopping_ = false;
        failed_ = false;
        failureReported_ = false;
        failure_.clear();
        written_ = 0;
    }
    writer_ = std::thread(&FrameRecorder::WriteFrames, this);
    recording_ = true;
}

bool FrameRecorder::AddFrame(std::vector<unsigned char>* rgb, int width, int height) {
    if (!recording_ || added_ >= kMaxFrames) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    if (video_) {
        if (static_cast<int>(queue_.size()) >= kQueuedVideoFrames) {
            // A dropped frame still uses up one of kMaxFrames but never reaches written_: 100
            // frames handed over with 3 dropped end as 97 written if none fails.
            ++added_;
            ++dropped_;
            return true;
        }
    } else {
        changed_.wait(lock, [this] { return static_cast<int>(queue_.size()) < kQueuedFrames; });
    }
    Frame frame;
    if (!spare_.empty()) {
        frame.rgb = std::move(spare_.back());
        spare_.pop_back();
    }
    // The caller gets back an old buffer, or an empty vector while there is no spare, so its size
    // cannot be relied on afterwards.
    frame.rgb.swap(*rgb);
    frame.width = width;
    frame.height = height;
    frame.number = ++added_;
    queue_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

bool FrameRecorder::TakeError(std::string* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failed_ || failureReported_) return false;
    failureReported_ = true;
    *error = failure_;
    return true;
}

int FrameRecorder::Stop() {
    if (!recording_) return 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joining first lets this thread use encoder_ below, which the writer touches without holding
    // the lock.
    writer_.join();
    recording_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.clear();
    if (video_) {
        std::string reason;
        // The earlier failure is left as it is, so TakeError does not report it twice.
        if (failed_) {
            encoder_.Abandon();
            return 0;
        }
        if (!encoder_.IsOpen()) {
            failed_ = true;
            failureReported_ = false;
            failure_ = folder_ + ": no frames to write";
            return 0;
        }
        if (!encoder_.Close(&reason)) {
            failed_ = true;
            failureReported_ = false;
            failure_ = folder_ + ": " + reason;
            return 0;
        }
    }
    return written_;
}

void FrameRecorder::WriteFrames() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Frame frame = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
        // After a failure the writer keeps taking frames without writing them; otherwise a folder
        // recording's queue would stay full and AddFrame would wait for ever.
        const bool skip = failed_;
        // Unlocked while writing, so AddFrame can queue more in the meantime.
        lock.unlock();
        std::string reason;
        const bool ok = skip || WriteFrame(frame, &reason);
        lock.lock();
        if (!skip) {
            if (ok) {
                ++written_;
            } else {
                failed_ = true;
                failure_ = reason;
            }
        }
        spare_.push_back(std::move(frame.rgb));
    }
}

bool FrameRecorder::WriteFrame(const Frame& frame, std::string* reason) {
    if (writeDelaySeconds_ > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(writeDelaySeconds_));
    }
    if (!video_) {
        const std::string path = FramePath(folder_, frame.number);
        if (WritePng(path, frame.width, frame.height, frame.rgb.data(), true, PngCompression::Fast,
                     reason)) {
            return true;
        }
        *reason = path + ": " + *reason;
        return false;
    }
    // Opened with the first frame, since only then is the picture size known.
    if (!encoder_.IsOpen() &&
        !encoder_.Open(folder_, videoFormat_, frame.width, frame.height, framesPerSecond_, reason)) {
        *reason = folder_ + ": " + *reason;
        return false;
    }
    if (encoder_.AddFrame(frame.rgb.data(), frame.width, frame.height, true, reason)) return true;
    *reason = folder_ + ": " + *reason;
    encoder_.Abandon();
    return false;
}
