// Texture: lifetime, binding, parameters, 2D uploads from files, and the
// image readers run on the Texture's own size fields.
#include "textures/texture.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>

#include "textures/image.h"
#include "textures/texture_helpers.h"

Texture::Texture() {
    // The members have no initialisers of their own, so this supplies the zero glName that Release
    // tests.
    Reset();
}

Texture::~Texture() {
    Release();
}

// Only overwrites the fields: a GL name still held here would be forgotten without being deleted,
// which is why Release deletes first.
void Texture::Reset() {
    glName = 0;
    std::memset(name, 0, sizeof name);
    width = 0;
    height = 0;
    components = 0;
    target = GL_TEXTURE_2D;
}

// Can be called repeatedly, since Reset leaves glName 0 and the next call then deletes nothing.
void Texture::Release() {
    if (glName != 0) glDeleteTextures(1, &glName);
    Reset();
}

void Texture::Bind() {
    if (target != 0) glBindTexture(target, glName);
}

void Texture::SetWrap(GLenum s, GLenum t) {
    if (target == 0) return;
    Bind();
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GLint(s));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GLint(t));
}

void Texture::SetFilter(GLenum magnification, GLenum minification) {
    if (target == 0) return;
    Bind();
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GLint(magnification));
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(minification));
}

// Expects an empty Texture: a glName already held would be overwritten, and the parameter calls
// use target, which must be GL_TEXTURE_2D to match the bind. Callers run Release first, which
// ensures both.
void Texture::CreateName(bool mipmapped) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // decoded rows are tightly packed
    glGenTextures(1, &glName);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void CopyTextureName(char (&name)[kTextureNameSize], const char* text) {
    // The limit leaves room for the zero: a 70-character text keeps 63 characters and the zero
    // goes to name[63].
    const size_t length = strnlen(text, kTextureNameSize - 1);
    std::memcpy(name, text, length);
    name[length] = '\0';
}

GLenum FormatForComponents(int format, int components) {
    if (format != -1) return GLenum(format);
    return components == 4 ? GL_RGBA : GL_RGB;
}

bool Texture::LoadFromFile(const char* fileName, bool mipmapped, int format, bool border) {
    Release();
    CopyTextureName(name, fileName);
    // The mipmap chain is built from the unbordered size, so a mipmapped
    // upload decodes without the frame.
    const bool framed = border && !mipmapped;
    // This is the member LoadImage, so it also fills width, height and components used below. It
    // gets the full fileName, as name may hold a cut copy.
    unsigned char* pixels = LoadImage(fileName, framed);
    if (!pixels) {
        // A reader can fail after it has stored a size, so the fields and the name are cleared
        // again.
        Release();
        return false;
    }
    CreateName(mipmapped);
    const GLenum pixelFormat = FormatForComponents(format, components);
    if (mipmapped) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, pixelFormat, GL_UNSIGNED_BYTE,
                          pixels);
    } else {
        // The fields hold the size without the frame, while glTexImage2D with border 1 wants it
        // included: 64 x 64 becomes 66 x 66.
        if (framed) {
            width += 2;
            height += 2;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, framed ? 1 : 0, pixelFormat,
                     GL_UNSIGNED_BYTE, pixels);
    }
    // GL has taken its own copy of the pixels by the time the upload call returns.
    std::free(pixels);
    return true;
}

void Texture::SubImage(int subWidth, int subHeight, GLenum format, GLenum type,
                       const unsigned char* pixels) {
    // Level 0 must already exist and be at least as large as the block, because glTexSubImage2D
    // allocates no storage. Rows are read with whatever unpack alignment is current.
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, subWidth, subHeight, format, type, pixels);
}

namespace {

using ImageReader = unsigned char* (*)(const char* fileName, bool border, ImageInfo* info);

// The readers write into an ImageInfo; this runs one with the Texture's size
// fields as its ImageInfo, so they hold what the reader left there.
unsigned char* ReadIntoFields(ImageReader reader, const char* fileName, bool border, int* width,
                              int* height, int* components) {
    // Starts from the present values, so a field the reader leaves alone keeps what it held. The
    // copy back happens even when the reader returns null.
    ImageInfo info{*width, *height, *components};
    unsigned char* pixels = reader(fileName, border, &info);
    *width = info.width;
    *height = info.height;
    *components = info.components;
    return pixels;
}

}  // namespace

unsigned char* Texture::LoadImage(const char* fileName, bool border) {
    // The leading :: picks the free function; a plain LoadImage would name this member.
    return ReadIntoFields(::LoadImage, fileName, border, &width, &height, &components);
}

unsigned char* Texture::LoadBMP(const char* fileName, bool border) {
    return ReadIntoFields(::LoadBMP, fileName, border, &width, &height, &components);
}

unsigned char* Texture::LoadTGA(const char* fileName, bool border) {
    return ReadIntoFields(::LoadTGA, fileName, border, &width, &height, &components);
}

unsigned char* Texture::ConvertImage(unsigned char* source, int flags) {
    // The size goes in as a temporary, so the fields do not change here.
    return ::ConvertImage(source, flags, ImageInfo{width, height, components});
}
