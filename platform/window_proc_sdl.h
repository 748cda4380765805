#pragma once

#include <SDL.h>

// Routes one window-system event: size changes to the display (viewport,
// clear, client size), the close request to QuitRequested, keys with their
// key codes and modifiers, and the text input's characters, to the
// keyboard, buttons, motion and the signed wheel delta to
// the mouse. Events for objects not handed over yet are dropped.
void WindowProc(const SDL_Event& event);
