#pragma once
// A cue/bin disc image written by the test into a fresh temporary folder:
// track 1 and track 2 hold known stereo tones, track 3 is a data track.

#include <cstdint>
#include <string>
#include <vector>

// Samples of a CD audio sector: 588 stereo frames.
constexpr int kSamplesPerSector = 588 * 2;
constexpr int kToneRate = 44100;

// Interleaved 16-bit stereo: sine on the left, cosine on the right, so no
// frame of a tone is all zero (silence is told apart from sound by that).
std::vector<int16_t> Tone(int sectors, double frequency);

class DiscImage {
  public:
    static constexpr int kTrack1Sectors = 150;  // 2 seconds
    static constexpr int kTrack2Sectors = 40;
    static constexpr int kDataSectors = 30;

    // Writes disc.bin and disc.cue into a new temporary folder.
    DiscImage();
    // Removes the folder and everything in it.
    ~DiscImage();

    const std::string& Folder() const { return folder_; }
    std::string CuePath() const { return folder_ + "/disc.cue"; }
    std::string BinPath() const { return folder_ + "/disc.bin"; }
    std::string OutputPath() const { return folder_ + "/out.raw"; }

    std::vector<int16_t> track1;
    std::vector<int16_t> track2;

  private:
    std::string folder_;
};

// The samples of a raw 16-bit stereo file (empty when it cannot be read).
std::vector<int16_t> ReadSamples(const std::string& path);

// The runs of consecutive frames that are not silent (both samples zero).
std::vector<std::vector<int16_t>> SoundRuns(const std::vector<int16_t>& samples);
