/*
 * Defines the two process-wide texture objects shared by the world's code.
 */
#include "surface/world_textures.h"

Texture worldTexture;
Texture skyTexture;
