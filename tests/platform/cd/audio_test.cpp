// Wave-file sound through SDL's file-writing audio driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cd/audio.h"
#include "tests/harness/small_filesystem.h"
#include "tests/platform/cd/disc_image.h"

namespace {

// The header states this rate and the sounds are sized by it: kWaveRate / 4 is 5512 samples, about
// a quarter of a second.
constexpr int kWaveRate = 22050;
constexpr auto kWaitLimit = std::chrono::seconds(10);

// Lowest byte first whatever the host's own order: 22050 is 0x5622, so four bytes of it go out as
// 22 56 00 00.
void PutLittleEndian(std::string* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit mono PCM wave file holding the samples.
void WriteWave(const std::string& path, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // samples.
    PutLittleEndian(&w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    PutLittleEndian(&w, 16, 4);
    PutLittleEndian(&w, 1, 2);  // PCM
    PutLittleEndian(&w, 1, 2);  // mono
    PutLittleEndian(&w, kWaveRate, 4);
    // Bytes per second, then bytes per frame: one channel of two bytes each.
    PutLittleEndian(&w, kWaveRate * 2, 4);
    PutLittleEndian(&w, 2, 2);
    PutLittleEndian(&w, 16, 2);
    w += "data";
    PutLittleEndian(&w, dataBytes, 4);
    for (int16_t s : samples) PutLittleEndian(&w, static_cast<uint16_t>(s), 2);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // test plays it.
    std::ofstream(path, std::ios::binary) << w;
}

// Never zero, so the sound is told apart from the silence around it.
std::vector<int16_t> Chirp(int count) {
    std::vector<int16_t> samples;
    // The values stay within 1000 to 17000, clear of zero and inside the 16-bit range.
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<int16_t>(9000 + std::lround(8000 * std::sin(i * 0.05))));
    return samples;
}

// Strips the silence written before and after a sound. This loses nothing of a Chirp, which has no
// zero sample, but a silent gap inside the sound would go unnoticed too.
std::vector<int16_t> NonZero(const std::vector<int16_t>& samples) {
    std::vector<int16_t> kept;
    for (int16_t s : samples)
        if (s != 0) kept.push_back(s);
    return kept;
}

// Gives up with false after kWaitLimit, so a sound that never ends fails the test instead of
// hanging it.
bool WaitUntilQuiet(const Audio& sound) {
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    while (sound.IsPlaying()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(image.Folder().empty());
        // Both variables must be set before a test opens the audio, as SDL reads them then.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", image.OutputPath().c_str(), 1);
    }
    std::string InFolder(const char* name) const { return image.Folder() + "/" + name; }

    DiscImage image;  // used for its temporary folder
};

TEST_F(AudioTest, PlaysAWaveFileInTheBackgroundWithoutInterruptingIt) {
    const std::vector<int16_t> first = Chirp(kWaveRate / 4);
    WriteWave(InFolder("first.wav"), first);
    WriteWave(InFolder("second.wav"), Chirp(kWaveRate / 8));
    {
        // The inner scope destroys the sound before the output file is read below.
        Audio sound;
        ASSERT_TRUE(sound.Init());
        ASSERT_TRUE(sound.PlaySoundFile(InFolder("first.wav").c_str()));
        EXPECT_TRUE(sound.IsPlaying()) << "returns before the sound is over";
        // Refused while the first still plays. Had it replaced the first or been mixed in, the
        // samples compared at the end would differ.
        EXPECT_FALSE(sound.PlaySoundFile(InFolder("second.wav").c_str()));
        ASSERT_TRUE(WaitUntilQuiet(sound));
    }
    EXPECT_TRUE(NonZero(ReadSamples(image.OutputPath())) == first);
}

TEST_F(AudioTest, MissingOrBrokenFilesPlayNothing) {
    std::ofstream(InFolder("not-a-wave.wav")) << "plain text";
    Audio sound;
    EXPECT_FALSE(sound.PlaySoundFile(InFolder("missing.wav").c_str()));
    EXPECT_FALSE(sound.PlaySoundFile(InFolder("not-a-wave.wav").c_str()));
    EXPECT_FALSE(sound.PlaySoundFile(nullptr));
    for (const OddFileCase& odd : OddFiles()) {
        const std::string path = InFolder("odd.wav");
        ASSERT_TRUE(PutOddFile(odd.kind, path)) << odd.name;
        // Starts true, so only a call that really returned false passes the check below.
        bool played = true;
        EXPECT_TRUE(FinishesWithoutWaiting([&] { played = sound.PlaySoundFile(path.c_str()); },
                                           path))
            << odd.name;
        EXPECT_FALSE(played) << odd.name;
    }
    EXPECT_FALSE(sound.IsPlaying());
}

}  // namespace
