#pragma once
// The settled console's text rows and scrolled-back marker kept as a
// picture in an offscreen colour buffer of the viewport's size, so that a
// frame in which none of them changed draws one textured quad instead of
// thousands of character quads. The picture holds, for every pixel, the
// colour and opacity the character quads' fragments had before blending
// (zero opacity where no quad lies), and is blended over the scene with the
// same blending those fragments got: the same pixels, at a fraction of the
// software rasteriser's per-triangle cost.
//
// Everything the rows' pixels depend on is kept beside the picture and
// compared every frame (the whole text byte for byte, the grid, the view, the
// font's identity, the viewport), so no change can be missed.
// Rows that differ from the picture are drawn directly while they keep
// changing from frame to frame, and painted into a new picture once they
// stood still for a frame (painting costs more than one direct drawing, so a
// flood of printing is drawn as if there were no picture). The prompt line,
// the cursor bar and the statistics line are not part of it: they are drawn
// beside it every frame, so that typing, which changes the prompt line from
// one frame to the next, leaves the picture as it is.
//
// Needs GL_EXT_framebuffer_object and a font; without them, or for a viewport
// the driver's textures cannot hold, the draw reports that it drew nothing
// and the caller draws the rows itself. All calls run on the main thread with the console's
// GL context current.

class Console;
class Texture;

// What a picture shows: the console's state that reaches its rows' pixels.
struct ConsoleRowsView {
    int promptRow;  // grid row of the prompt line
    int scroll;     // rows scrolled back, 0 at the newest text
};

// Draws the rows of `c` under the current projection, transform and overlay
// state.
typedef void (*ConsoleRowsPainter)(const Console& c, const ConsoleRowsView& view);

// Draws the rows of the settled console `c` (no opening animation in
// progress, the overlay state and transform set, the font bound) from the
// picture, painting a new one with `paint` first when the rows differ from
// it but equal the last frame's. False, with nothing drawn, when the rows
// changed since the last frame or no picture can be kept: the caller then
// draws the rows itself.
bool DrawConsoleRowsPicture(const Console& c, const ConsoleRowsView& view,
                            ConsoleRowsPainter paint);

// Forgets the picture and deletes its GL objects, so that the next draw
// paints a new one. Called when the console's font or GL lifetime ends.
void ReleaseConsoleRowsPicture();
