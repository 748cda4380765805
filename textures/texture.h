// Texture: owns one OpenGL texture object, a 2D texture decoded from a BMP or
// TGA file or a cube map built from six such files, and records the decoded
// image's size and component count and the GL target it was created for.
// Every GL call runs on the main thread with the GL context current.
#pragma once

#include <GL/gl.h>

#include "support/chain.h"

// Longest name a Texture keeps, including the terminating zero; longer file
// or display names are cut to kTextureNameSize - 1 characters.
constexpr int kTextureNameSize = 64;

// Number of entries CreateCubeMap takes: six face files, +X, -X, +Y, -Y, +Z,
// -Z in that order, then the display name.
constexpr int kCubeMapNames = 7;

class Texture : public Chain {
  public:
    Texture();
    // Deletes the GL texture (Release).
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Every field zero, then target = GL_TEXTURE_2D. Touches no GL state.
    void Reset();
    // Deletes the GL texture when there is one, then Reset.
    void Release();
    // Binds glName to target (name 0 after Release); nothing when target is 0.
    void Bind();

    // Unpack alignment 1, a new GL name bound to GL_TEXTURE_2D (left enabled),
    // repeat wrapping, linear filtering (trilinear minification if mipmapped).
    void CreateName(bool mipmapped);

    // Decodes fileName (LoadImage) and uploads it as a 2D texture. format -1
    // picks GL_RGBA for 4 components, GL_RGB otherwise. Mipmapped uploads go
    // through gluBuild2DMipmaps and ignore border (the image is decoded without
    // one); otherwise border adds a one-pixel frame, uploaded with border 1,
    // and width and height include it. On a read failure returns false and
    // leaves the Texture empty; the reader has printed why.
    bool LoadFromFile(const char* fileName, bool mipmapped, int format, bool border);

    // Builds a cube map from names[0..5] (faces +X, -X, +Y, -Y, +Z, -Z) with
    // names[6] as display name; every face gets its full mipmap chain whatever
    // mipmapped says (it only picks the minification filter). Returns false
    // without a message when the cube-map extension is missing or a name is
    // null; on an unreadable face returns false with the texture deleted and
    // GL_TEXTURE_CUBE_MAP disabled. On success leaves GL_TEXTURE_CUBE_MAP
    // disabled and the cube map bound.
    bool CreateCubeMap(const char* const names[kCubeMapNames], bool mipmapped, int format);

    // A width x height 2D texture of zero bytes, not mipmapped. width, height
    // and components stay 0. false, with the Texture left empty, when a size
    // is negative, the byte count does not fit in memory, or the buffer cannot
    // be allocated.
    bool CreateEmpty(int width, int height, GLenum format, GLenum type);

    // A mipmapped 2D texture from pixels that lie pixelStride bytes apart in
    // rows rowStride bytes apart. false, with the Texture left empty, when a
    // size is negative, format and type give less than one byte per pixel
    // (an unknown format or type, GL_BITMAP), or the copy cannot be allocated.
    bool CreateFromMemory(int width, int height, GLenum format, GLenum type,
                          const unsigned char* pixels, int pixelStride, int rowStride);

    // Replaces a width x height block of level 0 at (0, 0) of the 2D texture.
    void SubImage(int width, int height, GLenum format, GLenum type, const unsigned char* pixels);

    // Wrap modes S and T, and filters, on the bound target; nothing when
    // target is 0.
    void SetWrap(GLenum s, GLenum t);
    void SetFilter(GLenum magnification, GLenum minification);

    // The image readers run on this Texture: they write width, height and
    // components (see textures/image.h for the buffers they return).
    unsigned char* LoadImage(const char* fileName, bool border);
    unsigned char* LoadBMP(const char* fileName, bool border);
    unsigned char* LoadTGA(const char* fileName, bool border);
    unsigned char* ConvertImage(unsigned char* source, int flags);

    GLuint glName;                // 0 while no GL texture is held
    char name[kTextureNameSize];  // file or display name, for identification
    int width;                    // of the last decoded image, border included
    int height;
    int components;  // 3 (RGB) or 4 (RGBA)
    GLenum target;   // GL_TEXTURE_2D, or GL_TEXTURE_CUBE_MAP
};

// Bytes per pixel of a GL pixel format: 1 for GL_COLOR_INDEX, GL_RED,
// GL_GREEN, GL_BLUE, GL_ALPHA, GL_LUMINANCE; 2 for GL_LUMINANCE_ALPHA; 3 for
// GL_RGB; 4 for GL_RGBA; 0 for anything else.
int ComponentsOfFormat(GLenum format);

// Bits per component of a GL pixel type: 8, 16 or 32 for the byte, short and
// int types and GL_FLOAT, 1 for GL_BITMAP, 0 for anything else.
int BitsOfType(GLenum type);

// A mipmap builder with gluBuild2DMipmaps' arguments; returns 1 in every case.
// Does nothing unless target is GL_TEXTURE_2D and components is 1 to 4; when
// components is not ComponentsOfFormat(format) it prints a message and
// uploads nothing. Otherwise uploads level 0 and then point-sampled halvings
// until either side would reach 0 (GL_BITMAP data gets level 0 only).
int mBuild2DMipmaps(GLenum target, GLint components, GLint width, GLint height, GLenum format,
                    GLenum type, const void* pixels);
