/*
 * Manages the window's life from creation to shutdown and keeps the stored sizes and GL viewport
 * in step with it. Events find their receivers through the shared WindowTargets(), which
 * InitDisplay and the hand-over methods fill and Shutdown empties. Resizes and mode changes both
 * end in OnResize, the one place where a window's sizes are stored.
 */
#include "platform/display.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

#include "platform/error_box.h"
#include "platform/video_system.h"
#include "platform/window_geometry.h"
#include "platform/window_proc.h"

Display* display = nullptr;

namespace {

const char kWindowTitle[] = "Z_Uzovar3A";

// Longest notice, line break included; longer ones are cut.
constexpr int kNoticeBufferSize = 256;

}  // namespace

Display::Display() = default;

Display::~Display() {
    Shutdown();
}

SDL_Window* Display::CreateWindow(int x, int y, int width, int height, const char* title) {
    if (!OpenVideoSystem()) {
        ReportError("My_RegisterClass(): RegisterClass() failed:  ");
        ReportError("My_CreateWindow(): My_RegisterClass() failed");
        return nullptr;
    }
    // Created hidden, so nothing shows until InitDisplay has a working GL context.
    SDL_Window* created = OpenGLHandler::CreateWindowWithFormat(
        true, title, x, y, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (created == nullptr) {
        ReportError("My_CreateWindow():  hWnd failed to be created");
    }
    return created;
}

bool Display::InitDisplay() {
    window = CreateWindow(SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                          kWindowWidth, kWindowHeight, kWindowTitle);
    if (window == nullptr) {
        ReportError("InitDisplay() displayWnd failed to be created");
        return false;
    }
    WindowTargets().display = this;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The GL handler is not registered yet, so this stores the sizes without touching the
    // viewport.
    OnResize(width, height);
    if (!glHandler.Init(window, true)) {
        glHandler.Release();
        return false;
    }
    SDL_ShowWindow(window);
    // Keys are read as key events; no input method should compose them.
    SDL_StopTextInput();
    // From here on OnResize may issue GL calls; registering the handler before Init succeeded
    // would let it draw without a context.
    WindowTargets().glHandler = &glHandler;
    fullScreen = false;
    return true;
}

void Display::InitOffscreen(int width, int height) {
    clientWidth = drawableWidth = width;
    clientHeight = drawableHeight = height;
    glHandler.AdoptCurrentContext(width, height);
}

void Display::Shutdown() {
    // Must come first: going back to the window runs OnResize, which still needs the GL context
    // and the window.
    SetMode(false, 0, 0, 0);
    glHandler.Release();
    WindowProcTargets& targets = WindowTargets();
    // This also drops the keyboard, mouse and CD audio targets, but leaves them alone when another
    // display is the registered one.
    if (targets.display == this) targets = WindowProcTargets();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

const char* Display::Title() const {
    return window != nullptr ? SDL_GetWindowTitle(window) : "";
}

void Display::Clear() {
    glHandler.Clear(clearColour, clearDepth, clearStencil);
}

void Display::Swap() {
    glHandler.Swap();
}

bool Display::HasExtension(const char* name) const {
    return glHandler.HasExtension(name);
}

void Display::HandOverKeyboard(KeyboardHandler* keyboardHandler) {
    WindowTargets().keyboard = keyboardHandler;
    if (keyboardHandler != nullptr) StartTextInput();
}

void Display::HandOverMouse(MouseHandler* mouseHandler) {
    WindowTargets().mouse = mouseHandler;
}

void Display::HandOverCDAudio(CDAudio* cdAudioObject) {
    WindowTargets().cdAudio = cdAudioObject;
}

bool Display::CursorInClient(int* x, int* y) const {
    return ReadCursorInWindow(window, x, y);
}

void Display::OnResize(int width, int height) {
    WindowGeometry geometry;
    if (!ReadWindowGeometry(window, &geometry)) {
        // Without a real reading, points are taken as pixels, a scale of 1. Otherwise the two can
        // differ: a 640x480 window may have a 1280x960 drawable, and the viewport needs the
        // latter.
        geometry.width = geometry.pixelWidth = width;
        geometry.height = geometry.pixelHeight = height;
    }
    if (WindowTargets().glHandler == &glHandler) {
        glHandler.SetViewport(geometry.pixelWidth, geometry.pixelHeight);
        Clear();
    }
    clientWidth = geometry.width;
    clientHeight = geometry.height;
    drawableWidth = geometry.pixelWidth;
    drawableHeight = geometry.pixelHeight;
}

bool Display::FollowRealSize(int wantWidth, int wantHeight) {
    if (window == nullptr) return false;
    const WindowGeometry geometry =
        SettleWindowGeometry(window, wantWidth, wantHeight, kModeSettleSeconds);
    // Applied even when the size is not the one wanted, so the picture fits the actual window.
    // SetMode takes the false result as a failed change, while RestoreWindowed ignores it and so
    // cannot loop.
    OnResize(geometry.width, geometry.height);
    if (geometry.width == wantWidth && geometry.height == wantHeight) return true;
    Notice(
        "Display: the window is %dx%d, not the %dx%d asked for; the picture follows the window\n",
        geometry.width, geometry.height, wantWidth, wantHeight);
    return false;
}

void Display::Notice(const char* format, ...) {
    if (noticeHandler == nullptr) return;
    char line[kNoticeBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The text lives in this stack buffer, so a handler that keeps it must copy it.
    noticeHandler(line);
}
