#pragma once

#include <SDL.h>

// F11 and Alt+Enter switch the open display between its window and desktop
// full screen (Display::ToggleDesktopFullScreen). Returns true when the key
// event is one of these and so consumed: it does not reach the keyboard,
// where Enter would also run the console's line. Auto-repeats of a held key
// are consumed without toggling again.
bool HandleDisplayToggleKey(const SDL_KeyboardEvent& event);
