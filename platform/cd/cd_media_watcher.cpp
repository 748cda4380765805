/*
 * Notices discs coming and going by probing the source at a fixed interval on a worker thread. Run
 * queues a change when a probe differs from the last known presence, and TakeChange hands changes
 * out without waiting for a probe. mutex_ guards the queue and stopping_.
 */
#include "platform/cd/cd_media_watcher.h"

#include <chrono>
#include <utility>

#include "platform/cd/cd_disc.h"

CdMediaWatcher::~CdMediaWatcher() {
    Stop();
}

void CdMediaWatcher::Start(const std::string& source, bool discPresent) {
    Stop();
    CdDisc::PrepareLibrary();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread(&CdMediaWatcher::Run, this, source, discPresent);
}

void CdMediaWatcher::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A probe already running is finished first, so this can block for that long.
    thread_.join();
}

bool CdMediaWatcher::TakeChange(CdMediaChange* out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return false;
    *out = queue_.front();
    queue_.pop_front();
    return true;
}

void CdMediaWatcher::Run(std::string source, bool present) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(kPollIntervalMs),
                       [this] { return stopping_; });
        if (stopping_) break;
        // Probing opens the source and can be slow, so the lock is released meanwhile for
        // TakeChange and Stop.
        lock.unlock();
        const bool now = CdDisc::ProbeDisc(source);
        lock.lock();
        if (now == present) continue;
        present = now;
        CdMediaChange change;
        change.event = present ? kCdDeviceArrival : kCdDeviceRemoveComplete;
        change.broadcast.deviceType = kCdBroadcastVolume;
        change.broadcast.unitMask = 1u << (kCdDriveLetter - 'A');
        change.broadcast.flags = kCdVolumeFlagMedia;
        // When full, the oldest change is dropped so that the newest state still gets through.
        if (queue_.size() >= kMaxQueuedChanges) queue_.pop_front();
        queue_.push_back(change);
    }
}
