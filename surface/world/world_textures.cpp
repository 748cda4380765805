/*
 * Gives the world's two shared textures their one definition and storage.
 */
#include "surface/world/world_textures.h"

Texture worldTexture;
Texture skyTexture;
