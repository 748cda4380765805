// Small helpers shared by the Texture sources.
#pragma once

#include <GL/gl.h>

#include "textures/texture.h"

// Copies text into name, cut to kTextureNameSize - 1 characters.
void CopyTextureName(char (&name)[kTextureNameSize], const char* text);

// The upload format: format itself unless it is -1, which picks GL_RGBA for
// 4 components and GL_RGB otherwise.
GLenum FormatForComponents(int format, int components);
