#pragma once

#include "platform/opengl_handler.h"

struct SDL_Window;
class KeyboardHandler;
class MouseHandler;
class CDAudio;

// The single application window with its OpenGL context. It switches
// between a 640x480 window and full screen, and is the target of the window
// event routing (WindowProc) that feeds the keyboard, mouse and CD audio.
class Display {
  public:
    // Size of the window's client area in windowed mode.
    static constexpr int kWindowWidth = 640;
    static constexpr int kWindowHeight = 480;
    // How long a mode change waits for the window to take the size asked
    // for: window managers resize after a short delay, and without one a
    // full-screen request may never change the window.
    static constexpr double kModeSettleSeconds = 1.5;

    // No window yet; clears colour and depth by default.
    Display();
    // Runs Shutdown.
    ~Display();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the video system (once per process), creates the window
    // "Z_Uzovar3A" (640x480 client area, centred on the primary screen,
    // resizable) and its GL context, and shows it. Reports the failing step
    // with ReportError and returns false; the window then stays until
    // Shutdown.
    bool InitDisplay();

    // No window: the program draws into the GL context current on this
    // thread (an OffscreenGL's), width x height pixels; the client and
    // drawable sizes are that size. Events never arrive.
    void InitOffscreen(int width, int height);

    // Back to windowed mode, GL context released, window destroyed (the video
    // system stays open for the rest of the process). Safe to call again or
    // without InitDisplay.
    void Shutdown();

    // Clears the buffers the three clear flags select.
    void Clear();
    // Presents the frame.
    void Swap();
    // Swap timing (see OpenGLHandler::SetSwapSync).
    SwapSync SetSwapSync(bool synchronised) { return glHandler.SetSwapSync(synchronised); }
    // The driver's extension test (see OpenGLHandler::HasExtension).
    bool HasExtension(const char* name) const;

    // fullScreen true: switches to the closest display mode with the given
    // width, height and bits per pixel (0 keeps that property as it is) and
    // covers the screen; when refused, reports "Could not change video mode
    // to %dx%dx%d" with the arguments, leaves the window as it was and
    // returns false. A window that does not take the mode's size (see
    // FollowRealSize, which says so) goes back to the 640x480 window, and
    // the result is false. fullScreen false: when full screen (a mode's or
    // the desktop's), goes back to a 640x480 window centred on the desktop;
    // returns true in any case. After a change the window's real size is
    // read back (see FollowRealSize), and a window that had the keyboard
    // focus keeps it.
    bool SetMode(bool fullScreen, int width, int height, int bitsPerPixel);

    // Whether some display mode of the window's display has this many bits
    // per pixel (32 also matches 24-bit colour stored in four bytes).
    bool OffersDepth(int bitsPerPixel) const;

    // Switches between the window and a full-screen window at the desktop's
    // own resolution, without changing the display mode. From a mode set by
    // SetMode it goes back to the window. The real size is read back.
    void ToggleDesktopFullScreen();
    // True while the desktop full-screen window of ToggleDesktopFullScreen
    // is up.
    bool DesktopFullScreen() const { return desktopFullScreen; }

    // Where the display's notices go (a size that differs from the one
    // asked for); null drops them. Each notice is one line with its line
    // break.
    using NoticeHandler = void (*)(const char* line);
    void SetNoticeHandler(NoticeHandler handler) { noticeHandler = handler; }

    // The hand-overs: from now on the window's events reach these objects
    // (keys, mouse) and the CD audio object is polled before each frame. Null
    // stops the routing.
    void HandOverKeyboard(KeyboardHandler* keyboardHandler);
    void HandOverMouse(MouseHandler* mouseHandler);
    void HandOverCDAudio(CDAudio* cdAudioObject);

    // The cursor in client pixels (y counting down from the top row), also
    // when it is outside the window. False when there is no window.
    bool CursorInClient(int* x, int* y) const;

    // A resize of the client area reported as width x height points: the
    // real size is read from the window system (the report may be the
    // library's belief rather than the window's size), then the viewport is
    // set to its pixels and cleared (once the GL context exists) and the
    // client and drawable sizes are stored. The given size is used only when
    // the window system cannot be asked.
    void OnResize(int width, int height);

    // Waits briefly for the window to take wantWidth x wantHeight points,
    // then makes the client size, the viewport and so the projection follow
    // the size it really has. When that differs, sends the notice
    // "Display: the window is <w>x<h>, not the <W>x<H> asked for; the
    // picture follows the window". True when the size is the one wanted.
    bool FollowRealSize(int wantWidth, int wantHeight);

    SDL_Window* Window() const { return window; }
    // The window's title; empty without a window.
    const char* Title() const;
    OpenGLHandler& GL() { return glHandler; }

    // Client area in points: the unit of the cursor position (the mouse).
    int clientWidth = 0;
    int clientHeight = 0;
    // The GL drawable in pixels: the viewport, the projection's aspect and
    // the console's cells use these. Equal to the client size except on
    // high-DPI displays.
    int drawableWidth = 0;
    int drawableHeight = 0;
    bool clearColour = true;
    bool clearDepth = true;
    bool clearStencil = false;
    bool fullScreen = false;

  private:
    // Opens the video system, asks for the GL frame-buffer format (the full
    // request, then without alpha and stencil) and creates the hidden window
    // with it. Null on failure, after reporting the failed step.
    SDL_Window* CreateWindow(int x, int y, int width, int height, const char* title);
    // Back to a centred 640x480 window.
    void RestoreWindowed();
    void Notice(const char* format, ...);
    // Raises the window and gives it the keyboard focus.
    void KeepFocus();

    bool desktopFullScreen = false;
    NoticeHandler noticeHandler = nullptr;

    SDL_Window* window = nullptr;
    OpenGLHandler glHandler;
};

// The process-wide display; null until start-up creates it.
extern Display* display;
