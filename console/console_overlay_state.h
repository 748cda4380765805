#pragma once
// The fixed-function state and the opening animation's transform that the
// console's overlay is drawn with (the drawing itself is console_draw.cpp).

class Texture;

// Colour of the characters: white, three quarters opaque.
constexpr float kConsoleTextAlpha = 0.75f;

// Applies the opening animation's transform, at progress `f` in [0, 1], to
// the model-view matrix of a width x height cell grid. Type 3 squeezes each
// quad instead (the drawing does that); other types do nothing.
void ApplyConsoleDropTransform(int dropType, float f, float width, float height);

// Sets every piece of fixed-function state the overlay depends on and binds
// `font` (when not null). The caller pushes all attributes first, so the
// scene's state comes back afterwards.
void SetConsoleOverlayState(Texture* font);
