#pragma once
// Audio: plays a wave file in the background.

class Audio {
 public:
  Audio();
  ~Audio();

  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Always true; the sound output is opened on the first PlaySoundFile.
  bool Init();
  // Starts playing the wave file and returns at once. False (and nothing is
  // heard) when the file is missing or unreadable, when a sound is still
  // playing (it is not interrupted) or when no sound output can be opened.
  bool PlaySoundFile(const char* fileName);
};

// The one audio object; null until the application creates it.
extern Audio* audio;
