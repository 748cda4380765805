#include <SDL.h>

#include "platform/display.h"
#include "platform/error_box.h"

namespace {

// Whether a display mode has the given bits per pixel. A 32-bit request
// also matches the 24-bit colour formats stored in four bytes.
bool HasBits(const SDL_DisplayMode& mode, int bits) {
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits ||
           static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8 == bits;
}

// Finds the display mode with the wanted width, height and bits (0 keeps
// the current mode's value); of several, the first listed (the highest
// refresh rate). False when there is none.
bool FindMode(int displayIndex, int width, int height, int bits, SDL_DisplayMode* found) {
    SDL_DisplayMode current;
    if (SDL_GetCurrentDisplayMode(displayIndex, &current) != 0) return false;
    int wantedWidth = width != 0 ? width : current.w;
    int wantedHeight = height != 0 ? height : current.h;
    int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(displayIndex, i, &mode) != 0) continue;
        if (mode.w != wantedWidth || mode.h != wantedHeight) continue;
        if (bits != 0 ? !HasBits(mode, bits) : mode.format != current.format) continue;
        *found = mode;
        return true;
    }
    // Some systems list no modes at all: the current one still serves a
    // request that changes nothing.
    if (wantedWidth == current.w && wantedHeight == current.h &&
        (bits == 0 || HasBits(current, bits))) {
        *found = current;
        return true;
    }
    return false;
}

}  // namespace

bool Display::OffersDepth(int bitsPerPixel) const {
    int displayIndex = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (displayIndex < 0) displayIndex = 0;
    SDL_DisplayMode mode;
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(displayIndex, i, &mode) == 0 && HasBits(mode, bitsPerPixel)) {
            return true;
        }
    }
    return SDL_GetCurrentDisplayMode(displayIndex, &mode) == 0 && HasBits(mode, bitsPerPixel);
}

bool Display::SetMode(bool goFullScreen, int width, int height, int bitsPerPixel) {
    const bool focused =
        window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (!goFullScreen) {
        if (fullScreen || desktopFullScreen) {
            RestoreWindowed();
            if (focused) KeepFocus();
        }
        return true;
    }
    int displayIndex = window != nullptr ? SDL_GetWindowDisplayIndex(window) : -1;
    SDL_DisplayMode mode;
    if (window == nullptr || displayIndex < 0 ||
        !FindMode(displayIndex, width, height, bitsPerPixel, &mode) ||
        SDL_SetWindowDisplayMode(window, &mode) != 0 ||
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        ReportError("Could not change video mode to %dx%dx%d", width, height, bitsPerPixel);
        if (window != nullptr) SDL_RaiseWindow(window);
        return false;
    }
    fullScreen = true;
    desktopFullScreen = false;
    SDL_RaiseWindow(window);
    // The viewport follows the size the window really took, now and not
    // only when (or if) a size event arrives. A window that did not take
    // the mode's size (no window manager carried the request out) has not
    // changed mode: it goes back to the 640x480 window, and the change
    // failed.
    const bool taken = FollowRealSize(mode.w, mode.h);
    if (!taken) RestoreWindowed();
    if (focused) KeepFocus();
    return taken;
}

void Display::KeepFocus() {
    // Going full screen and back may unmap the window for a moment, which
    // hands the keyboard focus to the root window when no window manager
    // gives it back.
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

void Display::ToggleDesktopFullScreen() {
    if (window == nullptr) return;
    const bool focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (fullScreen || desktopFullScreen) {
        RestoreWindowed();
        if (focused) KeepFocus();
        return;
    }
    const int displayIndex = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(displayIndex < 0 ? 0 : displayIndex, &desktop) != 0 ||
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Notice("Display: full screen was refused: %s\n", SDL_GetError());
        return;
    }
    desktopFullScreen = true;
    SDL_RaiseWindow(window);
    FollowRealSize(desktop.w, desktop.h);
    if (focused) KeepFocus();
}

void Display::RestoreWindowed() {
    fullScreen = false;
    desktopFullScreen = false;
    if (window == nullptr) return;
    SDL_SetWindowFullscreen(window, 0);
    int displayIndex = SDL_GetWindowDisplayIndex(window);
    if (displayIndex < 0) displayIndex = 0;
    SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    FollowRealSize(kWindowWidth, kWindowHeight);
}
