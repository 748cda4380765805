// Fuzz target for console command lines: every input is split at line
// breaks into command lines, each run through the interpreter with the real
// registry (the console's, the camera's and the world's cvars with their
// real handlers) and followed by a motion step; then come kFinalFrames whole
// world frames, motion step and surface crawl, without a window. A crash,
// undefined behaviour, a leak, a SurfObj position that is not finite or
// outside the world, or (in the libFuzzer build, UZ_FUZZ_FRAME_BOUND) a
// whole frame slower than the frame bound is a finding. The bound is
// kMaxFrameSeconds, or the number of seconds in the environment variable
// UZ_FUZZ_MAX_FRAME_SECONDS (to hunt for other findings on a machine where
// the crawl alone is slower). The replay of the seed corpus in the tests
// times nothing: speed is the benchmarks' business. Commands that open files
// named by their words are silenced (tools/headless_world.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "surface/objects/surface_settings.h"
#include "tools/headless_world.h"

namespace {

// Inputs above this many bytes are skipped, and lines after the first
// kMaxLines: longer inputs only repeat what shorter ones reach.
constexpr size_t kMaxInputBytes = 4096;
constexpr int kMaxLines = 64;
// The slowest frame allowed in the fuzzing build: a frame must stay under a
// second of the normal build whatever the accepted settings. The fuzzing
// build (sanitizers and coverage in every library) runs the crawl about 15
// times slower (measured on the slowest input found: 2.8 s against 0.18 s),
// so 10 s here is under a second there, with room for a machine loaded by
// parallel fuzzing workers, which pushed such a frame past 1 s.
constexpr double kMaxFrameSeconds = 10.0;
// Whole frames run after the lines: the second sees velocities the first
// step's bounces and pushes produced.
constexpr int kFinalFrames = 2;

#ifdef UZ_FUZZ_FRAME_BOUND
constexpr bool kTimesFrames = true;
#else
constexpr bool kTimesFrames = false;
#endif

double maxFrameSeconds = 0.0;

void CheckSurfObjs() {
    std::string problem;
    if (!HeadlessSurfObjsInside(&problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
}

void RunFrame(bool crawl) {
    const double seconds = HeadlessWorldFrame(crawl);
    CheckSurfObjs();
    if (kTimesFrames && seconds > maxFrameSeconds) {
        std::fprintf(stderr, "a frame took %.2f s (SurfObjCount %d, SurfStepSize %g)\n", seconds,
                     SurfObjCount, SurfStepSize);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInputBytes) return 0;
    if (maxFrameSeconds == 0.0) {
        HeadlessWorldInit();
        const char* bound = std::getenv("UZ_FUZZ_MAX_FRAME_SECONDS");
        maxFrameSeconds = bound != nullptr ? std::atof(bound) : kMaxFrameSeconds;
        if (!(maxFrameSeconds > 0.0)) maxFrameSeconds = kMaxFrameSeconds;
    }
    HeadlessWorldReset();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int line = 0; line < kMaxLines && start <= input.size(); ++line) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        // A NUL ends the line as it would end a typed one.
        HeadlessRunLine(input.substr(start, end - start).c_str());
        RunFrame(false);
        start = end + 1;
    }
    for (int frame = 0; frame < kFinalFrames; ++frame) RunFrame(true);
    HeadlessClearText();
    return 0;
}
