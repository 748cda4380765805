/*
 * Runs a CD player as a small state machine of stopped, playing and paused, sending commands to
 * the device it owns. Init opens the device and reads the track count, which Play checks before it
 * builds a range of positions. What the device reports by itself comes in through Poll, which
 * feeds completions to OnNotify and then media changes to OnDeviceChange. Poll has to run
 * regularly, or a track that has ended still counts as playing.
 */
#include "platform/cd/cd_audio.h"

#include <cstdio>
#include <utility>

#include "platform/cd/cd_platform_device.h"

CDAudio* cdAudio = nullptr;

namespace {

// Most reports Poll hands on in one call; the rest wait for the next frame,
// so a device that reports without end cannot hold up a frame.
constexpr int kMaxReportsPerPoll = 16;

// Size of a root path such as "D:\\" with its terminating NUL.
constexpr int kRootPathSize = 4;

}  // namespace

// Each value is cut to eight bits so that it cannot spill into its neighbour. Track 3 at 2:05,
// frame 10, packs to 0x0A050203.
uint32_t MakeTmsf(int track, int minutes, int seconds, int frames) {
    return (static_cast<uint32_t>(track) & 0xFFu) |
           ((static_cast<uint32_t>(minutes) & 0xFFu) << 8) |
           ((static_cast<uint32_t>(seconds) & 0xFFu) << 16) |
           ((static_cast<uint32_t>(frames) & 0xFFu) << 24);
}

uint32_t MakeMsf(int minutes, int seconds, int frames) {
    return (static_cast<uint32_t>(minutes) & 0xFFu) |
           ((static_cast<uint32_t>(seconds) & 0xFFu) << 8) |
           ((static_cast<uint32_t>(frames) & 0xFFu) << 16);
}

CDAudio::CDAudio() : device_(CreatePlatformCdDevice()) {}

CDAudio::CDAudio(std::unique_ptr<CdDevice> device) : device_(std::move(device)) {}

CDAudio::~CDAudio() {
    Shutdown();
}

void CDAudio::ClearState() {
    open_ = false;
    trackInfoValid_ = false;
    playState_ = kStopped;
    playThrough_ = false;
    deviceId_ = 0;
    trackCount_ = 0;
    currentTrack_ = 0;
}

bool CDAudio::Init() {
    // A second Init starts afresh: the earlier instance is stopped and closed
    // rather than left open without an owner. playThrough is the user's
    // choice and stays.
    if (open_) {
        // Shutdown ends in ClearState, which resets this flag to false, so a local carries it
        // across.
        const bool keepPlayThrough = playThrough_;
        Shutdown();
        playThrough_ = keepPlayThrough;
    }
    unsigned id = 0;
    if (!device_->Open(&id)) return false;
    if (!device_->SetTmsfTimeFormat(id)) {
        // The ID is not stored yet, so Shutdown could not close this instance later.
        device_->Close(id);
        return false;
    }
    deviceId_ = id;
    open_ = true;
    RefreshTrackInfo();
    return true;
}

void CDAudio::Shutdown() {
    if (!open_) return;
    // Stop and Close both need deviceId_, so ClearState comes last.
    Stop();
    device_->Close(deviceId_);
    ClearState();
}

void CDAudio::RefreshTrackInfo() {
    // Cleared first so that each early return leaves the table invalid. trackCount_ then keeps its
    // old number and counts only while trackInfoValid_ is true.
    trackInfoValid_ = false;
    bool present = false;
    if (!device_->QueryMediaPresent(deviceId_, &present) || !present) return;
    int count = 0;
    if (!device_->QueryTrackCount(deviceId_, &count) || count < 1) return;
    trackCount_ = count;
    trackInfoValid_ = true;
}

bool CDAudio::Play(int track) {
    if (!open_) return false;
    if (!trackInfoValid_) {
        RefreshTrackInfo();
        if (!trackInfoValid_) return false;
    }
    if (track < 1 || track > trackCount_) return false;
    bool audioTrack = false;
    if (!device_->QueryTrackIsAudio(deviceId_, track, &audioTrack)) return false;
    if (!audioTrack) return false;

    CdPlayRange range;
    // Stop turns the state to stopped, so the next test gives the range a start. Only a paused
    // disc gets none.
    if (playState_ == kPlaying) Stop();
    if (playState_ == kStopped) {
        range.hasFrom = true;
        range.from = MakeTmsf(track, 0, 0, 0);
    }
    // Paused: no start, so the device resumes where it was paused.
    if (!playThrough_) {
        uint32_t length = 0;
        if (!device_->QueryTrackLength(deviceId_, track, &length)) return false;
        range.hasTo = true;
        // The end is the track's length written as a position inside that track: the MSF fields
        // move up one byte to make room for the number. Track 3 lasting 4:30, frame 10, has length
        // 0x0A1E04 and gives 0x0A1E0403.
        range.to = ((length & 0xFFFFFFu) << 8) | (static_cast<uint32_t>(track) & 0xFFu);
    }
    if (!device_->Play(deviceId_, range, true)) return false;
    currentTrack_ = track;
    playState_ = kPlaying;
    return true;
}

void CDAudio::Pause() {
    if (!open_ || playState_ != kPlaying) return;
    device_->Pause(deviceId_);
    playState_ = kPaused;
}

void CDAudio::Stop() {
    if (!open_ || playState_ != kPlaying) return;
    device_->Stop(deviceId_);
    playState_ = kStopped;
}

void CDAudio::Eject() {
    if (playState_ == kPlaying) Stop();
    device_->OpenDoor(deviceId_);
    trackInfoValid_ = false;
}

void CDAudio::CloseDoor() {
    device_->CloseDoor(deviceId_);
}

void CDAudio::SetPlayThrough(bool value) {
    playThrough_ = value;
}

int CDAudio::OnNotify(unsigned notifyCode, unsigned deviceId) {
    // IDs are non-zero and Shutdown sets deviceId_ to 0, so a late report from a closed instance
    // is turned away here.
    if (deviceId != deviceId_) return 1;
    switch (notifyCode) {
        case kCdNotifySuccessful:
            if (playState_ == kPlaying) playState_ = kStopped;
            return 0;
        // Play, Pause and Stop have already set the state themselves; taking these codes as an end
        // would mark a restarted or paused track as stopped.
        case kCdNotifySuperseded:
        case kCdNotifyAborted:
            return 0;
        case kCdNotifyFailure:
            Stop();
            // Makes the next Play read the table again before it trusts a track number.
            trackInfoValid_ = false;
            return 0;
        default:
            return 1;
    }
}

void CDAudio::OnDeviceChange(unsigned event, const CdDeviceBroadcast* header) {
    if (event != kCdDeviceArrival && event != kCdDeviceRemoveComplete) return;
    if (header == nullptr || header->deviceType != kCdBroadcastVolume) return;
    if (header->flags != kCdVolumeFlagMedia) return;
    if (header->unitMask == 0) return;
    // Only the lowest drive in the mask is looked at: 0x18 has bits 3 and 4 set, so unit is 3 and
    // the drive is D. The zero check above guarantees that the loop ends.
    int unit = 0;
    while ((header->unitMask & (1u << unit)) == 0) ++unit;
    char rootPath[kRootPathSize];
    std::snprintf(rootPath, sizeof rootPath, "%c:\\", 'A' + unit);
    if (device_->IsCdRomDrive(rootPath)) RefreshTrackInfo();
}

void CDAudio::Poll() {
    for (int i = 0; i < kMaxReportsPerPoll; ++i) {
        CdNotification notification;
        if (!device_->TakeNotification(&notification)) break;
        OnNotify(notification.code, notification.deviceId);
    }
    // Media changes have their own limit, so a flood of completions cannot hold them back.
    for (int i = 0; i < kMaxReportsPerPoll; ++i) {
        CdMediaChange change;
        if (!device_->TakeMediaChange(&change)) break;
        OnDeviceChange(change.event, &change.broadcast);
    }
}
