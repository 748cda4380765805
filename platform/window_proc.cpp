#include "platform/window_proc.h"

#include <SDL.h>

#include <climits>
#include <cstring>

#include "platform/cd/cd_audio.h"
#include "platform/display.h"
#include "platform/display_toggle_keys.h"
#include "platform/error_box.h"
#include "platform/key_translation.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/utf8_decode.h"
#include "platform/window_proc_sdl.h"

namespace {

// Wheel units per notch, as the classic wheel message counts them.
constexpr int kWheelDeltaPerNotch = 120;

WindowProcTargets targets;

// Buttons held, as the latest mouse events left them.
Uint32 buttonMask = 0;

void SendMouse(int x, int y, int wheelDelta) {
    if (targets.mouse == nullptr) return;
    targets.mouse->OnMouseEvent((buttonMask & SDL_BUTTON_LMASK) != 0,
                                (buttonMask & SDL_BUTTON_RMASK) != 0,
                                (buttonMask & SDL_BUTTON_MMASK) != 0, x, y, wheelDelta);
}

// The mask bit of a button; 0 for numbers beyond the mask (extra buttons of
// some mice, which the mouse does not track).
Uint32 ButtonBit(int button) {
    if (button < 1 || button > 32) return 0;
    return Uint32{1} << (button - 1);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (targets.display != nullptr) targets.display->OnResize(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The window stays until shutdown; the main loop ends first.
            QuitRequested = 1;
            break;
        default:
            break;
    }
}

// Modifiers of the latest key event: text events carry none of their own,
// and they follow the key-down that typed them.
int latestModifiers = 0;

void OnKey(const SDL_KeyboardEvent& event) {
    latestModifiers = ModifiersFromSdl(event.keysym.mod);
    if (HandleDisplayToggleKey(event)) return;
    if (targets.keyboard == nullptr) return;
    int code = KeyCodeFromSdlKey(event.keysym.sym, event.keysym.scancode);
    if (code == 0) return;
    if (event.type == SDL_KEYDOWN) {
        targets.keyboard->OnKeyDown(code, latestModifiers,
                                    KeyPositionFromSdlScancode(event.keysym.scancode));
    } else {
        targets.keyboard->OnKeyUp(code);
    }
}

// One text event holds a few characters of UTF-8; each becomes one queued
// character.
void OnText(const SDL_TextInputEvent& event) {
    if (targets.keyboard == nullptr) return;
    const size_t length = strnlen(event.text, sizeof event.text);
    size_t at = 0;
    while (at < length) {
        uint32_t character = 0;
        at += DecodeUtf8(event.text + at, length - at, &character);
        targets.keyboard->OnText(character, latestModifiers);
    }
}

}  // namespace

namespace {

// The key left of 1 opens the console and never types. On layouts where it
// is a dead key (the German caret) the text input would combine it with the
// next key ('^' then 'C' gives a C with a circumflex), so its key-down
// restarts the text input, which drops the composition it began. SDL calls
// this as it queues the key-down, before it reads the next key from the
// window system, so a fast next key is not combined either.
int EndCompositionAtConsoleKey(void* /*unused*/, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.keysym.scancode == SDL_SCANCODE_GRAVE) {
        SDL_StartTextInput();
    }
    return 1;
}

}  // namespace

void StartTextInput() {
    SDL_StartTextInput();
    // Installed once; later hand-overs keep it.
    static const bool watching = (SDL_AddEventWatch(EndCompositionAtConsoleKey, nullptr), true);
    (void)watching;
}

WindowProcTargets& WindowTargets() {
    return targets;
}

int ClassicWheelDelta(int notches, bool flipped) {
    long delta = static_cast<long>(notches) * kWheelDeltaPerNotch;
    if (flipped) delta = -delta;
    if (delta > SHRT_MAX) delta = SHRT_MAX;
    if (delta < SHRT_MIN) delta = SHRT_MIN;
    return static_cast<int>(delta);
}

void WindowProc(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text);
            break;
        case SDL_MOUSEMOTION:
            buttonMask = event.motion.state;
            SendMouse(event.motion.x, event.motion.y, 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
            buttonMask |= ButtonBit(event.button.button);
            SendMouse(event.button.x, event.button.y, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            buttonMask &= ~ButtonBit(event.button.button);
            SendMouse(event.button.x, event.button.y, 0);
            break;
        case SDL_MOUSEWHEEL:
            SendMouse(
                event.wheel.mouseX, event.wheel.mouseY,
                ClassicWheelDelta(event.wheel.y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED));
            break;
        default:
            break;
    }
}

PumpResult PumpEvent() {
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
        if (targets.cdAudio != nullptr) targets.cdAudio->Poll();
        return PumpResult::Empty;
    }
    if (event.type == SDL_QUIT) return PumpResult::Quit;
    WindowProc(event);
    return PumpResult::Handled;
}

void PostWindowCloseRequest() {
    if (targets.display == nullptr || targets.display->Window() == nullptr) return;
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(targets.display->Window());
    SDL_PushEvent(&event);
}
