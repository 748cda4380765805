/*
 * Moves frames from the calling thread to a writer thread through a bounded queue, with changed_
 * waking either side. Pixel buffers circulate: AddFrame swaps the caller's picture for a spare
 * one, and WriteFrames returns each buffer to spare_ after use. folder_ is set before the thread
 * starts and stays fixed while it runs, so the writer reads it without the lock.
 */
#include "app/frame_recorder.h"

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
    folder_ = folder;
    added_ = 0;
    {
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
    return true;
}

bool FrameRecorder::AddFrame(std::vector<unsigned char>* rgb, int width, int height) {
    if (!recording_ || added_ >= kMaxFrames) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return static_cast<int>(queue_.size()) < kQueuedFrames; });
    Frame frame;
    if (!spare_.empty()) {
        frame.rgb = std::move(spare_.back());
        spare_.pop_back();
    }
    // While no spare exists, as for the first frame, the caller gets an empty vector back.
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
    // Joined without holding mutex_, which the writer needs to finish the queue; only after this
    // is written_ final.
    writer_.join();
    recording_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.clear();
    return written_;
}

void FrameRecorder::WriteFrames() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // stopping_ alone does not end the loop, so frames still queued at Stop are handled first.
        if (queue_.empty()) return;  // stopping, and everything is written
        Frame frame = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
        // After a failure frames are still taken off the queue, unwritten and uncounted; otherwise
        // AddFrame would wait forever on a full queue.
        const bool skip = failed_;
        // The slow PNG write runs unlocked, so that AddFrame can queue frames meanwhile.
        lock.unlock();
        const std::string path = FramePath(folder_, frame.number);
        std::string reason;
        const bool ok = skip || WritePng(path, frame.width, frame.height, frame.rgb.data(), true,
                                         PngCompression::Fast, &reason);
        lock.lock();
        if (!skip) {
            if (ok) {
                ++written_;
            } else {
                failed_ = true;
                failure_ = path + ": " + reason;
            }
        }
        spare_.push_back(std::move(frame.rgb));
    }
}
