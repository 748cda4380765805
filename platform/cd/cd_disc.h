#pragma once
// CdDisc: one libcdio handle on a CD drive or a cue/bin disc image, with a
// copy of the disc's track table taken when it is opened. Not thread-safe:
// its owner serialises every call.

#include <cstdint>
#include <string>

// Bytes of one raw audio sector: 588 stereo frames of 16-bit samples.
constexpr int kCdSectorBytes = 2352;
// Sectors (frames) per second of CD audio.
constexpr int kCdSectorsPerSecond = 75;

struct CdTrackInfo {
    int32_t startLsn = 0;     // first sector of the track
    int32_t sectorCount = 0;  // sectors up to the next track (or the lead-out)
    bool audio = false;       // false for data tracks
};

class CdDisc {
  public:
    // A disc has at most this many tracks; a table claiming more is refused.
    static constexpr int kMaxTracks = 99;

    CdDisc() = default;
    ~CdDisc();
    CdDisc(const CdDisc&) = delete;
    CdDisc& operator=(const CdDisc&) = delete;

    // Opens the source: an empty name is the system's default CD drive, a name
    // ending in ".cue" a disc image, anything else a drive's device path,
    // which must name a block device the CD driver takes for a drive (not
    // /dev/zero, not a plain file). True when the drive or image could be
    // opened, disc or no disc; the track
    // table is read at the same time (HasDisc says whether that worked).
    // An image whose cue sheet or data file is there but is not a regular
    // file (a FIFO, a device, a folder) is not opened, and *refusal (when
    // not null) names it and says why.
    bool Open(const std::string& source, std::string* refusal = nullptr);
    void Close();

    // True when the track table was read: a disc with at least one track.
    bool HasDisc() const { return trackCount_ > 0; }
    int TrackCount() const { return trackCount_; }
    // Track 1..TrackCount, counted from the disc's first track; null outside.
    const CdTrackInfo* Track(int track) const;

    // Reads count raw audio sectors from lsn into out (count * kCdSectorBytes
    // bytes). False on any read error.
    bool ReadAudio(int32_t lsn, int count, uint8_t* out);

    // Door of the drive named by source (empty: the default drive). Images
    // have no door: false.
    static bool OpenDoor(const std::string& source);
    static bool CloseDoor(const std::string& source);

    // Opens the source afresh and tells whether a disc with tracks is there.
    // Used by the media watcher on its own thread with its own handle.
    static bool ProbeDisc(const std::string& source);

    // Routes libcdio's log away from stderr and from its default handler,
    // which ends the process on errors. Idempotent; call on the main thread
    // before any other thread uses libcdio.
    static void PrepareLibrary();

  private:
    bool ReadTrackTable();

    void* handle_ = nullptr;  // CdIo_t*, kept opaque so users need no libcdio
    int trackCount_ = 0;
    CdTrackInfo tracks_[kMaxTracks];
};
