#pragma once

// The process's video system (windows, GL, events). It is opened at most
// once per process and stays open until the process ends: closing it would
// unload the GL driver while its last allocations are still accounted for,
// and a display or test context created later reuses it.

// Opens the video system (a no-op when already open) and sets the window
// behaviour the program relies on: closing the window only asks to quit,
// and a full-screen window stays when it loses focus. False when no display
// can be reached (SDL's invisible fallback drivers count as none unless
// SDL_VIDEODRIVER names them).
bool OpenVideoSystem();
