/*
 * Forwards SDL's performance counter and its frequency unchanged.
 */
#include "platform/timer_counter.h"

#include <SDL.h>

uint64_t ReadPlatformCounter() {
    return SDL_GetPerformanceCounter();
}

uint64_t PlatformCounterFrequency() {
    return SDL_GetPerformanceFrequency();
}
