// The console's set-up and its drawing: a transparent overlay of textured
// character quads over the scene, on a grid of width x height cells covering
// the window, with an opening animation.

#include <GL/gl.h>

#include <cstring>
#include <new>

#include "console/console.h"
#include "console/console_commands.h"
#include "console/console_draw_rows.h"
#include "platform/timer.h"
#include "textures/texture.h"

namespace {

// Settings a freshly initialised console starts with.
constexpr int kDefaultDropType = 3;
constexpr double kDefaultDropTime = 0.5;
constexpr int kDefaultIdleDrop = 4;
const char kDefaultFontFile[] = "ConsoleData/Font.bmp";

// The font image is a grid of kFontCells x kFontCells character cells; the
// first cell row holds the space, so a character's cell row is its code / 16
// minus kFontFirstCellRow.
constexpr int kFontCells = 16;
constexpr int kFontFirstCellRow = 2;

// Depth range of the overlay's orthographic projection.
constexpr double kOverlayDepth = 1000.0;

// Colour of the characters: white, three quarters opaque.
constexpr float kTextAlpha = 0.75f;

void DeleteFont(Texture* font) {
    delete font;
}

double Now() {
    return timer != nullptr ? timer->GetTime() : 0.0;
}

// Progress of the opening animation in [0, 1]. A drop time of zero or less
// means no animation (the division would otherwise give NaN).
float DropFraction(const Console& c) {
    if (!(c.dropTime > 0.0)) return 1.0f;
    double f = (Now() - c.dropStart) / c.dropTime;
    if (f < 0.0) f = 0.0;
    if (f > 1.0) f = 1.0;
    return static_cast<float>(f);
}

// Applies the opening animation's transform to the model-view matrix.
// Type 3 squeezes each quad instead (see DrawCharacters); other types do
// nothing.
void ApplyDropTransform(int dropType, float f, float width, float height) {
    if (dropType == 1) {
        glTranslatef(width / 2.0f, height / 2.0f, 0.0f);
        glScalef(f, f, 1.0f);
        glRotatef(1000.0f - 1000.0f * f, 0.0f, 0.0f, 1.0f);
        glTranslatef(-width / 2.0f, -height / 2.0f, 0.0f);
    } else if (dropType == 2) {
        if (f < 0.5f) {
            glScalef(0.2f, 2.0f * f, 1.0f);
        } else {
            glScalef(0.2f + 1.6f * (f - 0.5f), 1.0f, 1.0f);
        }
    }
}

// Sets the fixed-function state the overlay depends on. The caller has
// pushed all attributes, so the scene's state comes back afterwards.
void SetOverlayState(Texture* font) {
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    GLint clipPlanes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clipPlanes);
    for (GLint i = 0; i < clipPlanes; ++i) glDisable(GL_CLIP_PLANE0 + i);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    if (font != nullptr) font->Bind();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, kTextAlpha);
}

// Row geometry shared by the characters of one draw.
struct RowStyle {
    float width;         // columns of the grid
    bool squeeze;        // drop type 3: reveal from the right edge
    float squeezeLimit;  // corners left of this fraction of the width go to x = 0
};

float SqueezedX(const RowStyle& style, float x) {
    if (style.squeeze && x / style.width < style.squeezeLimit) return 0.0f;
    return x;
}

// Draws `count` characters as one quad each, the first in `firstColumn`, in
// the current row (y from 0 at its top to 1 at its bottom).
void DrawCharacters(const RowStyle& style, const char* chars, int count, int firstColumn) {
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

// Draws the prompt line in the current row, then the text rows upward from
// the row above it, newest first.
void DrawLines(const Console& c, const RowStyle& style) {
    DrawCharacters(style, "]", 1, 0);
    DrawCharacters(style, c.lines[0], static_cast<int>(strnlen(c.lines[0], kConsoleLineSize)), 1);
    ConsoleRowWalker rows(c.text, static_cast<int>(strnlen(c.text, kConsoleTextSize)), c.width);
    ConsoleTextRow row;
    while (rows.Next(&row)) {
        glTranslatef(0.0f, -1.0f, 0.0f);
        DrawCharacters(style, c.text + row.start, row.length, 0);
    }
}

}  // namespace

bool Console::Init(int gridWidth, int gridHeight) {
    width = gridWidth;
    height = gridHeight;
    dropType = kDefaultDropType;
    dropTime = kDefaultDropTime;
    idleDrop = kDefaultIdleDrop;
    idleVisible = true;
    std::memset(lines, 0, sizeof lines);
    inputLength = 0;
    historyCursor = 0;

    fontDeleter = DeleteFont;
    delete font;
    font = new (std::nothrow) Texture;
    if (font == nullptr) return false;
    font->LoadFromFile(kDefaultFontFile, true, -1, false);
    return true;
}

void Console::Draw() {
    // A grid without columns or rows has no cells to draw into (and its
    // projection would be degenerate).
    if (width <= 0 || height <= 0) return;
    int promptRow = height - 1;
    if (!open) {
        if (!idleVisible) return;
        promptRow = idleDrop;
    }
    dropFraction = DropFraction(*this);

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, h, 0.0, -kOverlayDepth, kOverlayDepth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    ApplyDropTransform(dropType, dropFraction, w, h);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SetOverlayState(font);
    glTranslatef(0.0f, static_cast<float>(promptRow), 0.0f);
    const RowStyle style = {w, dropType == 3, 1.0f - dropFraction};
    DrawLines(*this, style);

    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
