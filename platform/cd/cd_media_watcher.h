#pragma once
// CdMediaWatcher: looks once a second, on a thread of its own, whether a
// disc is in the source (a drive, or a disc image file that may come and
// go), and queues a media broadcast each time that changes. Opening a drive
// can take seconds while a disc spins up, which is why this is not done in
// the frame. The broadcasts name the source by kCdDriveLetter.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/cd/cd_device.h"

// The drive letter the one CD source answers to in media broadcasts.
constexpr char kCdDriveLetter = 'D';

class CdMediaWatcher {
  public:
    // Time between two looks at the source.
    static constexpr int kPollIntervalMs = 1000;
    // Broadcasts kept until taken; when full, the oldest is dropped.
    static constexpr size_t kMaxQueuedChanges = 8;

    CdMediaWatcher() = default;
    ~CdMediaWatcher();
    CdMediaWatcher(const CdMediaWatcher&) = delete;
    CdMediaWatcher& operator=(const CdMediaWatcher&) = delete;

    // Starts watching source; discPresent is what the caller saw last, so only
    // later changes are reported. Restarts when already running.
    void Start(const std::string& source, bool discPresent);
    // Stops the thread; returns after at most one look at the source.
    void Stop();

    bool TakeChange(CdMediaChange* out);

  private:
    void Run(std::string source, bool present);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<CdMediaChange> queue_;
    std::thread thread_;
};
