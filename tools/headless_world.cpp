/*
 * Runs the surface objects from plain function calls, with a console and a camera of its own.
 * HeadlessWorldInit must come first, because the reset and the text clearing use the objects it
 * creates. HeadlessWorldReset then sets a repeatable start, after which command lines and frames
 * can be run and the object positions checked.
 */
#include "tools/headless_world.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "camera/camera.h"
#include "console/key_bindings.h"
#include "console/command.h"
#include "console/config_save.h"
#include "console/console.h"
#include "console/console_commands.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "math/math3d.h"
#include "surface/crawl/crawl.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/shaping_commands.h"
#include "surface/world/world_cvars.h"

namespace {

// The random generator's state at process start.
constexpr uint64_t kInitialRandState = 7;

// Commands that open files named by their words, or show a blocking box.
const char* const kSilencedCommands[] = {
    "log",    "exec",       "saveConfig", "ConsoleFont", "SkyTex",
    "error",  "screenshot", "record",     "exportMesh",  "cdDevice",
    "saveScene", "loadScene",
};

Console* headlessConsole = nullptr;
Camera* headlessCamera = nullptr;

}  // namespace

void HeadlessWorldInit() {
    // A repeated call keeps the existing console and camera and registers nothing twice.
    if (headlessConsole != nullptr) return;
    MathInit();
    cmdInit();
    InstallConsoleCommands();
    headlessConsole = new Console;
    console = headlessConsole;
    RegisterExecCommand();
    RegisterBindingCommands();
    RegisterConfigCommands();
    headlessCamera = new Camera;
    headlessCamera->BindCvars();
    RegisterWorldCvars();
    InstallShapingCommands();
    // Runs after the registrations above, since a name not yet registered would be skipped and
    // keep its callback.
    for (const char* name : kSilencedCommands) {
        if (Cvar* cvar = cvarFind(name)) cvar->SetCallback(nullptr);
    }
}

void HeadlessWorldReset() {
    ResetSurfaceSettings();
    *headlessCamera = Camera();
    headlessCamera->BindCvars();
    // Set before CreateSurfObjs, so random numbers drawn from here on follow the same sequence
    // after each reset.
    RandSetState(kInitialRandState);
    CreateSurfObjs();
    ClearSceneHistory();
}

void HeadlessRunLine(const char* line) {
    cmdExecLine(line);
}

// Stops at the first object outside and describes it in *problem, which must not be null and stays
// untouched when true is returned.
bool HeadlessSurfObjsInside(std::string* problem) {
    for (int i = 0; i < surfObjArrayCount; ++i) {
        const Vec3& p = surfObjs[i].position;
        const float coordinates[3] = {p.x, p.y, p.z};
        for (float c : coordinates) {
            // The bounds are inclusive: a coordinate of exactly WorldSize or -WorldSize passes,
            // while NaN and infinity fail.
            if (std::isfinite(c) && std::fabs(c) <= WorldSize) continue;
            char text[160];
            std::snprintf(text, sizeof text, "SurfObj %d at %g %g %g, outside the world of %g", i,
                          p.x, p.y, p.z, WorldSize);
            *problem = text;
            return false;
        }
    }
    return true;
}

// Returns the seconds spent on the step, plus the crawl when asked for, by a clock that system
// time changes don't affect.
double HeadlessWorldFrame(bool crawl) {
    const auto start = std::chrono::steady_clock::now();
    StepSurfObjs();
    if (crawl) CrawlSurface();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void HeadlessClearText() {
    std::memset(headlessConsole->text, 0, sizeof headlessConsole->text);
}
