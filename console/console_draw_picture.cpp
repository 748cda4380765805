#include "console/console_draw_picture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <initializer_list>

#include "console/console.h"
#include "console/console_draw_batch.h"
#include "platform/opengl_handler.h"
#include "textures/texture.h"

namespace {

// The framebuffer-object entry points, fetched once per picture lifetime.
struct FramebufferProcs {
    PFNGLGENFRAMEBUFFERSEXTPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC attachTexture = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC status = nullptr;
};

template <typename Function>
void Fetch(const char* name, Function* slot) {
    *slot = reinterpret_cast<Function>(OpenGLHandler::GetProcAddress(name));
}

// True when every entry point is there.
bool LoadFramebufferProcs(FramebufferProcs* procs) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!OpenGLHandler::ExtensionStringHas(extensions, "GL_EXT_framebuffer_object")) return false;
    Fetch("glGenFramebuffersEXT", &procs->gen);
    Fetch("glDeleteFramebuffersEXT", &procs->remove);
    Fetch("glBindFramebufferEXT", &procs->bind);
    Fetch("glFramebufferTexture2DEXT", &procs->attachTexture);
    Fetch("glCheckFramebufferStatusEXT", &procs->status);
    return procs->gen && procs->remove && procs->bind && procs->attachTexture && procs->status;
}

// Everything the rows' pixels depend on, as of the last painting. A font is
// told apart by its object, GL name, size and file name together: a font
// replaced by a new object (the font command) may reuse a freed address and
// GL name within one frame, but then shows a different file, or the same
// file again.
struct PictureKey {
    const Texture* font;
    GLuint fontName;
    int fontWidth;
    int fontHeight;
    char fontFile[kTextureNameSize];
    int width;
    int height;
    int dropType;
    float dropFraction;
    int promptRow;
    int scroll;
    int viewportWidth;
    int viewportHeight;
    int textLength;
    char text[kConsoleTextSize];
};

// The picture and its GL objects. One console draws at a time, on the main
// thread, so there is one of it.
struct Picture {
    bool probed = false;     // the driver has been asked for framebuffer objects
    bool supported = false;  // it has them
    FramebufferProcs procs;
    GLuint framebuffer = 0;
    // The framebuffer's colour texture, which the rows are painted into.
    GLuint canvas = 0;
    // A copy of the canvas, which the composite samples: under llvmpipe,
    // sampling the texture that is a framebuffer's attachment cost the
    // drawing thread about 0.25 ms a frame, sampling a plain copy nothing
    // measurable.
    GLuint texture = 0;
    int textureWidth = 0;  // both textures' size, powers of two
    int textureHeight = 0;
    bool painted = false;  // `key` describes what the texture holds
    PictureKey key;
    // What the last settled frame showed, when it was drawn without the
    // picture: a picture is painted only for rows that stayed the same for
    // two frames in a row.
    bool seen = false;
    PictureKey lastSeen;
};

Picture picture;

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

int TextLength(const Console& c) {
    return static_cast<int>(strnlen(c.text, kConsoleTextSize));
}

// The key's font fields and the console's font are compared and stored only
// with a font (the picture is kept only then).
bool KeyMatches(const PictureKey& k, const Console& c, const ConsoleRowsView& view,
                int viewportWidth, int viewportHeight) {
    const Texture& font = *c.font;
    if (k.font != &font || k.fontName != font.glName || k.fontWidth != font.width ||
        k.fontHeight != font.height || std::strncmp(k.fontFile, font.name, kTextureNameSize) != 0 ||
        k.width != c.width || k.height != c.height || k.dropType != c.dropType ||
        k.dropFraction != c.dropFraction || k.promptRow != view.promptRow ||
        k.scroll != view.scroll || k.viewportWidth != viewportWidth ||
        k.viewportHeight != viewportHeight) {
        return false;
    }
    const int textLength = TextLength(c);
    return k.textLength == textLength &&
           std::memcmp(k.text, c.text, static_cast<size_t>(textLength)) == 0;
}

void StoreKey(PictureKey* k, const Console& c, const ConsoleRowsView& view, int viewportWidth,
              int viewportHeight) {
    k->font = c.font;
    k->fontName = c.font->glName;
    k->fontWidth = c.font->width;
    k->fontHeight = c.font->height;
    std::memcpy(k->fontFile, c.font->name, kTextureNameSize);
    k->width = c.width;
    k->height = c.height;
    k->dropType = c.dropType;
    k->dropFraction = c.dropFraction;
    k->promptRow = view.promptRow;
    k->scroll = view.scroll;
    k->viewportWidth = viewportWidth;
    k->viewportHeight = viewportHeight;
    k->textLength = TextLength(c);
    std::memcpy(k->text, c.text, static_cast<size_t>(k->textLength));
}

void DeleteObjects() {
    if (picture.framebuffer != 0) picture.procs.remove(1, &picture.framebuffer);
    if (picture.canvas != 0) glDeleteTextures(1, &picture.canvas);
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
    picture.framebuffer = 0;
    picture.canvas = 0;
    picture.texture = 0;
    picture.textureWidth = 0;
    picture.textureHeight = 0;
    picture.painted = false;
    picture.seen = false;
}

// Makes the colour texture and its framebuffer hold at least the viewport;
// false when the driver cannot.
bool EnsureTarget(int viewportWidth, int viewportHeight) {
    const int wantWidth = PowerOfTwoAtLeast(viewportWidth);
    const int wantHeight = PowerOfTwoAtLeast(viewportHeight);
    if (picture.texture != 0 && picture.textureWidth == wantWidth &&
        picture.textureHeight == wantHeight) {
        return true;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (wantWidth > maxSize || wantHeight > maxSize) return false;
    if (picture.canvas == 0) glGenTextures(1, &picture.canvas);
    if (picture.texture == 0) glGenTextures(1, &picture.texture);
    if (picture.framebuffer == 0) picture.procs.gen(1, &picture.framebuffer);
    // The caller has pushed the texture binding.
    for (const GLuint name : {picture.canvas, picture.texture}) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, wantWidth, wantHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    picture.textureWidth = wantWidth;
    picture.textureHeight = wantHeight;
    picture.painted = false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
    picture.procs.bind(GL_FRAMEBUFFER_EXT, picture.framebuffer);
    picture.procs.attachTexture(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                picture.canvas, 0);
    const GLenum status = picture.procs.status(GL_FRAMEBUFFER_EXT);
    picture.procs.bind(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        DeleteObjects();
        picture.supported = false;  // the caller draws the rows itself from now on
        return false;
    }
    return true;
}

// Paints the rows into the picture: the fragments land unblended on a
// transparent background, so each pixel keeps the colour and opacity the
// blending over the scene will use. The caller's state (font bound,
// transform set) is what the rows are drawn with; the scene's scissor,
// stencil, colour mask and logic operation, which belong to the composite,
// are switched off here and put back afterwards, as are the viewport and
// the blending, for the composite and the cursor bar that follow.
void Paint(const Console& c, const ConsoleRowsView& view, ConsoleRowsPainter paint,
           int viewportWidth, int viewportHeight) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    const GLenum switchedOff[] = {GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_BLEND};
    constexpr int kSwitchedOff = sizeof switchedOff / sizeof switchedOff[0];
    GLboolean wasOn[kSwitchedOff];
    for (int i = 0; i < kSwitchedOff; ++i) wasOn[i] = glIsEnabled(switchedOff[i]);

    picture.procs.bind(GL_FRAMEBUFFER_EXT, picture.framebuffer);
    glViewport(0, 0, viewportWidth, viewportHeight);
    for (int i = 0; i < kSwitchedOff; ++i) glDisable(switchedOff[i]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);  // the caller's pop brings the scene's back
    glClear(GL_COLOR_BUFFER_BIT);
    paint(c, view);
    // The framebuffer reads from its colour attachment.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, viewportWidth, viewportHeight);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    picture.procs.bind(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (int i = 0; i < kSwitchedOff; ++i) {
        if (wasOn[i]) glEnable(switchedOff[i]);
    }
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    StoreKey(&picture.key, c, view, viewportWidth, viewportHeight);
    picture.painted = true;
}

// Blends the picture over the viewport, texel for pixel.
void Composite(int viewportWidth, int viewportHeight) {
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewportWidth, 0.0, viewportHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat s =
        static_cast<GLfloat>(viewportWidth) / static_cast<GLfloat>(picture.textureWidth);
    const GLfloat t =
        static_cast<GLfloat>(viewportHeight) / static_cast<GLfloat>(picture.textureHeight);
    const GLfloat w = static_cast<GLfloat>(viewportWidth);
    const GLfloat h = static_cast<GLfloat>(viewportHeight);
    // Client arrays, as the rows are drawn; the scene's arrays come back with
    // the pop.
    const GLfloat corners[8] = {0.0f, 0.0f, w, 0.0f, w, h, 0.0f, h};
    const GLfloat texels[8] = {0.0f, 0.0f, s, 0.0f, s, t, 0.0f, t};
    PushConsoleClientArrays();
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texels);
    glDrawArrays(GL_QUADS, 0, 4);
    glPopClientAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace

bool DrawConsoleRowsPicture(const Console& c, const ConsoleRowsView& view,
                            ConsoleRowsPainter paint) {
    if (!picture.probed) {
        picture.probed = true;
        picture.supported = LoadFramebufferProcs(&picture.procs);
    }
    // Without a font the picture could outlive the GL context: the font's
    // deletion is what releases it.
    if (!picture.supported || c.font == nullptr) return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int viewportWidth = viewport[2];
    const int viewportHeight = viewport[3];
    if (viewportWidth <= 0 || viewportHeight <= 0) return false;
    glPushAttrib(GL_TEXTURE_BIT);
    const bool ready = EnsureTarget(viewportWidth, viewportHeight);
    glPopAttrib();
    if (!ready) return false;
    if (!picture.painted || !KeyMatches(picture.key, c, view, viewportWidth, viewportHeight)) {
        // Painting costs more than drawing the rows directly (the copy waits
        // for the canvas to be rasterised), so rows that change every frame
        // (a flood of printing) are drawn directly, as without a picture,
        // and only rows that stood still for a frame are painted.
        if (!picture.seen ||
            !KeyMatches(picture.lastSeen, c, view, viewportWidth, viewportHeight)) {
            StoreKey(&picture.lastSeen, c, view, viewportWidth, viewportHeight);
            picture.seen = true;
            return false;
        }
        Paint(c, view, paint, viewportWidth, viewportHeight);
    }
    Composite(viewportWidth, viewportHeight);
    return true;
}

void ReleaseConsoleRowsPicture() {
    DeleteObjects();
    picture.probed = false;
    picture.supported = false;
}
