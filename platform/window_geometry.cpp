// Kept apart from the rest of the platform layer: the X11 headers that the
// window-manager information brings in define names (Display, None, Bool)
// that clash with the program's own.

#include "platform/window_geometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

// Pause between two looks while waiting for the window manager.
constexpr Uint32 kSettlePollMilliseconds = 10;

#if defined(SDL_VIDEO_DRIVER_X11)
// The X connection and window behind an SDL window; false when it is not
// an X11 window.
bool X11Handles(SDL_Window* window, ::Display** connection, ::Window* handle) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    *connection = info.info.x11.display;
    *handle = info.info.x11.window;
    return *connection != nullptr && *handle != 0;
}
#endif

}  // namespace

bool ReadWindowGeometry(SDL_Window* window, WindowGeometry* geometry) {
    if (window == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* connection = nullptr;
    ::Window handle = 0;
    if (X11Handles(window, &connection, &handle)) {
        XWindowAttributes attributes;
        XSync(connection, False);
        if (XGetWindowAttributes(connection, handle, &attributes) != 0) {
            // X11 windows are not scaled: a point is a pixel.
            geometry->width = geometry->pixelWidth = attributes.width;
            geometry->height = geometry->pixelHeight = attributes.height;
            return true;
        }
    }
#endif
    SDL_GetWindowSize(window, &geometry->width, &geometry->height);
    SDL_GL_GetDrawableSize(window, &geometry->pixelWidth, &geometry->pixelHeight);
    return true;
}

WindowGeometry SettleWindowGeometry(SDL_Window* window, int wantWidth, int wantHeight,
                                    double seconds) {
    WindowGeometry geometry;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (ReadWindowGeometry(window, &geometry)) {
        if (geometry.width == wantWidth && geometry.height == wantHeight) break;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond >= seconds) {
            break;
        }
        SDL_Delay(kSettlePollMilliseconds);
    }
    return geometry;
}

bool ReadCursorInWindow(SDL_Window* window, int* x, int* y) {
    if (window == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* connection = nullptr;
    ::Window handle = 0;
    if (X11Handles(window, &connection, &handle)) {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0;
        int rootY = 0;
        unsigned int buttons = 0;
        // False only when the pointer is on another screen; the coordinates
        // are then meaningless and the library's view is used instead.
        if (XQueryPointer(connection, handle, &root, &child, &rootX, &rootY, x, y, &buttons)) {
            return true;
        }
    }
#endif
    int screenX = 0;
    int screenY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window, &windowX, &windowY);
    *x = screenX - windowX;
    *y = screenY - windowY;
    return true;
}
