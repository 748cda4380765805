#pragma once
// The CD-audio device underneath CDAudio: a small command interface in the
// shape of a CD player (open, status questions, play a range, pause, stop,
// door), plus two non-blocking queues through which the device reports what
// happened on its own (a play finished or failed; a disc came or went).
// CDAudio keeps all of its state on the main thread and talks only to this
// interface, so its logic can be driven by a scripted device in tests.

#include <cstdint>

// Positions are "TMSF": track number in bits 0-7, then minutes (8-15),
// seconds (16-23) and frames (24-31); 75 frames make a second.
// Lengths are "MSF": minutes in bits 0-7, seconds 8-15, frames 16-23.
uint32_t MakeTmsf(int track, int minutes, int seconds, int frames);
uint32_t MakeMsf(int minutes, int seconds, int frames);

// Completion codes a device reports for a play started with notification.
constexpr unsigned kCdNotifySuccessful = 1;  // the range was played to its end
constexpr unsigned kCdNotifySuperseded = 2;  // a newer play replaced it
constexpr unsigned kCdNotifyAborted = 4;     // stopped or paused before its end
constexpr unsigned kCdNotifyFailure = 8;     // reading the disc failed

// Media broadcast events and the record that comes with them.
constexpr unsigned kCdDeviceArrival = 0x8000;         // media or device arrived
constexpr unsigned kCdDeviceRemoveComplete = 0x8004;  // media or device gone
constexpr unsigned kCdBroadcastVolume = 2;            // deviceType of a volume
constexpr uint16_t kCdVolumeFlagMedia = 1;            // a disc changed, not a drive
constexpr uint16_t kCdVolumeFlagNet = 2;              // a network volume

// What a media broadcast says. unitMask has bit n set for drive letter
// 'A' + n; unitMask and flags mean something only for kCdBroadcastVolume.
struct CdDeviceBroadcast {
    unsigned deviceType = 0;
    uint32_t unitMask = 0;
    uint16_t flags = 0;
};

struct CdNotification {
    unsigned code = 0;      // one of kCdNotify*
    unsigned deviceId = 0;  // the device instance whose play it concerns
};

struct CdMediaChange {
    unsigned event = 0;  // kCdDeviceArrival or kCdDeviceRemoveComplete
    CdDeviceBroadcast broadcast;
};

// One play request. Without a start the play resumes where the device was
// paused; without an end it runs to the end of the disc.
struct CdPlayRange {
    bool hasFrom = false;
    uint32_t from = 0;  // TMSF
    bool hasTo = false;
    uint32_t to = 0;  // TMSF
};

// Every command returns true when the device accepted it. Device IDs are
// non-zero; a command for an ID the device did not hand out is refused.
class CdDevice {
  public:
    virtual ~CdDevice() = default;

    // Opens a shareable instance of the default CD-audio device; *deviceId
    // receives its non-zero ID. Succeeds with or without a disc in the drive.
    virtual bool Open(unsigned* deviceId) = 0;
    // Selects TMSF positions and MSF lengths for this instance.
    virtual bool SetTmsfTimeFormat(unsigned deviceId) = 0;
    // Closes the instance, stopping whatever it plays, waiting until it is shut.
    virtual bool Close(unsigned deviceId) = 0;

    // Status questions; the answer is written only on success.
    virtual bool QueryMediaPresent(unsigned deviceId, bool* present) = 0;
    virtual bool QueryTrackCount(unsigned deviceId, int* count) = 0;
    virtual bool QueryTrackIsAudio(unsigned deviceId, int track, bool* audio) = 0;
    virtual bool QueryTrackLength(unsigned deviceId, int track, uint32_t* msf) = 0;

    // Starts playing the range; with notify, its end (or failure) is reported
    // through TakeNotification.
    virtual bool Play(unsigned deviceId, const CdPlayRange& range, bool notify) = 0;
    virtual bool Pause(unsigned deviceId) = 0;
    virtual bool Stop(unsigned deviceId) = 0;
    virtual bool OpenDoor(unsigned deviceId) = 0;
    virtual bool CloseDoor(unsigned deviceId) = 0;

    // True when the drive named by a root path such as "D:\\" is a CD drive.
    virtual bool IsCdRomDrive(const char* rootPath) = 0;

    // Main-thread polling; neither call ever blocks. Each returns true and
    // fills *out while it has something to report, oldest first.
    virtual bool TakeNotification(CdNotification* out) = 0;
    virtual bool TakeMediaChange(CdMediaChange* out) = 0;
};
