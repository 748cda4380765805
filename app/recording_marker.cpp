#include "app/recording_marker.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// Sizes in pixels: the height of a digit, the margin to the window's edges.
constexpr float kDigitHeight = 16.0f;
constexpr float kDigitWidth = kDigitHeight / 2.0f;
constexpr float kStroke = 2.0f;
constexpr float kDigitGap = 4.0f;
constexpr float kMargin = 8.0f;

// The seven segments of each digit, bit 0 to 6: top, top right, bottom
// right, bottom, bottom left, top left, middle.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                         0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Rect(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

// A digit with its top left corner at (x, y), y counting down.
void Digit(int digit, float x, float y) {
    const unsigned bits = kSegments[digit];
    const float w = kDigitWidth;
    const float h = kDigitHeight;
    const float m = h / 2.0f;
    if (bits & 0x01) Rect(x, y, x + w, y + kStroke);
    if (bits & 0x02) Rect(x + w - kStroke, y, x + w, y + m);
    if (bits & 0x04) Rect(x + w - kStroke, y + m, x + w, y + h);
    if (bits & 0x08) Rect(x, y + h - kStroke, x + w, y + h);
    if (bits & 0x10) Rect(x, y + m, x + kStroke, y + h);
    if (bits & 0x20) Rect(x, y, x + kStroke, y + m);
    if (bits & 0x40) Rect(x, y + m - kStroke / 2.0f, x + w, y + m + kStroke / 2.0f);
}

}  // namespace

void DrawRecordingMarker(int frames) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    char text[16];
    const int digits = std::snprintf(text, sizeof text, "%d", frames < 0 ? 0 : frames);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport[2], viewport[3], 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const float width = viewport[2];
    float x = width - kMargin - digits * (kDigitWidth + kDigitGap);
    const float y = kMargin;
    glBegin(GL_QUADS);
    glColor3f(0.9f, 0.1f, 0.1f);
    // The dot: a square the height of a digit, left of the number.
    Rect(x - kDigitGap - kDigitHeight, y, x - kDigitGap, y + kDigitHeight);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < digits; ++i) {
        Digit(text[i] - '0', x, y);
        x += kDigitWidth + kDigitGap;
    }
    glEnd();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
