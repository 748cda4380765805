#pragma once

// Longest error text shown; longer formatted output is cut to this many
// characters.
constexpr int kErrorTextMax = 1023;

// What ReportError returns once the user confirmed the box.
constexpr int kErrorBoxOk = 1;
// What ReportError returns when no box could be shown (the text went to
// standard error instead).
constexpr int kErrorBoxNotShown = 0;

// Formats the arguments printf-style (cut to kErrorTextMax characters) and
// shows the text in a blocking message box captioned "Error" with one OK
// button. Where no box can be shown (no display), the text goes to standard
// error instead. With a capture installed, the text goes only to it.
int ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The flag that ends the main loop: 0 at start, only ever set to 1 (by the
// window's close request and the quit commands).
extern int QuitRequested;

// Test seam: receives each error text in place of the box. Null restores the
// box.
using ErrorCapture = void (*)(const char* text);
void SetErrorCapture(ErrorCapture capture);
