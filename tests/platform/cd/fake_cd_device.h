/*
 * Lets tests run CD code without a drive and check exactly which commands it sent. Commands are
 * recorded before the success flags are looked at, so refused ones show up in the list too. A
 * query that fails leaves its output argument untouched. Taking a notification or a media change
 * is not recorded, so polling does not disturb the order a test compares.
 */
#pragma once
// A scripted CdDevice: answers come from public fields, every command sent
// is recorded in order, and reports are handed out from queues the test
// fills.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/cd/cd_device.h"

// The length is passed on unchanged by QueryTrackLength, so a test has to store it in the packed
// form the code under test expects.
struct FakeTrack {
    bool audio = true;
    uint32_t lengthMsf = 0;
};

// Fields that a command does not use keep their defaults: track is filled in for "type" and
// "length", range and notify for "play", rootPath for "drive-type".
struct FakeCommand {
    std::string name;  // "open", "format", "close", "media", "count", "type",
                       // "length", "play", "pause", "stop", "door-open",
                       // "door-close", "drive-type"
    unsigned deviceId = 0;
    int track = 0;
    CdPlayRange range;
    bool notify = false;
    std::string rootPath;
};

class FakeCdDevice : public CdDevice {
  public:
    // Answers.
    bool openSucceeds = true;
    bool formatSucceeds = true;
    bool mediaQuerySucceeds = true;
    bool mediaPresent = true;
    bool countQuerySucceeds = true;
    bool typeQuerySucceeds = true;
    bool lengthQuerySucceeds = true;
    bool playSucceeds = true;
    // Keyed by track number. Numbers should run from 1 without gaps, since keys 1 and 3 would
    // report a count of 2 while track 3 still answers.
    std::map<int, FakeTrack> tracks;  // their count is the track count
    std::vector<std::string> cdRomRoots = {"D:\\"};
    // The first Open hands out 7, the next 8, so a test can tell which opening a later command
    // belongs to.
    unsigned nextId = 7;
    // The target lies outside the fake, so the ID can still be read after the device and its
    // command list are destroyed. It must outlive the device.
    unsigned* closedId = nullptr;  // when set, Close writes the ID there

    std::vector<FakeCommand> commands;
    std::deque<CdNotification> notifications;
    std::deque<CdMediaChange> mediaChanges;

    // Names of the commands sent, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FakeCommand& c : commands) names.push_back(c.name);
        return names;
    }
    // Searches from the newest command back and returns null when there is none. The pointer leads
    // into the commands vector, so the next recorded command may invalidate it.
    const FakeCommand* Last(const std::string& name) const {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    bool Open(unsigned* deviceId) override {
        // No ID exists yet at this point, so 0 is recorded, also for an opening that succeeds.
        Record("open", 0);
        if (!openSucceeds) return false;
        *deviceId = nextId++;
        return true;
    }
    bool SetTmsfTimeFormat(unsigned id) override { return Record("format", id) && formatSucceeds; }
    bool Close(unsigned id) override {
        if (closedId != nullptr) *closedId = id;
        return Record("close", id);
    }
    bool QueryMediaPresent(unsigned id, bool* present) override {
        Record("media", id);
        if (!mediaQuerySucceeds) return false;
        *present = mediaPresent;
        return true;
    }
    bool QueryTrackCount(unsigned id, int* count) override {
        Record("count", id);
        if (!countQuerySucceeds) return false;
        *count = static_cast<int>(tracks.size());
        return true;
    }
    bool QueryTrackIsAudio(unsigned id, int track, bool* isAudio) override {
        Record("type", id, track);
        // The lookup by count must come first: operator[] on an unknown track would insert it and
        // so raise the reported track count.
        if (!typeQuerySucceeds || tracks.count(track) == 0) return false;
        *isAudio = tracks[track].audio;
        return true;
    }
    bool QueryTrackLength(unsigned id, int track, uint32_t* msf) override {
        Record("length", id, track);
        if (!lengthQuerySucceeds || tracks.count(track) == 0) return false;
        *msf = tracks[track].lengthMsf;
        return true;
    }
    // Fills in the command itself because Record has no parameters for the range and the notify
    // flag.
    bool Play(unsigned id, const CdPlayRange& range, bool notify) override {
        FakeCommand c;
        c.name = "play";
        c.deviceId = id;
        c.range = range;
        c.notify = notify;
        commands.push_back(c);
        return playSucceeds;
    }
    bool Pause(unsigned id) override { return Record("pause", id); }
    bool Stop(unsigned id) override { return Record("stop", id); }
    // The door commands are recorded even for ID 0, but answer false for it.
    bool OpenDoor(unsigned id) override { return Record("door-open", id) && id != 0; }
    bool CloseDoor(unsigned id) override { return Record("door-close", id) && id != 0; }
    bool IsCdRomDrive(const char* rootPath) override {
        FakeCommand c;
        c.name = "drive-type";
        c.rootPath = rootPath;
        commands.push_back(c);
        for (const std::string& root : cdRomRoots)
            if (root == rootPath) return true;
        return false;
    }
    bool TakeNotification(CdNotification* out) override {
        // Reports leave in the order they were queued. An empty queue returns false and writes
        // nothing, which ends a loop that drains it.
        if (notifications.empty()) return false;
        *out = notifications.front();
        notifications.pop_front();
        return true;
    }
    bool TakeMediaChange(CdMediaChange* out) override {
        if (mediaChanges.empty()) return false;
        *out = mediaChanges.front();
        mediaChanges.pop_front();
        return true;
    }

  private:
    // The constant true lets callers write Record(...) && flag: the command is stored first and
    // the flag decides the answer.
    bool Record(const char* name, unsigned id, int track = 0) {
        FakeCommand c;
        c.name = name;
        c.deviceId = id;
        c.track = track;
        commands.push_back(c);
        return true;
    }
};
