/*
 * Matches key events against F11 and Alt+Enter, and passes only a fresh press on to the registered
 * display.
 */
#include "platform/display_toggle_keys.h"

#include "platform/display.h"
#include "platform/window_proc.h"

namespace {

bool IsToggleKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return enter && (key.mod & KMOD_ALT) != 0;
}

}  // namespace

bool HandleDisplayToggleKey(const SDL_KeyboardEvent& event) {
    if (!IsToggleKey(event.keysym)) return false;
    Display* target = WindowTargets().display;
    if (event.type == SDL_KEYDOWN && event.repeat == 0 && target != nullptr) {
        target->ToggleDesktopFullScreen();
    }
    // Key releases, and presses while no display is registered, are consumed as well.
    return true;
}
