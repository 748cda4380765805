#pragma once
// CdPlayer: plays a range of audio sectors of a CdDisc through SDL's audio
// output (44.1 kHz, stereo, 16-bit). The sectors are read on SDL's audio
// thread inside its callback; the main thread starts, pauses and stops the
// play and reads the track table. The end of the range or a read failure is
// queued as a completion that the main thread takes with TakeNotification.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "platform/cd/cd_device.h"
#include "platform/cd/cd_disc.h"

class CdPlayer {
  public:
    // Sectors read from the disc in one go by the audio callback.
    static constexpr int kSectorsPerRead = 8;
    // Completions kept until taken; when full, the oldest is dropped.
    static constexpr size_t kMaxQueuedNotifications = 32;
    // Stereo frames per SDL audio buffer (about 93 ms at 44.1 kHz).
    static constexpr int kOutputFrames = 4096;

    CdPlayer() = default;
    ~CdPlayer();
    CdPlayer(const CdPlayer&) = delete;
    CdPlayer& operator=(const CdPlayer&) = delete;

    // Opens the disc source (see CdDisc::Open) and remembers it for
    // RefreshDisc. Closes any earlier one first.
    bool OpenDisc(const std::string& source);
    // Stops, closes the sound output and the disc.
    void Close();

    // Reopens the source to see the disc now in it, unless a play is running
    // (the disc in use is then evidently there). Returns whether a disc with
    // tracks is present. The play position is kept.
    bool RefreshDisc();
    // Copies of the track table; false when there is no such track.
    int TrackCount();
    bool Track(int track, CdTrackInfo* out);

    // Plays sectors [fromLsn, endLsn). fromLsn < 0 continues at the position
    // where the last play stopped or was paused. A notifying play queues
    // kCdNotifySuccessful at its end and kCdNotifyFailure when a read fails,
    // tagged with deviceId; a notifying play still running when it is
    // replaced queues kCdNotifySuperseded. False when the range is empty or
    // outside the disc, or the sound output cannot be opened.
    bool Start(int32_t fromLsn, int32_t endLsn, bool notify, unsigned deviceId);
    // Halts the play, keeping its position; a notifying play still running
    // queues kCdNotifyAborted. False when nothing was playing.
    bool Halt();
    // The first sector not yet wholly handed to the output: where a play
    // without a start continues.
    int32_t Position();

    bool TakeNotification(CdNotification* out);

  private:
    static void SDLCALL AudioCallback(void* self, Uint8* stream, int length);
    void Fill(uint8_t* out, int length);
    bool EnsureOutput();
    void CloseOutput();
    void EndPlayLocked(unsigned code);
    void Queue(unsigned code, unsigned deviceId);

    std::mutex discMutex_;  // guards everything below down to chunkLength_
    std::string source_;
    CdDisc disc_;
    bool playing_ = false;
    bool notify_ = false;
    unsigned playDeviceId_ = 0;
    int32_t nextLsn_ = 0;  // next sector to read into chunk_
    int32_t endLsn_ = 0;
    uint8_t chunk_[kSectorsPerRead * kCdSectorBytes] = {};
    int chunkPos_ = 0;  // bytes of chunk_ already sent to the output
    int chunkLength_ = 0;

    SDL_AudioDeviceID output_ = 0;  // touched on the main thread only
    bool audioSubsystem_ = false;

    std::mutex queueMutex_;
    std::deque<CdNotification> queue_;
};
