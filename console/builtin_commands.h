#pragma once
// The application's built-in console commands and render-state cvars:
// "quit" and "exit" end the main loop, "error" shows one word in the error
// box, "setMode" switches between the window and a full-screen mode,
// "cdAudio" drives the CD player, and the change callbacks of "polygonMode",
// "cullFace", "depthTest" and "clearColor" apply their values to OpenGL.
//
// The cvars themselves are registered with the application's other cvars;
// this module only gives them their handlers (InstallBuiltinCommands).
// They are kept apart from console_commands.h because none of them touches
// the console: each drives the main loop, the error box, the display, the
// CD player or GL (the display and the CD player through seams its tests
// replace: DisplayModeSwitch, CdAudioControl).

// What "setMode" needs of the display. The application forwards to the
// process-wide display; tests put a fake in its place.
class DisplayModeSwitch {
  public:
    virtual ~DisplayModeSwitch() = default;
    // Returns true when the requested mode is active. A zero width, height or
    // depth leaves that property of the full-screen mode unchanged.
    virtual bool SetMode(bool fullScreen, int width, int height, int bitsPerPixel) = 0;
    // Whether the display has a mode with this many bits per pixel.
    virtual bool OffersDepth(int bitsPerPixel) = 0;
};

// Largest width or height "setMode" asks for; beyond it no display has a
// mode and the window system would refuse the window.
constexpr int kMaxModeSide = 16384;

// What "cdAudio" needs of the CD player. The application forwards to the
// process-wide CD audio object; tests put a fake in its place.
class CdAudioControl {
  public:
    virtual ~CdAudioControl() = default;
    virtual bool Init() = 0;  // true when the device was opened
    virtual void Shutdown() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Eject() = 0;
    virtual void CloseDoor() = 0;
    virtual bool Play(int track) = 0;  // true when playback started
    virtual void SetPlayThrough(bool playThrough) = 0;
};

// Runs "setMode" with the words of its line: no argument returns to the
// window, otherwise width, height and depth (missing ones 0, which keeps
// that property of the current mode) ask for a full-screen mode. A width or
// height that is given must be 1 to kMaxModeSide and a depth other than 0
// one the display offers; otherwise the reason and "SetMode: failed" are
// printed and no mode change is tried. Prints the outcome. A null target
// reports failure.
void RunSetMode(DisplayModeSwitch* target, int argc, const char* const* argv);

// Runs "cdAudio" with the words of its line: the sub-commands init,
// shutdown, stop, pause, eject, close, play <track> and playthru <0|1>,
// compared ignoring case. Only init and play print. A null player behaves
// like a CD device that is not open: init and play report failure, the
// others do nothing.
void RunCdAudio(CdAudioControl* player, int argc, const char* const* argv);

// Applies the render-state values to the current GL context.
// polygonMode: 0 points, 1 lines, any other value fill (both faces).
void ApplyPolygonMode(int mode);
// cullFace: 0 disables culling, 1 culls back faces, 2 front faces, any other
// value enables culling and keeps the face chosen before.
void ApplyCullFace(int mode);
// depthTest: non-zero enables depth testing, 0 disables it.
void ApplyDepthTest(int enabled);
// clearColor: red, green, blue, alpha.
void ApplyClearColor(const float rgba[4]);

// Installs the handlers of "quit", "exit", "error", "setMode", "cdAudio" and
// the change callbacks of the four render-state cvars. Safe to call again.
void InstallBuiltinCommands();
