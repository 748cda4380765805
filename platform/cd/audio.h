#pragma once
// Audio: plays a wave file in the background through SDL's audio output.

#include <cstdint>

class Audio {
  public:
    Audio();
    // Stops any sound and closes the output.
    ~Audio();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Always true; the sound output is opened on the first PlaySoundFile.
    bool Init();
    // Starts playing the wave file and returns at once. False (and nothing is
    // heard: there is no default sound) when the file is missing, not a
    // regular file (never waited on) or not a wave file, when a sound is still playing (it is not interrupted, and
    // the call does not wait for it) or when no sound output can be opened.
    bool PlaySoundFile(const char* fileName);
    // True while the last sound started still has samples to play.
    bool IsPlaying() const;

  private:
    void CloseOutput();

    uint32_t output_ = 0;  // SDL audio device, 0 while none is open
    int outputFrequency_ = 0;
    uint16_t outputFormat_ = 0;
    uint8_t outputChannels_ = 0;
    bool audioSubsystem_ = false;
};

// The one audio object; null until the application creates it.
extern Audio* audio;
