#pragma once

// The four per-frame states shared by keys, mouse buttons and key bindings.
// Each frame a key's state is derived from whether it is down now and whether
// it was down at the previous update.
enum KeyState {
    KeyUp = 0,        // up now and at the previous update
    KeyDown = 1,      // down now and at the previous update (held)
    KeyPressed = 2,   // down now, up at the previous update
    KeyReleased = 3,  // up now, down at the previous update
};

// Number of distinct key states; binding tables hold one slot per state.
constexpr int kKeyStateCount = 4;

// The state that follows from the down flag now and at the previous update.
inline KeyState KeyStateFrom(bool downNow, bool downBefore) {
    if (downNow) return downBefore ? KeyDown : KeyPressed;
    return downBefore ? KeyReleased : KeyUp;
}
