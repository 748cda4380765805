#pragma once

#include "platform/key_state.h"

// The cursor sampled once per frame, in client pixels (y counting upward
// from the bottom row) and as fractions of the client size, the three
// buttons in the four-state scheme of the keys, and a wheel total per frame.
class MouseHandler {
  public:
    static constexpr int kButtonCount = 3;  // left, right, middle
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kMiddle = 2;

    // All fields zero.
    MouseHandler();

    // Called for button, motion and wheel events: adds wheelDelta (signed, in
    // the classic units of 120 per notch) to the pending wheel sum and takes
    // the three button flags. x and y are not used: the position is sampled
    // in Update.
    void OnMouseEvent(bool left, bool right, bool middle, int x, int y, int wheelDelta);

    // Once per frame, first of all per-frame work: samples the cursor in the
    // client area of the process-wide display and applies UpdateFrom. Without
    // a display (or its window) the position part is skipped; wheel and
    // buttons are still updated.
    void Update();

    // The per-frame arithmetic for a cursor at (clientX, clientY) in window
    // pixels (y counting down from the top row) in a client area of the given
    // size. A zero width or height keeps the previous fractions of that axis
    // (they would not be finite).
    void UpdateFrom(int clientX, int clientY, int clientWidth, int clientHeight);

    // Read directly (the camera reads fx and fy).
    int buttonState[kButtonCount];     // KeyState of each button, from Update
    int buttonDown[kButtonCount];      // flags of the latest mouse event
    int buttonPrevDown[kButtonCount];  // buttonDown as of the previous Update
    int x, y;                          // client pixels, y upward from 0
    int dx, dy;                        // change since the previous Update
    float fx, fy;                      // x / width, y / height
    float fdx, fdy;                    // dx / width, dy / height
    int wheel;                         // wheel sum of the last frame
    int wheelAccum;                    // wheel sum since the latest Update

  private:
    // The wheel and button part of Update.
    void UpdateWheelAndButtons();
};

// The process-wide mouse; null until start-up creates it.
extern MouseHandler* mouse;
