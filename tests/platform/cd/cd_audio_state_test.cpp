// CDAudio's state, checks and results, driven through a scripted device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cd/cd_audio.h"
#include "tests/platform/cd/fake_cd_device.h"

namespace {

using Names = std::vector<std::string>;

// Runs a CDAudio over a FakeCdDevice that records the commands sent to it. Tests set the device's
// flags to script its answers, call CDAudio, and then compare both the object's state and the
// recorded command names. The CDAudio owns the device, so `device` is a plain view that is valid
// only while `cd` holds the object it was made with.
class CdAudioState : public ::testing::Test {
  protected:
    CdAudioState() { Reset(); }

    // A fresh object over a fresh device holding a closed five-track audio
    // disc; track t is 3:0t:20 long.
    void Reset() {
        // Destroys the old object together with its device, so `device` must not be used again
        // until it is set below.
        cd.reset();
        auto owned = std::make_unique<FakeCdDevice>();
        // The pointer has to be taken before ownership moves into the CDAudio.
        device = owned.get();
        for (int t = 1; t <= 5; ++t) device->tracks[t] = FakeTrack{true, MakeMsf(3, t, 20)};
        cd = std::make_unique<CDAudio>(std::move(owned));
    }

    // Opens with the five-track disc and forgets the commands sent so far.
    void OpenDisc() {
        ASSERT_TRUE(cd->Init());
        // Clearing here lets a test compare Names() with just the commands it caused itself.
        device->commands.clear();
    }
    void PlayingTrack(int track) {
        OpenDisc();
        ASSERT_TRUE(cd->Play(track));
        device->commands.clear();
    }
    // The object is left paused with the track still current, which makes a later Play resume
    // instead of starting afresh.
    void PausedInTrack(int track) {
        PlayingTrack(track);
        cd->Pause();
        device->commands.clear();
    }

    FakeCdDevice* device = nullptr;
    std::unique_ptr<CDAudio> cd;
};

// The state of an object that was never opened, which a failed Init and a Shutdown must also leave
// behind.
void ExpectAllZero(const CDAudio& cd) {
    EXPECT_FALSE(cd.IsOpen());
    EXPECT_FALSE(cd.TrackInfoValid());
    EXPECT_EQ(cd.PlayState(), CDAudio::kStopped);
    EXPECT_FALSE(cd.PlayThrough());
    EXPECT_EQ(cd.DeviceId(), 0u);
    EXPECT_EQ(cd.TrackCount(), 0);
    EXPECT_EQ(cd.CurrentTrack(), 0);
}

TEST(MakeTmsfTest, PacksTrackThenMinutesSecondsFrames) {
    // The track sits in the lowest byte, then minutes, seconds and frames: 3, 4, 5, 10 gives 03,
    // 04, 05, 0A from the low end up. Without a track the minutes move down to the lowest byte and
    // the top byte is 0.
    EXPECT_EQ(MakeTmsf(3, 4, 5, 10), 0x0A050403u);
    EXPECT_EQ(MakeMsf(4, 5, 10), 0x000A0504u);
}

TEST_F(CdAudioState, InitOpensInTmsfAndReadsTheTrackCount) {
    ExpectAllZero(*cd);
    ASSERT_TRUE(cd->Init());
    // The time format is set on the opened device before anything is read, and the track count is
    // asked for after a disc has been found. The fake gives its first opened instance the id 7.
    EXPECT_EQ(device->Names(), (Names{"open", "format", "media", "count"}));
    EXPECT_EQ(device->Last("format")->deviceId, 7u);
    EXPECT_TRUE(cd->IsOpen());
    EXPECT_EQ(cd->DeviceId(), 7u);
    EXPECT_TRUE(cd->TrackInfoValid());
    EXPECT_EQ(cd->TrackCount(), 5);
}

TEST_F(CdAudioState, InitFailuresLeaveEverythingClosed) {
    device->openSucceeds = false;
    EXPECT_FALSE(cd->Init());
    EXPECT_EQ(device->Names(), (Names{"open"}));
    ExpectAllZero(*cd);

    // The same object can try again after a failed Init.
    device->openSucceeds = true;
    device->formatSucceeds = false;
    device->commands.clear();
    EXPECT_FALSE(cd->Init());
    // Opening worked this time, so the device has to be closed again, under the id it was opened
    // with, or it would stay open.
    EXPECT_EQ(device->Names(), (Names{"open", "format", "close"}));
    EXPECT_EQ(device->Last("close")->deviceId, 7u);
    ExpectAllZero(*cd);
}

// Each way the track table can be missing: Init still succeeds.
TEST_F(CdAudioState, InitWithoutAUsableDiscIsOpenWithoutTrackInfo) {
    struct Case {
        const char* what;
        bool mediaQuery, present, countQuery;
        int tracks;
    };
    const Case cases[] = {
        {"media query fails", false, true, true, 5},
        {"no disc", true, false, true, 5},
        {"count query fails", true, true, false, 5},
        {"no tracks", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A device of its own per row, with the answers set before Init because Init asks the
        // questions.
        auto owned = std::make_unique<FakeCdDevice>();
        owned->mediaQuerySucceeds = c.mediaQuery;
        owned->mediaPresent = c.present;
        owned->countQuerySucceeds = c.countQuery;
        // With 0 tracks the loop adds nothing, so the count query succeeds but reports an empty
        // disc.
        for (int t = 1; t <= c.tracks; ++t) owned->tracks[t] = FakeTrack{};
        CDAudio local(std::move(owned));
        EXPECT_TRUE(local.Init());
        EXPECT_TRUE(local.IsOpen());
        EXPECT_FALSE(local.TrackInfoValid());
    }
}

TEST_F(CdAudioState, ShutdownStopsClosesAndZeroes) {
    PlayingTrack(2);
    cd->SetPlayThrough(true);
    cd->Shutdown();
    // The playing track is stopped while the device is still open. ExpectAllZero below also covers
    // the play-through setting, which Shutdown clears.
    EXPECT_EQ(device->Names(), (Names{"stop", "close"}));
    ExpectAllZero(*cd);
    device->commands.clear();
    // A second Shutdown finds nothing open and sends no command.
    cd->Shutdown();
    EXPECT_TRUE(device->commands.empty());
}

TEST_F(CdAudioState, DestructionClosesTheDevice) {
    OpenDisc();
    unsigned closedId = 0;
    // The device is destroyed along with cd, and its command list with it, so the closed id is
    // written to a variable that outlives both.
    device->closedId = &closedId;
    cd.reset();
    EXPECT_EQ(closedId, 7u);
}

// Play refuses without sending a play command.
TEST_F(CdAudioState, PlayRefusals) {
    struct Case {
        const char* what;
        int track;
        void (*setUp)(FakeCdDevice*);
    };
    const Case cases[] = {
        {"track 0", 0, [](FakeCdDevice*) {}},
        {"past the last track", 6, [](FakeCdDevice*) {}},
        {"negative track", -1, [](FakeCdDevice*) {}},
        {"data track", 3, [](FakeCdDevice* d) { d->tracks[3].audio = false; }},
        {"type query fails", 3, [](FakeCdDevice* d) { d->typeQuerySucceeds = false; }},
        {"length query fails", 3, [](FakeCdDevice* d) { d->lengthQuerySucceeds = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        OpenDisc();
        // The change is made after the disc was opened, so Init succeeds and it is Play that meets
        // the failure.
        c.setUp(device);
        EXPECT_FALSE(cd->Play(c.track));
        // Besides sending no play command, a refusal leaves the object stopped with no current
        // track.
        EXPECT_EQ(device->Last("play"), nullptr);
        EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
        EXPECT_EQ(cd->CurrentTrack(), 0);
    }
}

TEST_F(CdAudioState, PlayWhenClosedOrWithoutDiscFails) {
    EXPECT_FALSE(cd->Play(1));
    // A closed object refuses without asking the device anything.
    EXPECT_TRUE(device->commands.empty());

    device->mediaPresent = false;
    ASSERT_TRUE(cd->Init());
    device->commands.clear();
    EXPECT_FALSE(cd->Play(1));
    // When open without track information, Play looks for a disc once more and gives up when there
    // is none.
    EXPECT_EQ(device->Names(), (Names{"media"}));
}

TEST_F(CdAudioState, PlayRefreshesAMissingTrackTableFirst) {
    device->mediaPresent = false;
    ASSERT_TRUE(cd->Init());
    device->mediaPresent = true;
    // The disc went in without any media event being delivered, so Play itself has to read the
    // track table before it can check track 2.
    EXPECT_TRUE(cd->Play(2));
    EXPECT_TRUE(cd->TrackInfoValid());
    EXPECT_EQ(cd->CurrentTrack(), 2);
}

TEST_F(CdAudioState, PlayFromStoppedRunsFromTheTrackStartToItsEnd) {
    device->tracks[3].lengthMsf = MakeMsf(4, 5, 10);
    OpenDisc();
    ASSERT_TRUE(cd->Play(3));
    // The type comes first because a data track is refused; the length is needed to work out the
    // end position.
    EXPECT_EQ(device->Names(), (Names{"type", "length", "play"}));
    const FakeCommand& play = *device->Last("play");
    EXPECT_EQ(play.deviceId, 7u);
    // The notification is what later tells OnNotify that the track is over, so that the state can
    // go back to stopped.
    EXPECT_TRUE(play.notify);
    EXPECT_TRUE(play.range.hasFrom);
    EXPECT_EQ(play.range.from, MakeTmsf(3, 0, 0, 0));
    EXPECT_TRUE(play.range.hasTo);
    // The end is the track's own length inside that track: track 3 with length 4:05:10 ends at
    // TMSF 3, 4, 5, 10.
    EXPECT_EQ(play.range.to, MakeTmsf(3, 4, 5, 10));
    EXPECT_EQ(cd->PlayState(), CDAudio::kPlaying);
    EXPECT_EQ(cd->CurrentTrack(), 3);
}

TEST_F(CdAudioState, PlayThroughHasNoEndPosition) {
    OpenDisc();
    cd->SetPlayThrough(true);
    EXPECT_TRUE(cd->PlayThrough());
    ASSERT_TRUE(cd->Play(2));
    // The length is not asked for because there is no end position to compute, and the disc plays
    // on past track 2.
    EXPECT_EQ(device->Names(), (Names{"type", "play"}));
    EXPECT_FALSE(device->Last("play")->range.hasTo);
}

TEST_F(CdAudioState, PlayWhilePlayingStopsAndRestartsAtTheNewTrack) {
    PlayingTrack(1);
    ASSERT_TRUE(cd->Play(4));
    // The new track's type is known before the current track is stopped, and the new start is sent
    // only after the stop.
    EXPECT_EQ(device->Names(), (Names{"type", "stop", "length", "play"}));
    EXPECT_EQ(device->Last("play")->range.from, MakeTmsf(4, 0, 0, 0));
    EXPECT_EQ(cd->CurrentTrack(), 4);
}

TEST_F(CdAudioState, PlayWhilePausedResumesAndEndsAtTheNewTrack) {
    PausedInTrack(2);
    ASSERT_TRUE(cd->Play(5));
    const FakeCommand& play = *device->Last("play");
    // Leaving out the start makes the device carry on from where it was paused, in track 2, up to
    // the end of track 5 at 3:05:20. CurrentTrack reports the requested track, 5, from then on.
    EXPECT_FALSE(play.range.hasFrom);
    EXPECT_EQ(play.range.to, MakeTmsf(5, 3, 5, 20));
    EXPECT_EQ(device->Last("stop"), nullptr);
    EXPECT_EQ(cd->PlayState(), CDAudio::kPlaying);
    EXPECT_EQ(cd->CurrentTrack(), 5);
}

TEST_F(CdAudioState, RefusedPlayCommandKeepsTheState) {
    PausedInTrack(2);
    device->playSucceeds = false;
    EXPECT_FALSE(cd->Play(3));
    // State and current track change only once the device has accepted the command, so the disc
    // still counts as paused in track 2.
    EXPECT_EQ(cd->PlayState(), CDAudio::kPaused);
    EXPECT_EQ(cd->CurrentTrack(), 2);
}

TEST_F(CdAudioState, PauseAndStopActOnlyWhilePlaying) {
    OpenDisc();
    cd->Pause();
    cd->Stop();
    EXPECT_TRUE(device->commands.empty());

    ASSERT_TRUE(cd->Play(1));
    device->commands.clear();
    cd->Pause();
    EXPECT_EQ(device->Names(), (Names{"pause"}));
    EXPECT_EQ(cd->PlayState(), CDAudio::kPaused);

    cd->Stop();  // a paused disc is not affected
    EXPECT_EQ(device->Names(), (Names{"pause"}));
    EXPECT_EQ(cd->PlayState(), CDAudio::kPaused);

    // Play resumes the paused disc, so Stop now has a playing track to act on.
    ASSERT_TRUE(cd->Play(1));
    device->commands.clear();
    cd->Stop();
    EXPECT_EQ(device->Names(), (Names{"stop"}));
    EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
}

TEST_F(CdAudioState, EjectStopsFirstAndForgetsTheTrackTable) {
    PlayingTrack(1);
    cd->Eject();
    // Playback stops before the door opens. The track table is dropped because another disc may go
    // in, yet the device stays open so that a later Play can read the new one.
    EXPECT_EQ(device->Names(), (Names{"stop", "door-open"}));
    EXPECT_EQ(device->Last("door-open")->deviceId, 7u);
    EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
    EXPECT_FALSE(cd->TrackInfoValid());
    EXPECT_TRUE(cd->IsOpen());
}

TEST_F(CdAudioState, DoorCommandsGoOutEvenWhenNeverOpened) {
    cd->Eject();
    cd->CloseDoor();
    EXPECT_EQ(device->Names(), (Names{"door-open", "door-close"}));
    // Nothing has been opened, so the id is still 0, and no stop is sent because nothing is
    // playing.
    EXPECT_EQ(device->Last("door-open")->deviceId, 0u);
    EXPECT_EQ(device->Last("door-close")->deviceId, 0u);
    EXPECT_FALSE(cd->TrackInfoValid());
}

TEST_F(CdAudioState, CloseDoorDoesNotRefresh) {
    OpenDisc();
    cd->Eject();
    device->commands.clear();
    cd->CloseDoor();
    EXPECT_EQ(device->Names(), (Names{"door-close"}));
    // Closing the door does not mean that a disc can be read yet; the table stays invalid until a
    // later Play or media event reads it.
    EXPECT_FALSE(cd->TrackInfoValid());
}

TEST_F(CdAudioState, OnNotifyTable) {
    // A result of 0 means that the notification was handled, and 1 that it was not: another
    // device's id, an unknown code or several codes together, since a code must match as a whole.
    // Only a playing disc changes to stopped. A failure drops the track table in either state but
    // sends a stop only while playing.
    struct Case {
        const char* what;
        int startState;
        unsigned code;
        bool otherDevice;
        int result;
        int endState;
        bool trackInfoValid;
        Names sent;
    };
    const Case cases[] = {
        {"successful while playing",
         CDAudio::kPlaying,
         kCdNotifySuccessful,
         false,
         0,
         CDAudio::kStopped,
         true,
         {}},
        {"successful while paused",
         CDAudio::kPaused,
         kCdNotifySuccessful,
         false,
         0,
         CDAudio::kPaused,
         true,
         {}},
        {"successful for another device",
         CDAudio::kPlaying,
         kCdNotifySuccessful,
         true,
         1,
         CDAudio::kPlaying,
         true,
         {}},
        {"superseded",
         CDAudio::kPlaying,
         kCdNotifySuperseded,
         false,
         0,
         CDAudio::kPlaying,
         true,
         {}},
        {"aborted", CDAudio::kPlaying, kCdNotifyAborted, false, 0, CDAudio::kPlaying, true, {}},
        {"failure while playing",
         CDAudio::kPlaying,
         kCdNotifyFailure,
         false,
         0,
         CDAudio::kStopped,
         false,
         {"stop"}},
        {"failure while paused",
         CDAudio::kPaused,
         kCdNotifyFailure,
         false,
         0,
         CDAudio::kPaused,
         false,
         {}},
        {"unknown code", CDAudio::kPlaying, 16, false, 1, CDAudio::kPlaying, true, {}},
        {"two codes at once",
         CDAudio::kPlaying,
         kCdNotifySuccessful | kCdNotifyAborted,
         false,
         1,
         CDAudio::kPlaying,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh object, so state and recorded commands do not carry over.
        Reset();
        if (c.startState == CDAudio::kPaused)
            PausedInTrack(2);
        else
            PlayingTrack(2);
        // Any id but the open device's stands for another device; here it is 8 against 7.
        const unsigned id = c.otherDevice ? cd->DeviceId() + 1 : cd->DeviceId();
        EXPECT_EQ(cd->OnNotify(c.code, id), c.result);
        EXPECT_EQ(cd->PlayState(), c.endState);
        EXPECT_EQ(cd->TrackInfoValid(), c.trackInfoValid);
        EXPECT_EQ(device->Names(), c.sent);
    }
}

// Bit 0 of the unit mask is drive A, bit 1 drive B and so on: 0x08 is D, 0x10 is E, and 0x18
// covers both D and E.
CdDeviceBroadcast Volume(uint32_t unitMask, uint16_t flags) {
    CdDeviceBroadcast b;
    b.deviceType = kCdBroadcastVolume;
    b.unitMask = unitMask;
    b.flags = flags;
    return b;
}

TEST_F(CdAudioState, OnDeviceChangeTable) {
    // A broadcast passes several filters before the track table is read: the event, the record
    // type, the flags, the unit mask and finally the drive type. Rows with a null rootAsked fail
    // before the drive is looked up; the drive A row is looked up and then turned down.
    struct Case {
        const char* what;
        unsigned event;
        CdDeviceBroadcast broadcast;
        const char* rootAsked;  // null: the drive type is not asked
        bool refreshed;
    };
    // Right in every field but the type, so the type alone must cause it to be ignored.
    CdDeviceBroadcast port = Volume(0x10, kCdVolumeFlagMedia);
    port.deviceType = 3;
    const Case cases[] = {
        {"disc arrives in E", kCdDeviceArrival, Volume(0x10, kCdVolumeFlagMedia), "E:\\", true},
        {"disc leaves D", kCdDeviceRemoveComplete, Volume(0x08, kCdVolumeFlagMedia), "D:\\", true},
        {"lowest unit wins", kCdDeviceArrival, Volume(0x18, kCdVolumeFlagMedia), "D:\\", true},
        {"media in a drive that is no CD drive", kCdDeviceArrival, Volume(0x01, kCdVolumeFlagMedia),
         "A:\\", false},
        {"media and network flags", kCdDeviceArrival,
         Volume(0x10, kCdVolumeFlagMedia | kCdVolumeFlagNet), nullptr, false},
        {"a drive added, not a disc", kCdDeviceArrival, Volume(0x10, 0), nullptr, false},
        {"no unit", kCdDeviceArrival, Volume(0, kCdVolumeFlagMedia), nullptr, false},
        {"not a volume", kCdDeviceArrival, port, nullptr, false},
        {"another event", 0x8001, Volume(0x10, kCdVolumeFlagMedia), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The roots that the fake reports as CD drives.
        device->cdRomRoots = {"D:\\", "E:\\"};
        OpenDisc();
        cd->Eject();  // the track table is now invalid
        device->commands.clear();
        cd->OnDeviceChange(c.event, &c.broadcast);
        const FakeCommand* asked = device->Last("drive-type");
        if (c.rootAsked == nullptr) {
            EXPECT_EQ(asked, nullptr);
        } else {
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(asked->rootPath, c.rootAsked);
        }
        EXPECT_EQ(cd->TrackInfoValid(), c.refreshed);
        // The count query is sent only when the table is read anew, so it confirms that the event
        // itself caused the refresh.
        EXPECT_EQ(device->Last("count") != nullptr, c.refreshed);
    }
}

TEST_F(CdAudioState, OnDeviceChangeIgnoresANullRecord) {
    OpenDisc();
    cd->OnDeviceChange(kCdDeviceArrival, nullptr);
    EXPECT_TRUE(device->commands.empty());
}

TEST_F(CdAudioState, PollDeliversCompletionsAndMediaChanges) {
    PlayingTrack(1);
    // Carries the open device's id; with another id OnNotify would leave the state playing.
    device->notifications.push_back(CdNotification{kCdNotifySuccessful, cd->DeviceId()});
    CdMediaChange removed;
    removed.event = kCdDeviceRemoveComplete;
    removed.broadcast = Volume(0x08, kCdVolumeFlagMedia);
    device->mediaChanges.push_back(removed);
    // The disc is gone before Poll runs, so the refresh set off by the removal event finds no disc
    // and the track table becomes invalid.
    device->mediaPresent = false;

    cd->Poll();
    EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
    EXPECT_FALSE(cd->TrackInfoValid());
    // Both queues are drained in the one call.
    EXPECT_TRUE(device->notifications.empty());
    EXPECT_TRUE(device->mediaChanges.empty());
}

TEST_F(CdAudioState, PollHandsOnABoundedNumberPerCall) {
    OpenDisc();
    for (int i = 0; i < 100; ++i) device->notifications.push_back(CdNotification{16, 1});
    cd->Poll();
    // Something must be left for a later call, so a flood of notifications cannot hold up the
    // caller, while the next check shows that at least one was taken.
    EXPECT_FALSE(device->notifications.empty());
    EXPECT_LT(device->notifications.size(), 100u);
}

TEST_F(CdAudioState, SecondInitClosesTheFirstInstanceAndContinuesWithTheNew) {
    PlayingTrack(1);
    cd->SetPlayThrough(true);
    ASSERT_TRUE(cd->Init());
    // The old instance is stopped and closed before the new one is opened, so two are never open
    // together.
    EXPECT_EQ(device->Names(), (Names{"stop", "close", "open", "format", "media", "count"}));
    EXPECT_EQ(device->Last("close")->deviceId, 7u);
    EXPECT_EQ(cd->DeviceId(), 8u);
    EXPECT_EQ(cd->PlayState(), CDAudio::kStopped);
    // Unlike Shutdown, a second Init keeps the play-through setting.
    EXPECT_TRUE(cd->PlayThrough());
    // A late completion from the closed instance carries the old id 7 and must not touch the new
    // one, whose id is 8.
    EXPECT_EQ(cd->OnNotify(kCdNotifySuccessful, 7u), 1);
}

}  // namespace
