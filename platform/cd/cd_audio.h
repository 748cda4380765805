#pragma once
// CDAudio: plays the audio tracks of the disc in the CD device, one track or
// on to the end of the disc, and follows the device's completions and the
// media broadcasts. All of its state lives on the main thread; the device
// underneath reports through queues that Poll drains once per frame.

#include <memory>

#include "platform/cd/cd_device.h"

class CDAudio {
  public:
    // Play states.
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;

    // Uses the platform's CD device (a drive or a disc image, see cd_source.h).
    // Cannot fail; nothing is opened until Init.
    CDAudio();
    // Uses the given device (tests script one).
    explicit CDAudio(std::unique_ptr<CdDevice> device);
    // Runs Shutdown.
    ~CDAudio();

    CDAudio(const CDAudio&) = delete;
    CDAudio& operator=(const CDAudio&) = delete;

    // Opens the device in TMSF format and reads the track count. True when the
    // device is open, with or without a disc; on failure nothing changes.
    // While already open it first stops and closes the earlier instance
    // (keeping playThrough), then opens a new one.
    bool Init();
    // If open: stops, closes the device and zeroes every field.
    void Shutdown();
    // Only while playing: stops, and the state becomes stopped.
    void Stop();
    // Only while playing: pauses, and the state becomes paused.
    void Pause();
    // Stops if playing, opens the door and forgets the track table. Sent even
    // when the device is not open (the device then refuses it).
    void Eject();
    // Closes the door; the media broadcast refreshes the track table later.
    void CloseDoor();
    // Starts the audio track (1..track count) from its start, or resumes from
    // the paused position; plays to the end of that track, or with play-through
    // to the end of the disc. False when not open, no disc, the track is out of
    // range or not audio, or the device refuses; the state is then unchanged.
    bool Play(int track);
    void SetPlayThrough(bool value);
    // Re-reads whether a disc is present and its track count.
    void RefreshTrackInfo();
    // Handles a completion from the device: 0 when handled, 1 when the ID is
    // not ours or the code is unknown.
    int OnNotify(unsigned notifyCode, unsigned deviceId);
    // Handles a media broadcast: a disc inserted into or removed from a CD
    // drive refreshes the track table. header may be null (ignored).
    void OnDeviceChange(unsigned event, const CdDeviceBroadcast* header);
    // Delivers what the device reported since the last call: completions to
    // OnNotify, media changes to OnDeviceChange. Never blocks.
    void Poll();

    bool IsOpen() const { return open_; }
    bool TrackInfoValid() const { return trackInfoValid_; }
    int PlayState() const { return playState_; }
    bool PlayThrough() const { return playThrough_; }
    unsigned DeviceId() const { return deviceId_; }
    int TrackCount() const { return trackCount_; }
    int CurrentTrack() const { return currentTrack_; }

  private:
    void ClearState();

    std::unique_ptr<CdDevice> device_;
    bool open_ = false;
    bool trackInfoValid_ = false;
    int playState_ = kStopped;
    bool playThrough_ = false;
    unsigned deviceId_ = 0;
    int trackCount_ = 0;
    int currentTrack_ = 0;
};

// The one CD audio object; null until the application creates it.
extern CDAudio* cdAudio;
