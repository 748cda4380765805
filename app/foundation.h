#pragma once
// The foundation level: the platform objects, created in a fixed order at
// start-up, driven once per frame and destroyed in reverse.

// Timer, keyboard, mouse, CD audio (its device opened, failure ignored),
// audio, display with one clear and the hand-overs, then the Application3D
// layer. Reports the first failure with ReportError and returns false;
// objects already created stay for FoundationShutdown.
bool FoundationInit();

// The same with no window: the display draws into the GL context current
// on this thread (an offscreen one), width x height pixels, and receives no
// events.
bool FoundationInitOffscreen(int width, int height);

// One frame: mouse and keyboard updates (key bindings fire), clear, the
// application frame, swap, the keyboard's end of frame.
void FoundationFrame();

// Destroys whatever exists, in reverse order of creation, and sets each
// pointer back to null. Safe after a partial start-up and when run twice.
void FoundationShutdown();
