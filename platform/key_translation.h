#pragma once

// The translation between the window system's keys and the system's key
// codes (platform/key_codes.h). KeyScanChar, declared with the codes, is
// built on the same translation, so both agree on the current layout.

// Key code of a key event, from SDL's layout-dependent key symbol and its
// physical scancode (both as plain ints). The symbol decides where it names
// a letter, digit, punctuation or special key; otherwise the key's position
// decides (the US key at that place). 0 when the key has no code.
int KeyCodeFromSdlKey(int sdlKeycode, int sdlScancode);

// Key code of the US key at a physical position (SDL scancode), whatever the
// layout types there; 0 for positions without one. The console toggle is the
// key at kKeyBackquote's position (left of 1) on every layout.
int KeyPositionFromSdlScancode(int sdlScancode);

// The kMod* bits (platform/keyboard_handler.h) of SDL's modifier mask.
int ModifiersFromSdl(int sdlModifiers);
