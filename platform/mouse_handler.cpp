/*
 * Collects mouse events between frames and turns them, with one cursor sample, into per-frame
 * values. OnMouseEvent sums wheel movement and overwrites the button flags. Update hands the
 * sampled cursor to UpdateFrom, and with or without a cursor ends in UpdateWheelAndButtons, which
 * publishes the sum and button states.
 */
#include "platform/mouse_handler.h"

#include "platform/display.h"

MouseHandler* mouse = nullptr;

MouseHandler::MouseHandler()
    : buttonState{},
      buttonDown{},
      buttonPrevDown{},
      x(0),
      y(0),
      dx(0),
      dy(0),
      fx(0.0f),
      fy(0.0f),
      fdx(0.0f),
      fdy(0.0f),
      wheel(0),
      wheelAccum(0) {}

void MouseHandler::OnMouseEvent(bool left, bool right, bool middle, int, int, int wheelDelta) {
    wheelAccum += wheelDelta;
    buttonDown[kLeft] = left ? 1 : 0;
    buttonDown[kRight] = right ? 1 : 0;
    buttonDown[kMiddle] = middle ? 1 : 0;
}

void MouseHandler::Update() {
    int clientX = 0;
    int clientY = 0;
    if (display == nullptr || !display->CursorInClient(&clientX, &clientY)) {
        UpdateWheelAndButtons();
        return;
    }
    UpdateFrom(clientX, clientY, display->clientWidth, display->clientHeight);
}

void MouseHandler::UpdateFrom(int clientX, int clientY, int clientWidth, int clientHeight) {
    // Flips the axis: in a height of 600, clientY 0 becomes 599 and clientY 599 becomes 0.
    int yUp = clientHeight - clientY - 1;
    // Both differences need the old x and y, so they come before the overwrite.
    dx = clientX - x;
    dy = yUp - y;
    x = clientX;
    y = yUp;
    if (clientWidth != 0) {
        float invW = 1.0f / static_cast<float>(clientWidth);
        fx = static_cast<float>(x) * invW;
        fdx = static_cast<float>(dx) * invW;
    }
    if (clientHeight != 0) {
        float invH = 1.0f / static_cast<float>(clientHeight);
        fy = static_cast<float>(y) * invH;
        fdy = static_cast<float>(dy) * invH;
    }
    UpdateWheelAndButtons();
}

void MouseHandler::UpdateWheelAndButtons() {
    wheel = wheelAccum;
    wheelAccum = 0;
    for (int b = 0; b < kButtonCount; ++b) {
        buttonState[b] = KeyStateFrom(buttonDown[b] != 0, buttonPrevDown[b] != 0);
        // Must follow KeyStateFrom, which compares the new flag with the previous Update's.
        buttonPrevDown[b] = buttonDown[b];
    }
}
