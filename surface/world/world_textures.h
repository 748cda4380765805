#pragma once
// The world's two textures, process-wide objects that exist before the
// program starts and until it ends.

#include "textures/texture.h"

// The sphere-mapped 2D texture "texture.bmp" (empty until the world set-up).
extern Texture worldTexture;
// The sky cube map built by "SkyTex" (empty until that command succeeds).
extern Texture skyTexture;
