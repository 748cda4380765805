// The console's set-up and its drawing: a transparent overlay of textured
// character quads over the scene, on a grid of width x height cells covering
// the window, with an opening animation. Only the rows that can be seen are
// drawn, all in one vertex-array batch; the edit line's cursor, the
// scrolled-back marker and the statistics line are drawn with them. An edit
// line longer than the prompt line is shown through a window that follows
// the cursor (edit_line.h). Once the
// animation is over the text rows come from a kept picture that is repainted
// only when they change (console_draw_picture.h); the prompt line is drawn
// every frame beside it.

#include <GL/gl.h>

#include <cstring>
#include <new>
#include <vector>

#include "console/builtin_font.h"
#include "console/console.h"
#include "console/console_commands.h"
#include "console/console_draw_batch.h"
#include "console/console_draw_picture.h"
#include "console/console_draw_rows.h"
#include "console/console_overlay_state.h"
#include "console/stats_line.h"
#include "console/edit_line.h"
#include "platform/timer.h"
#include "textures/texture.h"

namespace {

// Settings a freshly initialised console starts with.
constexpr int kDefaultDropType = 3;
constexpr double kDefaultDropTime = 0.5;
constexpr int kDefaultIdleDrop = 4;
const char kDefaultFontFile[] = "ConsoleData/Font.bmp";

// Depth range of the overlay's orthographic projection.
constexpr double kOverlayDepth = 1000.0;

// Fills `font` with the built-in glyphs; false when the upload fails.
bool LoadBuiltInFont(Texture* font) {
    const std::vector<unsigned char> pixels = BuiltInFontPixels();
    return font->CreateFromMemory(kBuiltInFontTexels, kBuiltInFontTexels, GL_RGB, GL_UNSIGNED_BYTE,
                                  pixels.data(), 3, kBuiltInFontTexels * 3);
}

// The picture was painted with this font, and possibly in the GL context
// that ends with it.
void DeleteFont(Texture* font) {
    ReleaseConsoleRowsPicture();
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

// Width of the edit line's cursor bar, in cells: a thin bar at the left
// edge of the cell the next character goes into.
constexpr float kCursorWidth = 0.25f;

// Marker drawn across the row above the prompt while the view is scrolled
// back: a caret every kMarkerSpacing columns, the rest empty.
constexpr int kMarkerSpacing = 4;

// Columns of the prompt character "]" in front of the edit line.
constexpr int kPromptColumns = 1;

// Whether the opening animation can bring rows above the window's top edge
// into view: only the spin of drop type 1 scales the grid down. Otherwise
// rows above the top are never visible and are not drawn.
bool RowsAboveTopVisible(int dropType, float f) {
    return dropType == 1 && f < 1.0f;
}

// Adds the marker row at `top`.
void AddMarkerRow(ConsoleDrawBatch* batch, int width, float top) {
    for (int column = 0; column < width; column += kMarkerSpacing) {
        batch->AddRow("^", 1, column, top);
    }
}

// The window of the edit line that the prompt line of `c` shows, moved on
// from the one the last frame showed.
EditLineWindow PromptWindow(const Console& c) {
    const int length = static_cast<int>(strnlen(c.lines[0], kConsoleLineSize));
    return WindowOverEditLine(c.editLineFirst, length, c.cursor, c.width - kPromptColumns);
}

// Adds the prompt line, the prompt character and the window of the edit
// line with its marks, at `promptTop`.
void AddPromptLine(const Console& c, const EditLineWindow& window, ConsoleDrawBatch* batch,
                   float promptTop) {
    batch->AddRow("]", 1, 0, promptTop);
    const char* shown = c.lines[0] + window.first;
    int count = window.count;
    int column = kPromptColumns;
    if (window.moreBefore) {
        batch->AddRow(&kEditLineMoreBefore, 1, column, promptTop);
        ++shown;
        --count;
        ++column;
    }
    if (window.moreAfter) --count;
    batch->AddRow(shown, count, column, promptTop);
    if (window.moreAfter) {
        batch->AddRow(&kEditLineMoreAfter, 1, column + count, promptTop);
    }
}

// Adds the text rows above the prompt line at `promptTop`, newest first,
// skipping the rows a scrolled-back view hides.
void AddTextRows(const Console& c, ConsoleDrawBatch* batch, float promptTop, bool allRows,
                 int scroll) {
    ConsoleRowWalker rows(c.text, static_cast<int>(strnlen(c.text, kConsoleTextSize)), c.width);
    ConsoleTextRow row;
    // Rows below the text area (and the one under the marker) are walked
    // past, not drawn.
    int skipped = 0;
    while (skipped < scroll && rows.Next(&row)) ++skipped;
    float top = promptTop;
    if (scroll > 0 && rows.Next(&row)) {
        top -= 1.0f;
        AddMarkerRow(batch, c.width, top);
    }
    while ((allRows || top > 0.0f) && rows.Next(&row)) {
        top -= 1.0f;
        batch->AddRow(c.text + row.start, row.length, 0, top);
    }
}

// Paints the settled text rows (no animation: no squeeze, no rows above the
// top) for the kept picture.
void PaintSettledRows(const Console& c, const ConsoleRowsView& view) {
    const GlyphStyle style = {static_cast<float>(c.width), false, 0.0f};
    ConsoleDrawBatch batch(style);
    AddTextRows(c, &batch, static_cast<float>(view.promptRow), false, view.scroll);
}

// Adds the edit line's cursor bar, in the window the prompt line shows.
void AddCursor(const Console& c, const EditLineWindow& window, ConsoleDrawBatch* batch,
               float promptTop) {
    const int length = static_cast<int>(strnlen(c.lines[0], kConsoleLineSize));
    int cursor = c.cursor;
    if (cursor < 0) cursor = 0;
    if (cursor > length) cursor = length;
    const float left = static_cast<float>(kPromptColumns + cursor - window.first);
    batch->AddSolid(left, left + kCursorWidth, promptTop);
}

void BeginOverlay(float w, float h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, h, 0.0, -kOverlayDepth, kOverlayDepth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void EndOverlay() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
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
    cursor = 0;
    editLineFirst = 0;
    editLineFullShown = false;
    historyCursor = 0;
    scrollRows = 0;

    fontDeleter = DeleteFont;
    ReleaseConsoleRowsPicture();
    delete font;
    font = new (std::nothrow) Texture;
    if (font == nullptr) return false;
    if (!font->LoadFromFile(kDefaultFontFile, true, -1, false)) LoadBuiltInFont(font);
    return true;
}

void Console::Draw() {
    CountConsoleFrame(Now());
    // A grid without columns or rows has no cells to draw into (and its
    // projection would be degenerate).
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const bool stats = showStats != 0;
    const bool shown = open || idleVisible;
    if (!shown && !stats) return;

    // The scene's current colour is put back by hand as well: after a frame
    // whose last draws are the kept picture and the cursor bar, Mesa's
    // attribute pop left the overlay's text colour current.
    GLfloat sceneColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, sceneColour);
    BeginOverlay(w, h);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (shown) {
        const int promptRow = open ? height - 1 : idleDrop;
        dropFraction = DropFraction(*this);
        glPushMatrix();
        ApplyConsoleDropTransform(dropType, dropFraction, w, h);
        SetConsoleOverlayState(font);
        const float promptTop = static_cast<float>(promptRow);
        const ConsoleRowsView view = {promptRow, open ? scrollRows : 0};
        // While the animation runs every frame differs: no picture is kept.
        const bool settled = dropFraction >= 1.0f;
        const bool fromPicture = settled && DrawConsoleRowsPicture(*this, view, PaintSettledRows);
        // Made after the picture, whose painting fills a batch of its own.
        const GlyphStyle style = {w, dropType == 3, 1.0f - dropFraction};
        ConsoleDrawBatch batch(style);
        // The prompt line is not part of the picture: it is drawn every frame,
        // with the cursor bar, so typing leaves the picture as it is.
        const EditLineWindow window = PromptWindow(*this);
        editLineFirst = window.first;
        AddPromptLine(*this, window, &batch, promptTop);
        if (!fromPicture) {
            AddTextRows(*this, &batch, promptTop, RowsAboveTopVisible(dropType, dropFraction),
                        view.scroll);
        }
        if (open) AddCursor(*this, window, &batch, promptTop);
        batch.Flush();
        glPopMatrix();
    }
    if (stats) {
        SetConsoleOverlayState(font);
        DrawConsoleStats(*this);
    }
    glPopAttrib();
    glColor4fv(sceneColour);
    EndOverlay();
}
