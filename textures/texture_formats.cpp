// GL pixel format and type sizes, and a mipmap builder of our own.
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "textures/texture.h"

int ComponentsOfFormat(GLenum format) {
    switch (format) {
        case GL_COLOR_INDEX:
        case GL_RED:
        case GL_GREEN:
        case GL_BLUE:
        case GL_ALPHA:
        case GL_LUMINANCE:
            return 1;
        case GL_LUMINANCE_ALPHA:
            return 2;
        case GL_RGB:
            return 3;
        case GL_RGBA:
            return 4;
        default:
            return 0;
    }
}

int BitsOfType(GLenum type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE:
            return 8;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT:
            return 16;
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT:
            return 32;
        case GL_BITMAP:
            return 1;
        default:
            return 0;
    }
}

namespace {

// Every other pixel of every other row of an image width pixels wide; out
// may be in itself.
void HalveByPointSampling(const unsigned char* in, int width, unsigned char* out, int outWidth,
                          int outHeight, size_t pixelBytes) {
    for (int y = 0; y < outHeight; ++y) {
        const unsigned char* row = in + size_t(2 * y) * size_t(width) * pixelBytes;
        for (int x = 0; x < outWidth; ++x, out += pixelBytes) {
            std::memmove(out, row + size_t(2 * x) * pixelBytes, pixelBytes);
        }
    }
}

}  // namespace

int mBuild2DMipmaps(GLenum target, GLint components, GLint width, GLint height, GLenum format,
                    GLenum type, const void* pixels) {
    if (target != GL_TEXTURE_2D || components < 1 || components > 4) return 1;
    if (components != ComponentsOfFormat(format)) {
        Printf("mBuild2DMipmaps - got a bad component number %d with format %d\n", int(components),
               int(format));
        return 1;
    }
    glTexImage2D(target, 0, components, width, height, 0, format, type, pixels);
    const size_t pixelBytes = size_t(BitsOfType(type)) * size_t(components) / 8;
    if (pixelBytes == 0 || !pixels || width < 2 || height < 2) return 1;

    // The smaller levels are our own tightly packed copies.
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    unsigned char* level = static_cast<unsigned char*>(
        std::malloc(size_t(width / 2) * size_t(height / 2) * pixelBytes));
    const unsigned char* source = static_cast<const unsigned char*>(pixels);
    int sourceWidth = width;
    // Halve until either side would become 0. After level 1 the halving runs
    // in place: each pixel is read at or after the place it is written to.
    for (int lod = 1, w = width / 2, h = height / 2; level && w > 0 && h > 0;
         ++lod, w /= 2, h /= 2) {
        HalveByPointSampling(source, sourceWidth, level, w, h, pixelBytes);
        glTexImage2D(target, lod, components, w, h, 0, format, type, level);
        source = level;
        sourceWidth = w;
    }
    std::free(level);
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    return 1;
}
