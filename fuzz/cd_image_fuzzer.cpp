// Fuzz target for CD disc images: an input is a cue sheet and the bytes of
// the bin file it names, split at the first NUL byte (a cue sheet is text;
// without a NUL the bin is empty). Both are written as files, and the image
// is opened, its track table read and a few sectors of each track read, as
// the CD player does with an image named by "cdDevice". Besides crashes,
// out-of-bounds accesses and undefined behaviour, a track table that is
// not what the disc's interface promises is a finding (abort).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cd/cd_disc.h"

namespace {

// Inputs above this many bytes are skipped: cue sheets are a few lines and
// a bin of a few hundred sectors covers every track layout.
constexpr size_t kMaxFuzzInputBytes = 1 << 20;
// Sectors read at the start of each track, and tracks read at most.
constexpr int kSectorsReadPerTrack = 2;
constexpr int kTracksRead = 8;

// The folder both files are written to, one per process.
const std::string& ImageFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/uz-cd-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

// libcdio's cue reader leaks a copy of a FILE line's name when the line is
// malformed (33 bytes for a name and type run together): the library's
// leak, which the program cannot free, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcdio.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input may come with no bytes at all (null): nothing to open.
    if (size == 0 || size > kMaxFuzzInputBytes) return 0;
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t cueBytes = split != nullptr ? static_cast<size_t>(split - data) : size;
    const std::string cue = ImageFolder() + "/image.cue";
    const std::string bin = ImageFolder() + "/image.bin";
    WriteFile(cue, data, cueBytes);
    WriteFile(bin, data + cueBytes + (split != nullptr ? 1 : 0),
              size - cueBytes - (split != nullptr ? 1 : 0));

    CdDisc disc;
    if (!disc.Open(cue)) return 0;
    Check(disc.HasDisc() == (disc.TrackCount() > 0));
    Check(disc.TrackCount() >= 0 && disc.TrackCount() <= CdDisc::kMaxTracks);
    Check(disc.Track(0) == nullptr && disc.Track(disc.TrackCount() + 1) == nullptr);
    std::vector<uint8_t> sectors(static_cast<size_t>(kSectorsReadPerTrack) * kCdSectorBytes);
    for (int t = 1; t <= disc.TrackCount() && t <= kTracksRead; ++t) {
        const CdTrackInfo* track = disc.Track(t);
        Check(track != nullptr && track->sectorCount > 0);
        if (!track->audio) continue;
        const int count =
            track->sectorCount < kSectorsReadPerTrack ? track->sectorCount : kSectorsReadPerTrack;
        disc.ReadAudio(track->startLsn, count, sectors.data());
    }
    disc.Close();
    return 0;
}
