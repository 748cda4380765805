// The soak: the program's console and world without a window, driven for
// many frames by random command lines at extreme settings (the largest
// counts, the smallest steps, the mesh limits hit), with the resident memory
// sampled. It fails when a SurfObj leaves the finite numbers or the world,
// when the world had to be rebuilt, or when the resident memory after the
// warm-up grows by more than G kilobytes (default kMaxResidentGrowthBytes).
//
//   uz_soak [--frames N] [--crawl-every K] [--sample-every S] [--seed X]
//           [--max-growth-kb G]
//
// N frames (default 100000), of which every K-th (default 1) crawls the
// surface; the memory is sampled every S frames (default 1000). Prints one
// line per sample and a summary.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cvar.h"
#include "tools/headless_world.h"

namespace {

// Growth of the resident memory allowed after the warm-up: the world's
// storage is fixed, so anything more is a leak.
constexpr long kMaxResidentGrowthBytes = 1024L * 1024L;
// Frames of the warm-up: long enough for the settings that fill every fixed
// array (run first) and the allocator to settle.
constexpr int kWarmUpFrames = 200;
// Every this many warm-up frames crawls, whatever --crawl-every says: the
// mesh storage is memory the system hands out zeroed, resident only once a
// crawl first writes it, so the warm-up must crawl the largest surfaces
// often enough to reach all of it before the memory is measured.
constexpr int kWarmUpCrawlEvery = 4;

// Lines that make the largest surfaces: every mesh array is filled at once.
const char* const kWarmUpLines[] = {"SurfObjCount 100", "SurfStepSize 0.02",
                                    "SurfThreshold 0",  "WorldSize 2",
                                    "UseSurfTree 1",    "SurfObjCount"};

// Lines with no numbers, drawn now and then besides the settings.
const char* const kOtherLines[] = {
    "listcmds",       "listcmds Cam*", "help",           "help SurfStepSize",
    "bind a quit",    "bind b1 help",  "listbinds",      "unbind a",
    "unbindall",      "Console",       "Console width 80", "Console height 50",
    "SurfObjCount",   "polygonMode",   "quit",           "setMode 0 0 0",
    "cdAudio init",   "SkyPrefix",     "unknownCommand", "VelScalar 1e39",
};

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE);
}

// A value of `cvar` inside its range: a bound half of the time (the extremes
// are what the soak is for), a uniform draw otherwise.
std::string RandomValue(const CvarValue& cvar, std::mt19937* random) {
    const CvarRange range = cvar.Range();
    const bool integer = cvar.TypeText().find("integer") != std::string::npos;
    double low = range.min;
    double high = range.max;
    if (integer) {
        // Flags take any integer; the interesting ones are small.
        if (low < -1000.0) low = -1000.0;
        if (high > 1000.0) high = 1000.0;
    } else {
        if (low < -1.0e30) low = -1.0e30;
        if (high > 1.0e30) high = 1.0e30;
    }
    const int pick = std::uniform_int_distribution<int>(0, 3)(*random);
    const double value = pick == 0   ? low
                         : pick == 1 ? high
                                     : std::uniform_real_distribution<double>(low, high)(*random);
    char text[64];
    if (integer) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(text, sizeof text, "%.9g", value);
    }
    return text;
}

std::string RandomLine(const std::vector<CvarValue*>& settings, std::mt19937* random) {
    if (std::uniform_int_distribution<int>(0, 4)(*random) == 0) {
        return kOtherLines[std::uniform_int_distribution<size_t>(
            0, sizeof kOtherLines / sizeof kOtherLines[0] - 1)(*random)];
    }
    const CvarValue* cvar =
        settings[std::uniform_int_distribution<size_t>(0, settings.size() - 1)(*random)];
    std::string line = cvar->Name();
    const int words = cvar->TypeText()[0] >= '2' && cvar->TypeText()[0] <= '9'
                          ? cvar->TypeText()[0] - '0'
                          : 1;
    for (int k = 0; k < words; ++k) line += " " + RandomValue(*cvar, random);
    return line;
}

// Every variable with a numeric value, except the statistics the frame
// writes itself, the frame rate, the mesh capacity, whose change replaces
// all the mesh storage at once (under AddressSanitizer the freed blocks
// stay resident in its quarantine, which would read as growth), and the
// surface workers, each of which brings a thread and storage of its own.
std::vector<CvarValue*> NumericSettings() {
    std::vector<CvarValue*> settings;
    for (int i = 0; i < cvarCount(); ++i) {
        auto* cvar = dynamic_cast<CvarValue*>(cvarAt(i));
        if (cvar == nullptr || !cvar->HasValue() || cvar->TypeText() == "boolean") continue;
        const std::string name = cvar->Name();
        if (name == "VtxCount" || name == "TriCount" || name == "CubeCount" ||
            name == "currentFPS" || name == "autoSaveConfig" || name == "SurfMeshCapacity" ||
            name == "SurfWorkers") {
            continue;
        }
        settings.push_back(cvar);
    }
    return settings;
}

long Argument(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) return std::atol(argv[i + 1]);
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = Argument(argc, argv, "--frames", 100000);
    const long crawlEvery = std::max(1L, Argument(argc, argv, "--crawl-every", 1));
    const long sampleEvery = std::max(1L, Argument(argc, argv, "--sample-every", 1000));
    const long maxGrowth =
        Argument(argc, argv, "--max-growth-kb", kMaxResidentGrowthBytes / 1024) * 1024;
    std::mt19937 random(static_cast<unsigned>(Argument(argc, argv, "--seed", 17)));

    HeadlessWorldInit();
    HeadlessWorldReset();
    const std::vector<CvarValue*> settings = NumericSettings();
    for (const char* line : kWarmUpLines) HeadlessRunLine(line);

    long warmResident = 0;
    long lowest = 0;
    long highest = 0;
    double slowest = 0.0;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame >= kWarmUpFrames) HeadlessRunLine(RandomLine(settings, &random).c_str());
        const bool warmingUp = frame < kWarmUpFrames;
        const double seconds =
            HeadlessWorldFrame(frame % (warmingUp ? kWarmUpCrawlEvery : crawlEvery) == 0);
        if (seconds > slowest) slowest = seconds;
        std::string problem;
        if (!HeadlessSurfObjsInside(&problem)) {
            std::printf("frame %ld: %s\n", frame, problem.c_str());
            return 1;
        }
        if (std::strstr(console->text, "created anew") != nullptr) {
            std::printf("frame %ld: the world had to be rebuilt\n", frame);
            return 1;
        }
        HeadlessClearText();
        if (frame == kWarmUpFrames) warmResident = lowest = highest = ResidentBytes();
        if (frame > kWarmUpFrames && frame % sampleEvery == 0) {
            const long resident = ResidentBytes();
            if (resident < lowest) lowest = resident;
            if (resident > highest) highest = resident;
            std::printf("frame %ld: resident %.2f MB, slowest frame so far %.3f s\n", frame,
                        resident / 1048576.0, slowest);
            std::fflush(stdout);
        }
    }
    const long growth = highest - warmResident;
    std::printf("%ld frames (crawl every %ld): resident after warm-up %.2f MB, lowest %.2f MB, "
                "highest %.2f MB, growth %.3f MB; slowest frame %.3f s\n",
                frames, crawlEvery, warmResident / 1048576.0, lowest / 1048576.0,
                highest / 1048576.0, growth / 1048576.0, slowest);
    if (frames > kWarmUpFrames && growth > maxGrowth) {
        std::printf("the resident memory grew by more than %.1f MB after the warm-up\n",
                    maxGrowth / 1048576.0);
        return 1;
    }
    return 0;
}
