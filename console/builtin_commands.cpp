/*
 * Turns the words of a console line into calls on the display, the CD player, the error box and
 * the quit flag, and turns changed render-state values into GL calls. InstallBuiltinCommands
 * connects the file-local handlers to the cvars. The setMode and cdAudio handlers wrap the
 * process-wide object in a short-lived adapter and pass it, or null when there is no such object,
 * to the overload that reads the words and prints the outcome. The render-state handlers read the
 * globals behind their cvars and pass them to the Apply functions, which need a current GL
 * context.
 */
#include "console/builtin_commands.h"

#include <GL/gl.h>
#include <strings.h>

#include "console/completion.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "console/cvar.h"
#include "console/cvar_text.h"
#include "platform/cd/cd_audio.h"
#include "platform/display.h"
#include "platform/error_box.h"

namespace {

bool SameWord(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

// The words RunCdAudio takes, for Tab completion.
const char* const kCdAudioWords[] = {"init",  "shutdown", "stop", "pause",
                                     "eject", "close",    "play", "playthru"};

// The argument is ignored: the same list is offered whatever it holds.
ArgumentChoices CdAudioChoices(const std::string&) {
    return WordChoices(kCdAudioWords);
}

// 0 is out of range, so a caller must not test a side that was left out and defaulted to 0.
bool SideInRange(int side) {
    return side >= 1 && side <= kMaxModeSide;
}

}  // namespace

// The words are checked before the target is asked for a mode, so a bad size is explained even
// when the target is null.
void RunSetMode(DisplayModeSwitch* target, int argc, const char* const* argv) {
    if (argc <= 1) {
        const bool ok = target != nullptr && target->SetMode(false, 0, 0, 0);
        if (ok) {
            Printf("SetMode: sucessfully set to windows mode\n");
        } else {
            Printf("SetMode: failed\n");
        }
        return;
    }
    const int width = cvarParseInt(argv[1]);
    const int height = argc > 2 ? cvarParseInt(argv[2]) : 0;
    const int bits = argc > 3 ? cvarParseInt(argv[3]) : 0;
    // Height is tested only when given: "setMode 800" passes with height 0 and asks for the
    // current height, while "setMode 800 0" is refused. The message repeats the words as typed,
    // not the parsed numbers.
    if (!SideInRange(width) || (argc > 2 && !SideInRange(height))) {
        Printf("SetMode: width and height must be 1 to %d (got %s x %s)\n", kMaxModeSide, argv[1],
               argc > 2 ? argv[2] : "current");
        Printf("SetMode: failed\n");
        return;
    }
    // A depth of 0 keeps the current one.
    if (bits != 0 && target != nullptr && !target->OffersDepth(bits)) {
        Printf("SetMode: the display offers no mode with %s bits per pixel\n", argv[3]);
        Printf("SetMode: failed\n");
        return;
    }
    // A null target skips the depth test above and becomes a plain failure here.
    const bool ok = target != nullptr && target->SetMode(true, width, height, bits);
    if (ok) {
        // These are the requested numbers, so "setMode 800" reports 800x0x0 when it succeeds.
        Printf("SetMode: sucessfully set to %dx%dx%d\n", width, height, bits);
    } else {
        Printf("SetMode: failed\n");
    }
}

void RunCdAudio(CdAudioControl* player, int argc, const char* const* argv) {
    if (argc < 2) return;
    const char* word = argv[1];
    if (SameWord(word, "init")) {
        const bool ok = player != nullptr && player->Init();
        Printf("CD Audio Init() %s\n", ok ? "sucessful" : "failed");
        return;
    }
    // At most one of these words can match. None of them returns, but the later tests look for
    // other words, so nothing further happens.
    if (player != nullptr) {
        if (SameWord(word, "shutdown")) player->Shutdown();
        if (SameWord(word, "stop")) player->Stop();
        if (SameWord(word, "pause")) player->Pause();
        if (SameWord(word, "eject")) player->Eject();
        if (SameWord(word, "close")) player->CloseDoor();
    }
    // The remaining sub-commands need a value, so a bare "play" ends here and prints nothing.
    if (argc < 3) return;
    if (SameWord(word, "play")) {
        const bool ok = player != nullptr && player->Play(cvarParseInt(argv[2]));
        if (ok) {
            Printf("CD Audio : Playing Track %s\n", argv[2]);
        } else {
            Printf("CD Audio : Unable To Play Track %s\n", argv[2]);
        }
    } else if (SameWord(word, "playthru")) {
        if (player != nullptr) player->SetPlayThrough(cvarParseInt(argv[2]) != 0);
    }
}

void ApplyPolygonMode(int mode) {
    GLenum fill = GL_FILL;
    if (mode == 0) fill = GL_POINT;
    if (mode == 1) fill = GL_LINE;
    glPolygonMode(GL_FRONT_AND_BACK, fill);
}

void ApplyCullFace(int mode) {
    // Returning early leaves the chosen face untouched for a later enable.
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // Any other value selects no face here; GL itself starts with back faces.
    if (mode == 1) glCullFace(GL_BACK);
    if (mode == 2) glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
}

void ApplyDepthTest(int enabled) {
    if (enabled != 0) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// This only sets GL state; the colour shows at the next clear of the colour buffer.
void ApplyClearColor(const float rgba[4]) {
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

namespace {

// Forwards "setMode" to the process-wide display.
class ProcessDisplay : public DisplayModeSwitch {
  public:
    // The display pointer is not tested here, so the adapter may be used only while display is
    // non-null; RunSetMode below checks that first.
    bool SetMode(bool fullScreen, int width, int height, int bitsPerPixel) override {
        return display->SetMode(fullScreen, width, height, bitsPerPixel);
    }
    bool OffersDepth(int bitsPerPixel) override { return display->OffersDepth(bitsPerPixel); }
};

// Forwards "cdAudio" to the process-wide CD audio object.
class ProcessCdAudio : public CdAudioControl {
  public:
    // As with the display adapter, cdAudio must be non-null for each of these calls.
    bool Init() override { return cdAudio->Init(); }
    void Shutdown() override { cdAudio->Shutdown(); }
    void Stop() override { cdAudio->Stop(); }
    void Pause() override { cdAudio->Pause(); }
    void Eject() override { cdAudio->Eject(); }
    void CloseDoor() override { cdAudio->CloseDoor(); }
    bool Play(int track) override { return cdAudio->Play(track); }
    void SetPlayThrough(bool playThrough) override { cdAudio->SetPlayThrough(playThrough); }
};

// Only raises a flag, so the current command returns normally before the program ends.
void RunQuit(int, const char* const*) {
    QuitRequested = 1;
}

void RunError(int argc, const char* const* argv) {
    // The word goes through "%s" so that a percent sign in it is shown as text and not read as a
    // format.
    if (argc > 1) ReportError("%s", argv[1]);
}

void RunSetMode(int argc, const char* const* argv) {
    ProcessDisplay target;
    // Three arguments select the public overload, so this is not recursion. The adapter lives on
    // the stack and must not be kept by the callee.
    RunSetMode(display != nullptr ? &target : nullptr, argc, argv);
}

void RunCdAudio(int argc, const char* const* argv) {
    ProcessCdAudio player;
    RunCdAudio(cdAudio != nullptr ? &player : nullptr, argc, argv);
}

// The words are ignored; the new value must already be in polygonMode when this runs. The three
// handlers below depend on their globals in the same way.
void PolygonModeChanged(int, const char* const*) {
    ApplyPolygonMode(polygonMode);
}
void CullFaceChanged(int, const char* const*) {
    ApplyCullFace(cullFace);
}
void DepthTestChanged(int, const char* const*) {
    ApplyDepthTest(depthTest);
}
void ClearColorChanged(int, const char* const*) {
    const float rgba[4] = {clearColor.x, clearColor.y, clearColor.z, clearColor.w};
    ApplyClearColor(rgba);
}

}  // namespace

void InstallBuiltinCommands() {
    ConsoleCvars& cvars = consoleCvars();
    cvars.quitCommand.SetCallback(RunQuit);
    cvars.exitCommand.SetCallback(RunQuit);
    cvars.errorCommand.SetCallback(RunError);
    cvars.setModeCommand.SetCallback(RunSetMode);
    cvars.cdAudioCommand.SetCallback(RunCdAudio);
    // The choices are attached by name, so this text has to agree with the name given in the
    // ConsoleCvars constructor.
    SetArgumentChoices("cdAudio", CdAudioChoices);
    cvars.polygonModeCvar.SetCallback(PolygonModeChanged);
    cvars.cullFaceCvar.SetCallback(CullFaceChanged);
    cvars.depthTestCvar.SetCallback(DepthTestChanged);
    cvars.clearColorCvar.SetCallback(ClearColorChanged);
}
