/*
 * Generates two stereo tones, lays them out with filler data sectors as a raw image plus cue sheet
 * in a new folder, and turns recorded output back into runs of sound. The tones stay in track1 and
 * track2, so a test can compare what was played sample by sample. ReadSamples decodes the same
 * byte order that AppendLittleEndian writes, and SoundRuns then splits the result at silence. The
 * folder is deleted with the object, so the output has to be read before that.
 */
#include "tests/platform/cd/disc_image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr double kAmplitude = 12000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSectorBytes = 2352;

void AppendLittleEndian(std::string* bytes, const std::vector<int16_t>& samples) {
    for (int16_t s : samples) {
        // The unsigned copy keeps the shift free of sign bits: -2 becomes 0xFFFE and is written as
        // FE FF.
        const uint16_t u = static_cast<uint16_t>(s);
        bytes->push_back(static_cast<char>(u & 0xFF));
        bytes->push_back(static_cast<char>(u >> 8));
    }
}

}  // namespace

std::vector<int16_t> Tone(int sectors, double frequency) {
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(sectors) * kSamplesPerSector);
    // Phase advance per frame. At 441 Hz a period is exactly 44100 / 441 = 100 frames, at 882 Hz
    // it is 50.
    const double step = 2.0 * kPi * frequency / kToneRate;
    for (int frame = 0; frame < sectors * kSamplesPerSector / 2; ++frame) {
        samples.push_back(static_cast<int16_t>(std::lround(kAmplitude * std::sin(step * frame))));
        samples.push_back(static_cast<int16_t>(std::lround(kAmplitude * std::cos(step * frame))));
    }
    return samples;
}

DiscImage::DiscImage() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/uz-cd-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer with its own
    // terminator. On failure folder_ stays empty, which callers can check through Folder().
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) folder_ = name.data();

    // The sector counts and the cue sheet below must agree. At 75 sectors a second, track 2 starts
    // at sector 150, which is 00:02:00, and track 3 at 150 + 40 = 190, which is 00:02:40.
    track1 = Tone(kTrack1Sectors, 441.0);
    track2 = Tone(kTrack2Sectors, 882.0);
    std::string bytes;
    AppendLittleEndian(&bytes, track1);
    AppendLittleEndian(&bytes, track2);
    bytes.append(static_cast<size_t>(kDataSectors) * kSectorBytes, '\x5A');
    std::ofstream(BinPath(), std::ios::binary) << bytes;

    // Index positions are minutes:seconds:frames from the start of the file.
    std::ofstream(CuePath()) << "FILE \"disc.bin\" BINARY\n"
                                "  TRACK 01 AUDIO\n"
                                "    INDEX 01 00:00:00\n"
                                "  TRACK 02 AUDIO\n"
                                "    INDEX 01 00:02:00\n"
                                "  TRACK 03 MODE1/2352\n"
                                "    INDEX 01 00:02:40\n";
}

DiscImage::~DiscImage() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int16_t> samples;
    char pair[2];
    // Both bytes must arrive for the loop to go on, so an odd byte at the end of the file is
    // dropped.
    while (in.read(pair, 2)) {
        const unsigned low = static_cast<unsigned char>(pair[0]);
        const unsigned high = static_cast<unsigned char>(pair[1]);
        samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
    }
    return samples;
}

std::vector<std::vector<int16_t>> SoundRuns(const std::vector<int16_t>& samples) {
    std::vector<std::vector<int16_t>> runs;
    bool inRun = false;
    // Walks whole frames. The samples 0 0 5 6 0 0 7 8 give two runs, {5, 6} and {7, 8}; a single
    // zero frame is enough to split.
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const bool silent = samples[i] == 0 && samples[i + 1] == 0;
        if (silent) {
            inRun = false;
            continue;
        }
        if (!inRun) runs.emplace_back();
        inRun = true;
        runs.back().push_back(samples[i]);
        runs.back().push_back(samples[i + 1]);
    }
    return runs;
}
