// Texture: the cube map and the uploads from memory.
#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "textures/gl_extensions.h"
#include "textures/image_size.h"
#include "textures/texture.h"
#include "textures/texture_helpers.h"

namespace {

// Cube-map faces in the order of CreateCubeMap's names.
constexpr GLenum kCubeFaces[6] = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
};

}  // namespace

// Release comes before the checks, so a refused call also drops the earlier texture. target stays
// GL_TEXTURE_2D until all six faces are uploaded.
bool Texture::CreateCubeMap(const char* const names[kCubeMapNames], bool mipmapped, int format) {
    Release();
    if (!GLExtensions.textureCubeMap) return false;
    for (int i = 0; i < kCubeMapNames; ++i) {
        if (!names[i]) return false;
    }
    CopyTextureName(name, names[6]);
    glEnable(GL_TEXTURE_CUBE_MAP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // CreateName is not usable here: it binds to GL_TEXTURE_2D, and a GL name keeps the target of
    // its first bind.
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_CUBE_MAP, glName);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    for (int i = 0; i < 6; ++i) {
        // Each face overwrites width, height and components, so after success they describe the
        // last one, -Z.
        unsigned char* pixels = LoadImage(names[i], false);
        if (!pixels) {
            Release();  // deleting the bound texture also unbinds it
            glDisable(GL_TEXTURE_CUBE_MAP);
            return false;
        }
        // Every face gets its whole chain, so a later switch to a mipmapped
        // filter finds complete levels.
        gluBuild2DMipmaps(kCubeFaces[i], components, width, height,
                          FormatForComponents(format, components), GL_UNSIGNED_BYTE, pixels);
        std::free(pixels);
    }
    glDisable(GL_TEXTURE_CUBE_MAP);
    target = GL_TEXTURE_CUBE_MAP;
    return true;
}

bool Texture::CreateEmpty(int emptyWidth, int emptyHeight, GLenum format, GLenum type) {
    Release();
    const int formatComponents = ComponentsOfFormat(format);
    size_t bits = 0;
    // The third factor is bits per pixel, so the result is in bits: 64 x 64 GL_RGBA with
    // GL_UNSIGNED_BYTE gives 4096 x 32 = 131072 bits, or 16384 bytes.
    if (!ImageBytes(emptyWidth, emptyHeight, int64_t(BitsOfType(type)) * formatComponents, &bits)) {
        return false;
    }
    // At least one byte is requested, because calloc may return null for a size of 0 and that
    // would look like a failure.
    void* zeros = std::calloc(bits / 8 ? bits / 8 : 1, 1);
    if (!zeros) return false;
    // Made only once the buffer exists, so a failed allocation leaves no GL name behind.
    CreateName(false);
    glTexImage2D(GL_TEXTURE_2D, 0, formatComponents, emptyWidth, emptyHeight, 0, format, type,
                 zeros);
    std::free(zeros);
    return true;
}

bool Texture::CreateFromMemory(int memoryWidth, int memoryHeight, GLenum format, GLenum type,
                               const unsigned char* pixels, int pixelStride, int rowStride) {
    Release();
    // GL_RGB with GL_UNSIGNED_SHORT gives 16 x 3 / 8 = 6 bytes. GL_BITMAP gives 1 / 8 = 0 and is
    // refused below.
    const size_t pixelBytes = size_t(BitsOfType(type)) * size_t(ComponentsOfFormat(format)) / 8;
    size_t bytes = 0;
    if (pixelBytes == 0 || !ImageBytes(memoryWidth, memoryHeight, int64_t(pixelBytes), &bytes)) {
        return false;
    }
    unsigned char* packed = static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
    if (!packed) return false;
    unsigned char* out = packed;
    for (int r = 0; r < memoryHeight; ++r) {
        // The offset is signed, so a negative rowStride walks back through memory from pixels.
        const unsigned char* in = pixels + std::ptrdiff_t(r) * rowStride;
        for (int c = 0; c < memoryWidth; ++c, in += pixelStride, out += pixelBytes) {
            // Only the pixel's own bytes are copied. With GL_RGB bytes stored 4 apart, 3 are taken
            // and the fourth is skipped.
            for (size_t b = 0; b < pixelBytes; ++b) out[b] = in[b];
        }
    }
    // Also sets the unpack alignment to 1, which gluBuild2DMipmaps needs to step correctly through
    // the packed rows.
    CreateName(true);
    gluBuild2DMipmaps(GL_TEXTURE_2D, ComponentsOfFormat(format), memoryWidth, memoryHeight, format,
                      type, packed);
    std::free(packed);
    return true;
}
