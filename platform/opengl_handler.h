#pragma once

#include <cstdint>

struct SDL_Window;

// How buffer swaps are timed.
enum class SwapSync {
    Off,           // at once, not waiting for the display
    Adaptive,      // synchronised, except that a late frame is shown at once
    Synchronised,  // synchronised with the display's refresh
    Refused,       // a synchronised swap was asked for and refused; swaps stay Off
};

// The OpenGL context of the application window: a double-buffered RGBA
// context with a depth buffer, compatibility profile (fixed-function GL 1.x
// works), current on the main thread from Init to Release. Keeps the GL
// viewport equal to the window's drawable area.
class OpenGLHandler {
  public:
    // Not ready, viewport 1x1.
    OpenGLHandler();
    // Runs Release.
    ~OpenGLHandler();

    OpenGLHandler(const OpenGLHandler&) = delete;
    OpenGLHandler& operator=(const OpenGLHandler&) = delete;

    // Asks for the frame-buffer configuration: 8 bits per RGBA channel, a
    // depth buffer, a stencil buffer when available, double buffering as
    // given, compatibility profile. Must run before the window is created
    // (the window's visual is chosen from it). With `relaxed` the alpha and
    // stencil requests are dropped, for drivers that offer no such format.
    static void RequestFormat(bool doubleBuffered, bool relaxed);

    // Creates a GL window (SDL window flags `flags` plus the GL flag) with the
    // closest frame-buffer format the driver offers: the full request first,
    // then the relaxed one. Null when neither works. Needs the video system.
    static SDL_Window* CreateWindowWithFormat(bool doubleBuffered, const char* title, int x, int y,
                                              int width, int height, uint32_t flags);

    // Creates the context for `window` (created with the GL flag after
    // RequestFormat), makes it current, turns off waiting for vertical sync
    // and sets the viewport to the drawable size. On failure reports the
    // failed step with ReportError and returns false, ready staying false.
    bool Init(SDL_Window* window, bool doubleBuffered);

    // Takes the context current on this thread (one of OffscreenGL's, with
    // no window) as its own: ready, single-buffered, the viewport width x
    // height. Release then leaves that context to its owner.
    void AdoptCurrentContext(int width, int height);

    // If ready: makes no context current and deletes the context. Otherwise
    // nothing (so a second call is harmless).
    void Release();

    // glClear with the selected buffers; called even for an empty mask.
    void Clear(bool colour, bool depth, bool stencil);

    // Presents the frame: swaps buffers when double-buffered, otherwise
    // flushes. Nothing when not ready.
    void Swap();

    // Sets the viewport to the window's drawable size (0x0 for a minimised
    // window). Nothing when not ready.
    void UpdateViewport();

    // Synchronised swaps on: adaptive where the driver offers it, plain
    // synchronised otherwise, Refused (and swaps unsynchronised) when the
    // driver offers neither. Off: unsynchronised. Nothing but Off or Refused
    // when not ready.
    SwapSync SetSwapSync(bool synchronised);

    // Stores the size and sets the GL viewport to (0, 0, width, height).
    void SetViewport(int width, int height);

    int ViewportWidth() const { return viewportWidth; }
    int ViewportHeight() const { return viewportHeight; }
    bool Ready() const { return ready; }

    // Whether `name` occurs anywhere in the driver's extension string (a plain
    // substring test: a name that begins or sits inside a longer extension
    // name counts as present; an empty name is present in any non-empty
    // string). Needs a current context.
    bool HasExtension(const char* name) const;

    // The substring test on a given extension string (null counts as empty).
    static bool ExtensionStringHas(const char* extensions, const char* name);

    // Entry point of a GL function by name, null when the driver has none.
    // Needs a current context.
    static void* GetProcAddress(const char* name);

  private:
    bool ready = false;
    bool doubleBuffered = false;
    void* renderContext = nullptr;
    SDL_Window* window = nullptr;
    int viewportWidth = 1;
    int viewportHeight = 1;
};
