#include "app/application3d.h"

#include <new>

#include "app/frame_capture.h"
#include "app/frame_rate.h"
#include "camera/camera.h"
#include "camera/camera_home.h"
#include "camera/free_fly.h"
#include "camera/mouse_orbit.h"
#include "console/command.h"
#include "console/console_commands.h"
#include "console/console.h"
#include "console/completion.h"
#include "console/cvar.h"
#include "console/history_file.h"
#include "math/math_init.h"
#include "platform/error_box.h"
#include "platform/keyboard_handler.h"
#include "platform/timer.h"
#include "surface/world/shaping_commands.h"
#include "surface/world/sky_command.h"
#include "surface/export/mesh_export_command.h"
#include "surface/world/world.h"
#include "textures/gl_extensions.h"

namespace {

// Console size in character cells.
constexpr int kConsoleColumns = 80;
constexpr int kConsoleRows = 50;

// Camera clipping distances before the world sets its own.
constexpr float kStartZNear = 1.0f;
constexpr float kStartZFar = 10000.0f;

FrameRateSampler frameRate;

// The binding callback is installed once per process.
bool bindingCallbackSet = false;

// "SkyTex" completes the skies of the folder it reads them from.
ArgumentChoices SkyTexChoices(const std::string&) {
    return SkyNameChoices(SkyPrefix());
}

}  // namespace

bool Application3DInit() {
    MathInit();
    cmdInit();

    // The handlers first, so that every command works from the moment the
    // console exists.
    InstallConsoleCommands();
    InstallShapingCommands();
    console = new (std::nothrow) Console;
    if (console == nullptr) return false;
    if (!console->Init(kConsoleColumns, kConsoleRows)) {
        delete console;
        console = nullptr;
        return false;
    }
    LoadConsoleHistory(console);
    SetArgumentChoices("SkyTex", SkyTexChoices);

    if (!bindingCallbackSet && keyboard != nullptr) {
        keyboard->SetBindingCallback(cmdExecLine);
        bindingCallbackSet = true;
    }

    LoadGLExtensions();

    camera = new (std::nothrow) Camera;
    if (camera == nullptr) return false;
    if (!camera->Init()) {
        delete camera;
        camera = nullptr;
        return false;
    }
    camera->position = Vec3{0.0f, 0.0f, 0.0f};
    camera->zNear = kStartZNear;
    camera->zFar = kStartZFar;
    camera->BindCvars();

    if (!WorldInit()) {
        ReportError("Failed to init Application3D layer");
        return false;
    }
    RememberCameraHome(*camera);
    return true;
}

void Application3DFrame() {
    MeasureFrameRate(&frameRate, timer->GetTime());

    camera->UpdateView();
    camera->Apply(kApplyAll);

    // While the console is open it hides the keys from the steps up to
    // RestoreKeys.
    console->ProcessKeys();
    // A quit typed or bound in this frame acts at once: the world's step and
    // crawl, the costly part of a frame, do not run for a frame nobody sees.
    if (QuitRequested == 0) {
        StepFreeFlyCamera();
        StepMouseOrbit();
        WorldFrame();
        WritePendingMeshExport();
    }
    console->RestoreKeys();

    // Drawn last, over the world.
    console->Draw();
}

void Application3DShutdown() {
    StopFrameRecording();
    WorldShutdown();
    delete camera;
    camera = nullptr;
    if (console != nullptr) SaveConsoleHistory(*console);
    delete console;
    console = nullptr;
    cvarRemoveAll();
}
