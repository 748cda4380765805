#pragma once
// The window's size and the cursor as the window system has them, read from
// the window system itself rather than from the library's idea of them:
// after a refused or ignored mode change (no window manager, a window
// manager that picks another size) the library may believe in a size the
// window never got.

struct SDL_Window;

// A client area, in points (the unit of window positions and the cursor)
// and in pixels of the GL drawable (larger on high-DPI displays).
struct WindowGeometry {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The client area now. On X11 it is the X window's own geometry after a
// round trip to the server; elsewhere what the library reports. False
// without a window.
bool ReadWindowGeometry(SDL_Window* window, WindowGeometry* geometry);

// Waits up to `seconds` for the client area to become wantWidth x
// wantHeight points (window managers apply size changes after a delay),
// then returns it as ReadWindowGeometry has it: the wanted size when it came
// in time, otherwise the size the window really kept.
WindowGeometry SettleWindowGeometry(SDL_Window* window, int wantWidth, int wantHeight,
                                    double seconds);

// The cursor in client points (y counting down from the top row), also
// outside the window. On X11 asked of the server relative to the window
// itself, so a window moved by the window manager or left where a refused
// full-screen change put it still gives the right position. False without
// a window.
bool ReadCursorInWindow(SDL_Window* window, int* x, int* y);
