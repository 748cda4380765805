/*
 * Sets up the GL context the program draws with and keeps the GL viewport in step with its size. A
 * window comes from CreateWindowWithFormat and goes to Init, which builds a context on it;
 * AdoptCurrentContext instead takes over one that is already current. Both end with ready set and
 * a viewport stored, and Swap, UpdateViewport, SetSwapSync and Release test ready first. A null
 * window while ready marks an adopted context, which is never swapped, resized from a window or
 * deleted here.
 */
#include "platform/opengl_handler.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

#include "platform/error_box.h"

namespace {

// Bits per colour channel and of alpha asked for: a 32-bit RGBA frame buffer.
constexpr int kChannelBits = 8;
// Smallest depth buffer accepted; the drawing relies on depth testing.
constexpr int kMinDepthBits = 16;
// Stencil bits asked for; nothing draws with the stencil, so drivers that
// offer none are accepted through the relaxed request.
constexpr int kStencilBits = 8;

}  // namespace

OpenGLHandler::OpenGLHandler() = default;

OpenGLHandler::~OpenGLHandler() {
    Release();
}

void OpenGLHandler::RequestFormat(bool doubleBuffered, bool relaxed) {
    // SDL keeps these attributes globally, so the reset stops values of an earlier request from
    // leaking into this one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kChannelBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kChannelBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kChannelBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, relaxed ? 0 : kChannelBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kMinDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, relaxed ? 0 : kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, doubleBuffered ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

SDL_Window* OpenGLHandler::CreateWindowWithFormat(bool doubleBuffered, const char* title, int x,
                                                  int y, int width, int height, uint32_t flags) {
    flags |= SDL_WINDOW_OPENGL;
    RequestFormat(doubleBuffered, false);
    SDL_Window* created = SDL_CreateWindow(title, x, y, width, height, flags);
    if (created != nullptr) return created;
    // The attributes are read when a window is created, so the relaxed set must be in place before
    // the second attempt. It stays in force for the context that Init creates later.
    RequestFormat(doubleBuffered, true);
    return SDL_CreateWindow(title, x, y, width, height, flags);
}

bool OpenGLHandler::Init(SDL_Window* targetWindow, bool doubleBufferedFrame) {
    window = targetWindow;
    doubleBuffered = doubleBufferedFrame;
    if (window == nullptr) {
        ReportError("OpenGLHandler::Init() : GetDC() failed");
        return false;
    }
    renderContext = SDL_GL_CreateContext(window);
    if (renderContext == nullptr) {
        ReportError("OpenGLHandler::Init() : wglCreateContext() failed");
        return false;
    }
    // Each failure from here on deletes the context on the spot, because Release does nothing
    // while ready is false.
    if (SDL_GL_MakeCurrent(window, renderContext) != 0) {
        ReportError("OpenGLHandler::Init() : wglMakeCurrent() failed");
        SDL_GL_DeleteContext(renderContext);
        renderContext = nullptr;
        return false;
    }
    // The attribute now tells what the current context really got, not what was asked for, so this
    // check has to follow SDL_GL_MakeCurrent.
    int depthBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) != 0 || depthBits == 0) {
        // The frame buffer obtained cannot serve: no depth buffer.
        ReportError("OpenGLHandler::Init() : ChoosePixelFormat() failed");
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(renderContext);
        renderContext = nullptr;
        return false;
    }
    // Frames follow each other as fast as they can be drawn.
    SDL_GL_SetSwapInterval(0);
    // Must precede UpdateViewport, which returns early while ready is false.
    ready = true;
    UpdateViewport();
    return true;
}

void OpenGLHandler::AdoptCurrentContext(int width, int height) {
    window = nullptr;
    renderContext = nullptr;
    doubleBuffered = false;
    ready = true;
    SetViewport(width, height);
}

void OpenGLHandler::Release() {
    if (!ready) return;
    if (window == nullptr) {  // an adopted context
        ready = false;
        return;
    }
    // The window must still exist here, so Release has to run before it is destroyed.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(renderContext);
    renderContext = nullptr;
    ready = false;
}

void OpenGLHandler::Clear(bool colour, bool depth, bool stencil) {
    GLbitfield mask = 0;
    if (colour) mask |= GL_COLOR_BUFFER_BIT;
    if (depth) mask |= GL_DEPTH_BUFFER_BIT;
    if (stencil) mask |= GL_STENCIL_BUFFER_BIT;
    glClear(mask);
}

void OpenGLHandler::Swap() {
    if (!ready) return;
    if (doubleBuffered) {
        SDL_GL_SwapWindow(window);
    } else {
        // With a single buffer there is nothing to swap; the flush sends the queued commands on
        // for execution.
        glFlush();
    }
}

void OpenGLHandler::UpdateViewport() {
    if (!ready || window == nullptr) return;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    SetViewport(width, height);
}

SwapSync OpenGLHandler::SetSwapSync(bool synchronised) {
    // An adopted context has no window to swap, so a request for synchronised swaps is answered
    // with Refused.
    if (!ready || window == nullptr) return synchronised ? SwapSync::Refused : SwapSync::Off;
    if (!synchronised) {
        SDL_GL_SetSwapInterval(0);
        return SwapSync::Off;
    }
    // Interval -1 is the adaptive swap; 1 waits for every refresh.
    if (SDL_GL_SetSwapInterval(-1) == 0) return SwapSync::Adaptive;
    if (SDL_GL_SetSwapInterval(1) == 0) return SwapSync::Synchronised;
    // Both intervals were refused; setting 0 makes the actual state match the returned Refused.
    SDL_GL_SetSwapInterval(0);
    return SwapSync::Refused;
}

void OpenGLHandler::SetViewport(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
    glViewport(0, 0, width, height);
}

bool OpenGLHandler::HasExtension(const char* name) const {
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    return ExtensionStringHas(reinterpret_cast<const char*>(extensions), name);
}

bool OpenGLHandler::ExtensionStringHas(const char* extensions, const char* name) {
    if (extensions == nullptr || name == nullptr) return false;
    size_t n = std::strlen(name);
    // Every position from the first character up to the terminating zero.
    for (const char* p = extensions;; ++p) {
        // Tested before the end check, so an empty name matches at once. Near the end strncmp
        // stops at the terminating zero, so a name longer than the remaining text fails without
        // reading past it.
        if (std::strncmp(p, name, n) == 0) return true;
        if (*p == '\0') return false;
    }
}

void* OpenGLHandler::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
