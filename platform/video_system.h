#pragma once

// The process's use of the video system (windows, GL, events), counted so
// that a display and test contexts can share it.

// Opens the video system (a no-op when already open) and sets the window
// behaviour the program relies on: closing the window only asks to quit,
// and a full-screen window stays when it loses focus. False when no display
// can be reached (SDL's invisible fallback drivers count as none unless
// SDL_VIDEODRIVER names them).
bool OpenVideoSystem();

// Undoes one successful OpenVideoSystem.
void CloseVideoSystem();
