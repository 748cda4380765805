// The whole CD path on a disc image: libcdio reads the cue/bin image made
// here, the sectors go out through SDL's file-writing audio driver, and the
// completions and media changes come back through Poll.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/cd/cd_audio.h"
#include "platform/cd/cd_platform_device.h"
#include "platform/cd/cd_source.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/small_filesystem.h"
#include "tests/platform/cd/disc_image.h"

namespace {

// Longest wait for anything the audio thread or the media watcher does.
constexpr auto kWaitLimit = std::chrono::seconds(15);
// Completions and media changes arrive only through Poll, so both waiting helpers call it at this
// pace.
constexpr auto kPollStep = std::chrono::milliseconds(10);

// Each test gets its own image and a CDAudio on it that is not yet initialised; the tests call
// Init themselves, some after changing the files.
class CdRealPath : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(image.Folder().empty());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", image.OutputPath().c_str(), 1);
        // The cue path is given outright, so these tests do not depend on the configured source.
        cd = std::make_unique<CDAudio>(CreatePlatformCdDevice(image.CuePath()));
    }

    // Polls once per step until done() holds; false after kWaitLimit.
    bool PollUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        // The condition is tested before the time limit, so one that already holds succeeds
        // without a single Poll.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(kPollStep);
            cd->Poll();
        }
        return true;
    }
    // Lets a fixed time pass while still polling, for tests that must act in the middle of a track
    // or leave a measurable silence.
    void PollFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(kPollStep);
            cd->Poll();
        }
    }
    // True after a failure as well as after a normal end; TrackInfoValid tells the two apart.
    bool Stopped() { return cd->PlayState() == CDAudio::kStopped; }

    // The sound written, once the output has been closed by Shutdown.
    std::vector<std::vector<int16_t>> Written() {
        cd->Shutdown();
        // Silence only separates the runs, so what the driver writes before and after a track does
        // not enter the comparisons.
        return SoundRuns(ReadSamples(image.OutputPath()));
    }

    // Declared before cd and so destroyed after it: the files outlive the player that reads them.
    DiscImage image;
    std::unique_ptr<CDAudio> cd;
};

std::vector<int16_t> Joined(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    std::vector<int16_t> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

TEST_F(CdRealPath, OpensTheImageAndReadsItsTracks) {
    ASSERT_TRUE(cd->Init());
    EXPECT_TRUE(cd->TrackInfoValid());
    EXPECT_EQ(cd->TrackCount(), 3);
    EXPECT_FALSE(cd->Play(3)) << "a data track is refused";
    // One past the last of the three tracks.
    EXPECT_FALSE(cd->Play(4));
    EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
}

TEST_F(CdRealPath, PlaysATrackToItsEndAndReportsSuccess) {
    ASSERT_TRUE(cd->Init());
    ASSERT_TRUE(cd->Play(1));
    ASSERT_TRUE(PollUntil([this] { return Stopped(); }));
    EXPECT_TRUE(cd->TrackInfoValid()) << "stopped by a failure, not by the end";
    const auto runs = Written();
    // A single run also shows that no silent frame slipped in between sectors. Track 1 is 150
    // sectors of 1176 samples, 176400 in all.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0] == image.track1) << "written " << runs[0].size() << " samples";
}

TEST_F(CdRealPath, PlayThroughRunsOnToTheLastAudioTrack) {
    ASSERT_TRUE(cd->Init());
    cd->SetPlayThrough(true);
    ASSERT_TRUE(cd->Play(1));
    ASSERT_TRUE(PollUntil([this] { return Stopped(); }));
    const auto runs = Written();
    // One run means no silence between the tracks: 150 + 40 sectors, 223440 samples. Track 3 holds
    // data, so the sound must end after track 2.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0] == Joined(image.track1, image.track2));
}

TEST_F(CdRealPath, ResumeContinuesFromThePausedPosition) {
    ASSERT_TRUE(cd->Init());
    ASSERT_TRUE(cd->Play(1));
    // Track 1 lasts two seconds, so the pause falls well inside it.
    PollFor(std::chrono::milliseconds(500));
    ASSERT_EQ(cd->PlayState(), CDAudio::kPlaying);
    cd->Pause();
    // The output goes on during the pause, and the silence written here is what splits the sound
    // into two runs.
    PollFor(std::chrono::milliseconds(300));
    EXPECT_EQ(cd->PlayState(), CDAudio::kPaused);
    // Play on the paused track resumes it rather than starting it again.
    ASSERT_TRUE(cd->Play(1));
    ASSERT_TRUE(PollUntil([this] { return Stopped(); }));
    const auto runs = Written();
    ASSERT_EQ(runs.size(), 2u) << "sound, the silence of the pause, sound";
    // Equal only if the pause neither dropped nor repeated a sample.
    EXPECT_TRUE(Joined(runs[0], runs[1]) == image.track1);
}

TEST_F(CdRealPath, StopThenPlayStartsTheTrackAgain) {
    ASSERT_TRUE(cd->Init());
    ASSERT_TRUE(cd->Play(2));
    // Track 2 is 40 sectors at 75 a second, about 533 ms, so the stop comes before its end.
    PollFor(std::chrono::milliseconds(100));
    cd->Stop();
    PollFor(std::chrono::milliseconds(300));  // a silence between the two
    ASSERT_TRUE(cd->Play(2));
    ASSERT_TRUE(PollUntil([this] { return Stopped(); }));
    const auto runs = Written();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LT(runs[0].size(), image.track2.size());
    // The whole track again from its first sample, unlike the resume after Pause.
    EXPECT_TRUE(runs[1] == image.track2);
}

TEST_F(CdRealPath, AReadFailureStopsAndForgetsTheTracks) {
    ASSERT_TRUE(cd->Init());
    // Cut only after Init, so the track list comes from the full image. Ten sectors of 2352 bytes
    // remain of track 1's 150, and reading fails partway through it.
    ASSERT_EQ(truncate(image.BinPath().c_str(), 10 * 2352), 0);
    ASSERT_TRUE(cd->Play(1));
    ASSERT_TRUE(PollUntil([this] { return Stopped(); }));
    EXPECT_FALSE(cd->TrackInfoValid());
}

TEST_F(CdRealPath, DiscGoingAndComingReachesOnDeviceChange) {
    ASSERT_TRUE(cd->Init());
    const std::string away = image.Folder() + "/away.cue";
    // Moving the cue sheet away stands for taking the disc out; moving it back puts the disc in
    // again.
    ASSERT_EQ(std::rename(image.CuePath().c_str(), away.c_str()), 0);
    EXPECT_TRUE(PollUntil([this] { return !cd->TrackInfoValid(); }));
    ASSERT_EQ(std::rename(away.c_str(), image.CuePath().c_str()), 0);
    // The tracks must come back through Poll alone, with no second Init.
    EXPECT_TRUE(PollUntil([this] { return cd->TrackInfoValid(); }));
    EXPECT_EQ(cd->TrackCount(), 3);
}

TEST_F(CdRealPath, WhatIsNeitherADiscImageNorADriveFailsInit) {
    const std::string plain = image.Folder() + "/notes.txt";
    std::FILE* f = std::fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a disc\n", f);
    std::fclose(f);
    // The sources are a missing cue sheet, an endless device, an empty one, a text file and a
    // folder.
    for (const std::string& source :
         {image.Folder() + "/none.cue", std::string("/dev/zero"), std::string("/dev/null"), plain,
          image.Folder()}) {
        CDAudio refused(CreatePlatformCdDevice(source));
        EXPECT_FALSE(refused.Init()) << source;
        EXPECT_FALSE(refused.IsOpen()) << source;
    }
}

TEST_F(CdRealPath, TheSourceComesFromTheEnvironmentOrTheCommand) {
    {
        // An overlong value is reported and counts as unset.
        ConsoleCapture printed;
        // One character over the limit, the shortest value that must be refused.
        setenv(kCdSourceEnvVar, std::string(kMaxCdSourceLength + 1, 'x').c_str(), 1);
        EXPECT_EQ(CdConfiguredSource(), "");
        EXPECT_NE(printed.Text().find("UZOVAR_CD_DEVICE: path longer than 1023 characters"),
                  std::string::npos)
            << printed.Text();
    }
    setenv(kCdSourceEnvVar, image.CuePath().c_str(), 1);
    EXPECT_EQ(CdConfiguredSource(), image.CuePath());
    // Built without a device, so it opens the configured source, here the image named by the
    // variable.
    CDAudio configured;
    ASSERT_TRUE(configured.Init());
    EXPECT_EQ(configured.TrackCount(), 3);
    configured.Shutdown();

    const std::string other = image.Folder() + "/other.cue";
    const char* setWords[] = {"cdDevice", other.c_str()};
    RunCdDevice(2, setWords);
    EXPECT_EQ(CdConfiguredSource(), other);
    // The same object is initialised again after the command, and must try the new path instead of
    // the image it opened before.
    EXPECT_FALSE(configured.Init()) << "nothing at the new path";
    const char* defaultWords[] = {"cdDevice", "DEFAULT"};
    // DEFAULT must leave no source at all, although the variable was given the image's path above.
    RunCdDevice(2, defaultWords);
    EXPECT_EQ(CdConfiguredSource(), "");
    // The variable belongs to the whole process, so it is not left behind for later tests.
    unsetenv(kCdSourceEnvVar);
}

// libcdio would wait on a FIFO or read a device for ever: neither the cue
// sheet's place nor the data file's may hold one, nor a folder.
TEST_F(CdRealPath, AnImageWhoseFilesAreNotRegularIsRefusedWithoutWaiting) {
    // Each odd kind takes the place of the cue sheet and then of the data file, while the other
    // file stays intact.
    const std::string files[] = {image.CuePath(), image.BinPath()};
    for (const std::string& file : files) {
        for (const OddFileCase& odd : OddFiles()) {
            const std::string kept = file + ".kept";
            ASSERT_EQ(std::rename(file.c_str(), kept.c_str()), 0);
            ASSERT_TRUE(PutOddFile(odd.kind, file)) << odd.name;
            ConsoleCapture printed;
            CDAudio refused(CreatePlatformCdDevice(image.CuePath()));
            // Starts true, so an Init that never returned cannot pass for a refusal.
            bool opened = true;
            EXPECT_TRUE(FinishesWithoutWaiting([&] { opened = refused.Init(); }, file))
                << odd.name << " as " << file;
            EXPECT_FALSE(opened) << odd.name << " as " << file;
            // Searching backwards from position 0 matches only at the start of the text. The
            // message must name the file at fault, so for a bad data file it is the .bin path and
            // not the cue sheet that was asked for.
            EXPECT_EQ(printed.Text().rfind("cdAudio: disc image not opened: " + file + ": it is a ",
                                           0),
                      0u)
                << printed.Text();
            // The odd file must go first, because a rename cannot put a regular file over a
            // folder.
            std::filesystem::remove_all(file);
            ASSERT_EQ(std::rename(kept.c_str(), file.c_str()), 0);
        }
    }
    // The fixture's player is first initialised here, showing that the refusals came from the
    // replaced files and not from the image.
    EXPECT_TRUE(cd->Init()) << "the image put back opens";
}

}  // namespace
