#pragma once

// The window event routing and the event half of the main loop. SDL events
// are routed to the process-wide display and to the objects handed over to
// it.

class Display;
class OpenGLHandler;
class KeyboardHandler;
class MouseHandler;
class CDAudio;

// What one turn of event handling did.
enum class PumpResult {
    Handled,  // one pending event was removed and routed
    Empty,    // nothing was pending (the CD audio object has been polled)
    Quit,     // a quit event (from the system or a SIGINT/SIGTERM) was removed
};

// Removes the next pending event and routes it through WindowProc. When no
// event is pending, polls the handed-over CD audio object (if any) and
// returns Empty: the caller then runs a frame. Never waits.
PumpResult PumpEvent();

// The objects the routing feeds, null until handed over. Events for an
// object that has not been handed over are dropped.
struct WindowProcTargets {
    Display* display = nullptr;  // the display whose window is open
    OpenGLHandler* glHandler = nullptr;
    KeyboardHandler* keyboard = nullptr;
    MouseHandler* mouse = nullptr;
    CDAudio* cdAudio = nullptr;
};

// Turns on the platform's text input, which delivers typed characters
// (layout, dead keys and compositions applied) to the keyboard's OnText.
// Called when the keyboard is handed over.
void StartTextInput();

// The current targets, for the display's hand-overs.
WindowProcTargets& WindowTargets();

// The signed 16-bit wheel delta of the classic wheel message for `notches`
// wheel steps away from the user (negative: towards), 120 per notch, with
// the direction reversed for a flipped wheel and the result held within
// 16 bits.
int ClassicWheelDelta(int notches, bool flipped);

// Queues the close request the window manager sends when the user closes
// the open display's window. Nothing without a window.
void PostWindowCloseRequest();
