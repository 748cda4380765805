#include "platform/video_system.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether SDL fell back to a driver that shows nothing (it does so when no
// display is reachable). Asking for one explicitly through SDL_VIDEODRIVER
// is honoured.
bool IsInvisibleFallback() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

}  // namespace

bool OpenVideoSystem() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The reason helps whoever reads the terminal; the user sees the box.
        std::fprintf(stderr, "video: %s\n", SDL_GetError());
        return false;
    }
    if (IsInvisibleFallback()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::fprintf(stderr, "video: no display to open a window on\n");
        return false;
    }
    return true;
}
