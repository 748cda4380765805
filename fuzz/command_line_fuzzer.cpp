// Fuzz target for console command lines: every input is split at line
// breaks into command lines, each run through the interpreter with the real
// registry (the console's, the camera's and the world's cvars with their
// real handlers) and followed by a motion step; then come kFinalFrames whole
// world frames, motion step and surface crawl, without a window. A crash,
// undefined behaviour, a leak, a SurfObj position that is not finite or
// outside the world, or a whole frame slower than the frame bound is a
// finding. The bound is kMaxFrameSeconds, or the number of seconds in the
// environment variable UZ_FUZZ_MAX_FRAME_SECONDS (to hunt for other findings
// on a machine where the crawl alone is slower).
//
// Commands that read or write files named by their words are silenced, so
// that the fuzzer cannot touch the machine's files.

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "camera/camera.h"
#include "console/app_cvars.h"
#include "console/binding_commands.h"
#include "console/command.h"
#include "console/config_save.h"
#include "console/console.h"
#include "console/console_commands.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "math/math3d.h"
#include "surface/crawl.h"
#include "surface/surf_obj.h"
#include "surface/surface_settings.h"
#include "surface/world_cvars.h"

namespace {

// Inputs above this many bytes are skipped, and lines after the first
// kMaxLines: longer inputs only repeat what shorter ones reach.
constexpr size_t kMaxInputBytes = 4096;
constexpr int kMaxLines = 64;
// The slowest frame allowed: a frame must stay interactive whatever the
// accepted settings (the sanitizers make it several times slower than a
// normal build).
constexpr double kMaxFrameSeconds = 1.0;
// Whole frames run after the lines: the second sees velocities the first
// step's bounces and pushes produced.
constexpr int kFinalFrames = 2;
// The random generator's state at process start.
constexpr uint64_t kInitialRandState = 7;

// Commands that open files named by their words (or show a blocking box).
const char* const kSilencedCommands[] = {
    "log",         "exec",      "saveConfig", "ConsoleFont", "SkyTex",
    "error",       "screenshot", "record",    "exportMesh",  "cdDevice",
};

Console* fuzzConsole = nullptr;
Camera* fuzzCamera = nullptr;
double maxFrameSeconds = kMaxFrameSeconds;

void SetUpOnce() {
    MathInit();
    cmdInit();
    InstallConsoleCommands();
    fuzzConsole = new Console;
    console = fuzzConsole;
    RegisterExecCommand();
    RegisterBindingCommands();
    RegisterConfigCommands();
    fuzzCamera = new Camera;
    fuzzCamera->BindCvars();
    RegisterWorldCvars();
    for (const char* name : kSilencedCommands) {
        if (Cvar* cvar = cvarFind(name)) cvar->SetCallback(nullptr);
    }
    if (const char* bound = std::getenv("UZ_FUZZ_MAX_FRAME_SECONDS")) {
        maxFrameSeconds = std::atof(bound);
    }
}

// Every input starts from the program's start-up state.
void ResetWorld() {
    ResetSurfaceSettings();
    *fuzzCamera = Camera();
    fuzzCamera->BindCvars();
    RandSetState(kInitialRandState);
    CreateSurfObjs();
}

void CheckSurfObjs() {
    for (int i = 0; i < surfObjArrayCount; ++i) {
        const float* p = &surfObjs[i].position.x;
        for (int k = 0; k < 3; ++k) {
            // The world may have shrunk in this frame's line: the step puts
            // every object back inside, so check against the size it used.
            if (!std::isfinite(p[k]) || std::fabs(p[k]) > WorldSize) {
                std::fprintf(stderr, "SurfObj %d at %f %f %f outside the world of %f\n", i,
                             surfObjs[i].position.x, surfObjs[i].position.y,
                             surfObjs[i].position.z, WorldSize);
                std::abort();
            }
        }
    }
}

void RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    StepSurfObjs();
    CheckSurfObjs();
    CrawlSurface();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > maxFrameSeconds) {
        std::fprintf(stderr, "a frame took %.2f s (SurfObjCount %d, SurfStepSize %g)\n", seconds,
                     SurfObjCount, SurfStepSize);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInputBytes) return 0;
    if (fuzzConsole == nullptr) SetUpOnce();
    ResetWorld();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int line = 0; line < kMaxLines && start <= input.size(); ++line) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        // A NUL ends the line as it would end a typed one.
        const std::string text = input.substr(start, end - start);
        cmdExecLine(text.c_str());
        StepSurfObjs();
        CheckSurfObjs();
        start = end + 1;
    }
    for (int frame = 0; frame < kFinalFrames; ++frame) RunFrame();
    std::memset(fuzzConsole->text, 0, sizeof fuzzConsole->text);
    return 0;
}
