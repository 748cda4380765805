/*
 * Formats an error once, then hands the text to the capture if one is set, else to a message box,
 * else to standard error.
 */
#include "platform/error_box.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

int QuitRequested = 0;

namespace {

ErrorCapture errorCapture = nullptr;

}  // namespace

void SetErrorCapture(ErrorCapture capture) {
    errorCapture = capture;
}

int ReportError(const char* format, ...) {
    char text[kErrorTextMax + 1];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // A negative result means formatting failed and the buffer may hold no terminator, so an empty
    // text is reported instead.
    if (written < 0) text[0] = '\0';

    if (errorCapture != nullptr) {
        errorCapture(text);
        return kErrorBoxOk;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text, nullptr) == 0) {
        return kErrorBoxOk;
    }
    std::fprintf(stderr, "Error: %s\n", text);
    std::fflush(stderr);
    return kErrorBoxNotShown;
}
