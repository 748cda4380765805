#include "platform/video_system.h"

#include <SDL.h>

#include <cstdio>

bool OpenVideoSystem() {
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // The reason helps whoever reads the terminal; the user sees the box.
    std::fprintf(stderr, "video: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void CloseVideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
