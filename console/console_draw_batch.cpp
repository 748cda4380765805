#include "console/console_draw_batch.h"

#include <GL/gl.h>

namespace {

// The font image is a grid of kFontCells x kFontCells character cells; the
// first cell row holds the space, so a character's cell row is its code / 16
// minus kFontFirstCellRow.
constexpr int kFontCells = 16;
constexpr int kFontFirstCellRow = 2;

constexpr int kCornersPerQuad = 4;
constexpr int kBatchCorners = kConsoleBatchQuads * kCornersPerQuad;

// One draw's arrays, shared by every batch (see the header); the console
// is drawn on the main thread.
GLfloat positions[kBatchCorners * 2];
GLfloat texCoords[kBatchCorners * 2];

}  // namespace

float ConsoleDrawBatch::Squeezed(float x) const {
    if (style_.squeeze && x / style_.width < style_.squeezeLimit) return 0.0f;
    return x;
}

void ConsoleDrawBatch::AddQuad(float left, float right, float top, float s, float t, float cell) {
    if (quads_ == kConsoleBatchQuads) Flush();
    const float l = Squeezed(left);
    const float r = Squeezed(right);
    const float bottom = top + 1.0f;
    // Corners in the order of the classic quad: top left, top right, bottom
    // right, bottom left, with the font cell's matching corners.
    const GLfloat xy[8] = {l, top, r, top, r, bottom, l, bottom};
    const GLfloat st[8] = {s, t, s + cell, t, s + cell, t + cell, s, t + cell};
    GLfloat* p = &positions[quads_ * kCornersPerQuad * 2];
    GLfloat* q = &texCoords[quads_ * kCornersPerQuad * 2];
    for (int i = 0; i < 8; ++i) {
        p[i] = xy[i];
        q[i] = st[i];
    }
    ++quads_;
}

void ConsoleDrawBatch::AddRow(const char* chars, int count, int firstColumn, float top) {
    const float cell = 1.0f / kFontCells;
    for (int i = 0; i < count; ++i) {
        const int code = static_cast<unsigned char>(chars[i]);
        const float s = static_cast<float>(code % kFontCells) * cell;
        const float t = static_cast<float>(code / kFontCells - kFontFirstCellRow) * cell;
        const float column = static_cast<float>(firstColumn + i);
        AddQuad(column, column + 1.0f, top, s, t, cell);
    }
}

void ConsoleDrawBatch::AddSolid(float left, float right, float top) {
    Flush();
    AddQuad(left, right, top, 0.0f, 0.0f, 0.0f);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    DrawArrays(false);
    glPopAttrib();
}

void ConsoleDrawBatch::Flush() {
    DrawArrays(true);
}

void PushConsoleClientArrays() {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

void ConsoleDrawBatch::DrawArrays(bool textured) {
    if (quads_ == 0) return;
    // The scene's own arrays come back with the pop.
    PushConsoleClientArrays();
    glVertexPointer(2, GL_FLOAT, 0, positions);
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDrawArrays(GL_QUADS, 0, quads_ * kCornersPerQuad);
    glPopClientAttrib();
    quads_ = 0;
}
