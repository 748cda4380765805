// The console's drawing as it was before the vertex-array batch: one
// begin/end pair per character, and every row of the text walked and drawn,
// the rows above the window included. Kept as the baseline the benchmark
// measures the batch against, and that the drawing test compares pixels
// with. It draws what the console drew then: no cursor, no scrollback, no
// statistics line.
#pragma once

#include <GL/gl.h>

#include <cstring>

#include "console/console.h"
#include "console/console_draw_rows.h"
#include "console/console_overlay_state.h"
#include "textures/texture.h"

namespace console_baseline {

constexpr int kFontCells = 16;
constexpr int kFontFirstCellRow = 2;
constexpr double kOverlayDepth = 1000.0;

struct RowStyle {
    float width;
    bool squeeze;
    float squeezeLimit;
};

inline float SqueezedX(const RowStyle& style, float x) {
    if (style.squeeze && x / style.width < style.squeezeLimit) return 0.0f;
    return x;
}

inline void DrawCharacters(const RowStyle& style, const char* chars, int count, int firstColumn) {
    const float cell = 1.0f / kFontCells;
    for (int i = 0; i < count; ++i) {
        const int code = static_cast<unsigned char>(chars[i]);
        const float s = static_cast<float>(code % kFontCells) * cell;
        const float t = static_cast<float>(code / kFontCells - kFontFirstCellRow) * cell;
        const float left = SqueezedX(style, static_cast<float>(firstColumn + i));
        const float right = SqueezedX(style, static_cast<float>(firstColumn + i + 1));
        glBegin(GL_QUADS);
        glTexCoord2f(s, t);
        glVertex2f(left, 0.0f);
        glTexCoord2f(s + cell, t);
        glVertex2f(right, 0.0f);
        glTexCoord2f(s + cell, t + cell);
        glVertex2f(right, 1.0f);
        glTexCoord2f(s, t + cell);
        glVertex2f(left, 1.0f);
        glEnd();
    }
}

// Draws `c` as the console did, with the drop fraction `f` given rather
// than read from the clock.
inline void Draw(const Console& c, float f) {
    if (c.width <= 0 || c.height <= 0) return;
    int promptRow = c.height - 1;
    if (!c.open) {
        if (!c.idleVisible) return;
        promptRow = c.idleDrop;
    }
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, h, 0.0, -kOverlayDepth, kOverlayDepth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    ApplyConsoleDropTransform(c.dropType, f, w, h);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SetConsoleOverlayState(c.font);
    glTranslatef(0.0f, static_cast<float>(promptRow), 0.0f);
    const RowStyle style = {w, c.dropType == 3, 1.0f - f};
    DrawCharacters(style, "]", 1, 0);
    DrawCharacters(style, c.lines[0], static_cast<int>(strnlen(c.lines[0], kConsoleLineSize)), 1);
    ConsoleRowWalker rows(c.text, static_cast<int>(strnlen(c.text, kConsoleTextSize)), c.width);
    ConsoleTextRow row;
    while (rows.Next(&row)) {
        glTranslatef(0.0f, -1.0f, 0.0f);
        DrawCharacters(style, c.text + row.start, row.length, 0);
    }

    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace console_baseline
