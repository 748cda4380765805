#include "app/foundation.h"

#include <new>

#include "app/application3d.h"
#include "app/command_line.h"
#include "app/data_folder_choice.h"
#include "app/frame_capture.h"
#include "app/frame_pacing.h"
#include "app/startup_scripts.h"
#include "console/key_bindings.h"
#include "console/command.h"
#include "console/console.h"
#include "console/config_save.h"
#include "console/exec_command.h"
#include "platform/cd/audio.h"
#include "platform/cd/cd_audio.h"
#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/timer.h"

namespace {

// The display's notices (a window size other than the one asked for) go to
// the console.
void PrintDisplayNotice(const char* line) {
    Printf("%s", line);
}

// The display is stored before InitDisplay runs, since the window reaches
// it through the pointer as soon as it exists.
bool CreateDisplay() {
    display = new (std::nothrow) Display;
    if (display != nullptr && display->InitDisplay()) return true;
    delete display;
    display = nullptr;
    ReportError("Failed to create display object");
    return false;
}

// Steps 1 to 5: the objects that do not need a window.
bool CreateDeviceObjects() {
    timer = new (std::nothrow) Timer;
    if (timer == nullptr) {
        ReportError("Failed to create timer object");
        return false;
    }
    keyboard = new (std::nothrow) KeyboardHandler;
    if (keyboard == nullptr) {
        ReportError("Failed to create keyboard handler object");
        return false;
    }
    mouse = new (std::nothrow) MouseHandler;
    if (mouse == nullptr) {
        ReportError("Failed to create mouse handler object");
        return false;
    }
    cdAudio = new (std::nothrow) CDAudio;
    if (cdAudio == nullptr) {
        ReportError("Failed to create CD Audio object");
        return false;
    }
    // Without a CD device the CD commands simply have none.
    cdAudio->Init();
    audio = new (std::nothrow) Audio;
    if (audio == nullptr || !audio->Init()) {
        delete audio;
        audio = nullptr;
        ReportError("Failed to create audio object");
        return false;
    }
    return true;
}

// The command line's '+' lines, as if typed, before the first frame.
void RunStartupConsoleLines() {
    for (const std::string& line : StartupConsoleLines()) cmdExecLine(line.c_str());
}

// Everything from the Application3D layer on, once the display exists.
bool InitOverDisplay() {
    if (!Application3DInit()) {
        ReportError("Foundation level failed to initialize");
        return false;
    }
    PrintDataFolderOnConsole();
    // The default pace, which the kept settings and the command line may
    // change.
    StartFramePacing();
    RegisterExecCommand();
    RegisterBindingCommands();
    RegisterConfigCommands();
    // Kept settings first, so that the command line's lines win over them.
    RunStartupScripts();
    RunStartupConsoleLines();
    return true;
}

}  // namespace

bool FoundationInit() {
    if (!CreateDeviceObjects()) return false;
    if (!CreateDisplay()) return false;
    display->Clear();
    display->SetNoticeHandler(PrintDisplayNotice);
    display->HandOverKeyboard(keyboard);
    display->HandOverMouse(mouse);
    display->HandOverCDAudio(cdAudio);
    return InitOverDisplay();
}

bool FoundationInitOffscreen(int width, int height) {
    if (!CreateDeviceObjects()) return false;
    display = new (std::nothrow) Display;
    if (display == nullptr) {
        ReportError("Failed to create display object");
        return false;
    }
    display->InitOffscreen(width, height);
    display->Clear();
    display->SetNoticeHandler(PrintDisplayNotice);
    return InitOverDisplay();
}

void FoundationFrame() {
    mouse->Update();
    keyboard->Update();
    display->Clear();
    Application3DFrame();
    CaptureFrame();
    display->Swap();
    keyboard->EndFrame();
}

void FoundationShutdown() {
    // While the console, the cvars and the bindings still exist.
    SaveConfigAtExit();
    Application3DShutdown();
    delete display;
    display = nullptr;
    delete audio;
    audio = nullptr;
    delete cdAudio;
    cdAudio = nullptr;
    delete mouse;
    mouse = nullptr;
    delete keyboard;
    keyboard = nullptr;
    delete timer;
    timer = nullptr;
}
