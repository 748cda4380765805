/*
 * Copies the clipboard's text into a std::string, up to the byte limit, then frees the buffer SDL
 * handed out.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include <cstring>

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::string();
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::string();
    std::string result(text, strnlen(text, kClipboardMaxBytes));
    SDL_free(text);
    return result;
}
