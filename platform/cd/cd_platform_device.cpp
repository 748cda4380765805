/*
 * Translates CD commands, which give positions as a track and a time, into the sector ranges the
 * player works with. The first successful Open opens the disc and starts the watcher, later ones
 * only hand out another id, and closing the last id shuts both down. Calls that take an id fail
 * when it is not open. The ids share one player, so a Play through one replaces the play started
 * through another. Notifications and media changes are polled without an id.
 */
#include "platform/cd/cd_platform_device.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cd/cd_media_watcher.h"
#include "platform/cd/cd_player.h"
#include "platform/cd/cd_source.h"

namespace {

constexpr int kSecondsPerMinute = 60;

// CdDevice on libcdio and SDL audio. Every instance opened shares one disc
// handle, one player and one media watcher, which exist while at least one
// instance is open.
class PlatformCdDevice : public CdDevice {
  public:
    PlatformCdDevice(bool useSetting, std::string fixedSource)
        : useSetting_(useSetting), fixedSource_(std::move(fixedSource)) {}
    ~PlatformCdDevice() override { Release(); }

    bool Open(unsigned* deviceId) override {
        // A failed open adds no id, so the next call comes through here again and works out the
        // source afresh. The watcher is told what the disc just opened showed, and so reports only
        // a change from that.
        if (instances_.empty()) {
            source_ = useSetting_ ? CdConfiguredSource() : fixedSource_;
            if (!player_.OpenDisc(source_)) return false;
            watcher_.Start(source_, player_.TrackCount() > 0);
        }
        if (nextId_ == 0) ++nextId_;  // 0 is never an instance
        *deviceId = nextId_++;
        instances_.push_back(*deviceId);
        return true;
    }

    bool SetTmsfTimeFormat(unsigned deviceId) override { return IsInstance(deviceId); }

    // A play goes on while another id is still open, even if the closed one started it. Closing
    // the last id ends the play through Release, and then without a notification.
    bool Close(unsigned deviceId) override {
        auto it = std::find(instances_.begin(), instances_.end(), deviceId);
        if (it == instances_.end()) return false;
        instances_.erase(it);
        if (instances_.empty()) Release();
        return true;
    }

    bool QueryMediaPresent(unsigned deviceId, bool* present) override {
        if (!IsInstance(deviceId)) return false;
        *present = player_.RefreshDisc();
        return true;
    }

    bool QueryTrackCount(unsigned deviceId, int* count) override {
        if (!IsInstance(deviceId)) return false;
        *count = player_.TrackCount();
        return true;
    }

    bool QueryTrackIsAudio(unsigned deviceId, int track, bool* audio) override {
        CdTrackInfo info;
        if (!IsInstance(deviceId) || !player_.Track(track, &info)) return false;
        *audio = info.audio;
        return true;
    }

    bool QueryTrackLength(unsigned deviceId, int track, uint32_t* msf) override {
        CdTrackInfo info;
        if (!IsInstance(deviceId) || !player_.Track(track, &info)) return false;
        // At 75 sectors a second, 15037 sectors give 200 seconds with 37 sectors left over, so
        // 3:20:37.
        const int seconds = info.sectorCount / kCdSectorsPerSecond;
        *msf = MakeMsf(seconds / kSecondsPerMinute, seconds % kSecondsPerMinute,
                       info.sectorCount % kCdSectorsPerSecond);
        return true;
    }

    // Both positions are converted before the player's state is changed, so one that does not
    // convert leaves a running play alone. The end is exclusive: a range up to the start of track
    // 3 plays nothing of track 3.
    bool Play(unsigned deviceId, const CdPlayRange& range, bool notify) override {
        if (!IsInstance(deviceId)) return false;
        // A negative start tells the player to go on from where it stopped, including bytes it has
        // read but not yet sent.
        int32_t from = -1;
        if (range.hasFrom && !TmsfToLsn(range.from, &from)) return false;
        int32_t end = 0;
        if (range.hasTo) {
            if (!TmsfToLsn(range.to, &end)) return false;
        } else if (!EndOfAudioRun(from >= 0 ? from : player_.Position(), &end)) {
            // Without a given end, the start position must lie in an audio track. After a play to
            // the very end of the disc it lies in none, so a resume fails here.
            return false;
        }
        return player_.Start(from, end, notify, deviceId);
    }

    bool Pause(unsigned deviceId) override { return IsInstance(deviceId) && player_.Halt(); }
    // Same as Pause: the position is kept, so a Play without a start goes on from there after
    // either call.
    bool Stop(unsigned deviceId) override { return IsInstance(deviceId) && player_.Halt(); }

    bool OpenDoor(unsigned deviceId) override {
        if (!IsInstance(deviceId)) return false;
        // The result is ignored, since having nothing to halt must not keep the door shut.
        player_.Halt();
        return CdDisc::OpenDoor(source_);
    }

    bool CloseDoor(unsigned deviceId) override {
        return IsInstance(deviceId) && CdDisc::CloseDoor(source_);
    }

    bool IsCdRomDrive(const char* rootPath) override {
        // The match is exact: with the letter D only "D:\" passes, not "d:\" or "D:".
        const char ownRoot[] = {kCdDriveLetter, ':', '\\', '\0'};
        return rootPath != nullptr && std::strcmp(rootPath, ownRoot) == 0;
    }

    bool TakeNotification(CdNotification* out) override { return player_.TakeNotification(out); }
    bool TakeMediaChange(CdMediaChange* out) override { return watcher_.TakeChange(out); }

  private:
    bool IsInstance(unsigned deviceId) const {
        return std::find(instances_.begin(), instances_.end(), deviceId) != instances_.end();
    }

    // Runs when the last id closes and again from the destructor, so each step has to stand being
    // repeated.
    void Release() {
        watcher_.Stop();
        player_.Close();
        instances_.clear();
    }

    // A TMSF position to a sector: the track's start plus the time, which may
    // reach the track's length exactly (the end of the track).
    bool TmsfToLsn(uint32_t tmsf, int32_t* lsn) {
        CdTrackInfo info;
        // The lowest byte is the track, followed by minutes, seconds and frames: 0x0A1E0302 is
        // track 2 at 3:30:10, which is (3 * 60 + 30) * 75 + 10 = 15760 sectors into the track.
        if (!player_.Track(static_cast<int>(tmsf & 0xFFu), &info)) return false;
        const int minutes = static_cast<int>((tmsf >> 8) & 0xFFu);
        const int seconds = static_cast<int>((tmsf >> 16) & 0xFFu);
        const int frames = static_cast<int>((tmsf >> 24) & 0xFFu);
        if (seconds >= kSecondsPerMinute || frames >= kCdSectorsPerSecond) return false;
        const int32_t offset =
            (minutes * kSecondsPerMinute + seconds) * kCdSectorsPerSecond + frames;
        if (offset > info.sectorCount) return false;
        *lsn = info.startLsn + offset;
        return true;
    }

    // Playing on to the end of the disc ends with the last audio track of the
    // run that holds lsn: sectors of a data track are not sound.
    bool EndOfAudioRun(int32_t lsn, int32_t* end) {
        const int count = player_.TrackCount();
        CdTrackInfo info;
        int track = 1;
        // A track's end is exclusive, so a position on the boundary of two adjoining tracks
        // belongs to the later one.
        for (; track <= count; ++track) {
            if (!player_.Track(track, &info)) return false;
            if (lsn >= info.startLsn && lsn < info.startLsn + info.sectorCount) break;
        }
        if (track > count || !info.audio) return false;
        *end = info.startLsn + info.sectorCount;
        // With tracks 1 to 3 audio and track 4 data, a start in track 1 plays to the end of track
        // 3. A track whose entry cannot be had ends the run as a data track does, keeping the end
        // found so far.
        for (++track; track <= count; ++track) {
            if (!player_.Track(track, &info) || !info.audio) break;
            *end = info.startLsn + info.sectorCount;
        }
        return true;
    }

    const bool useSetting_;
    const std::string fixedSource_;
    std::string source_;
    std::vector<unsigned> instances_;
    // Not reset by Release, so an id from before a full close matches no new instance until the
    // counter wraps round.
    unsigned nextId_ = 1;
    CdPlayer player_;
    CdMediaWatcher watcher_;
};

}  // namespace

std::unique_ptr<CdDevice> CreatePlatformCdDevice() {
    RegisterCdSourceCommand();
    return std::make_unique<PlatformCdDevice>(true, std::string());
}

std::unique_ptr<CdDevice> CreatePlatformCdDevice(const std::string& source) {
    return std::make_unique<PlatformCdDevice>(false, source);
}
