/*
 * Blocks on SDL's event queue for a bounded time.
 */
#include "platform/event_wait.h"

#include <SDL.h>

void WaitForEventOrTimeout(double seconds) {
    const int milliseconds = static_cast<int>(seconds * 1000.0);
    if (milliseconds <= 0) return;
    // The null event pointer makes SDL leave the event queued.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}
