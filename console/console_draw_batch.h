#pragma once
// The console's character quads, gathered into fixed vertex arrays and drawn
// with one call per batch instead of one begin/end pair per character. The
// caller sets the GL state (texture, blending, colour) and the client arrays
// are saved and restored around every flush, so the scene's arrays stay as
// they were.

// Quads one batch holds; a fuller draw flushes and starts again, so any grid
// size draws completely. Enough for a whole 80 x 50 console in one batch.
constexpr int kConsoleBatchQuads = 4096;

// Geometry of the characters of one draw.
struct GlyphStyle {
    float width;         // columns of the grid
    bool squeeze;        // drop type 3: corners left of the limit go to x = 0
    float squeezeLimit;  // fraction of the width below which corners move
};

// Saves the client arrays (glPushClientAttrib; the caller pops them) and
// leaves only the vertex array enabled, so that the console's arrays are
// drawn whatever arrays the scene keeps enabled between frames.
void PushConsoleClientArrays();

// Every batch fills the same arrays (the per-frame path allocates nothing),
// so only one may hold characters at a time: one made while another holds
// some overwrites them.
class ConsoleDrawBatch {
  public:
    explicit ConsoleDrawBatch(const GlyphStyle& style) : style_(style) {}
    ~ConsoleDrawBatch() { Flush(); }
    ConsoleDrawBatch(const ConsoleDrawBatch&) = delete;
    ConsoleDrawBatch& operator=(const ConsoleDrawBatch&) = delete;

    // Adds `count` characters of one row: the first in `firstColumn`, the
    // row's top edge at `top` (grid rows, y growing downward). Each character
    // (code 0 to 255) takes the font cell of its code.
    void AddRow(const char* chars, int count, int firstColumn, float top);
    // Adds an untextured quad from column `left` to `right` (fractions
    // allowed) over the row at `top`; it is drawn in its own flush with 2D
    // texturing off, after the characters added so far.
    void AddSolid(float left, float right, float top);
    // Draws everything added so far.
    void Flush();

  private:
    void AddQuad(float left, float right, float top, float s, float t, float cell);
    float Squeezed(float x) const;
    void DrawArrays(bool textured);

    GlyphStyle style_;
    int quads_ = 0;
};
