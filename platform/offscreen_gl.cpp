#include "platform/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>

namespace {

// The frame buffer asked for: as the window's (opengl_handler.cpp).
constexpr EGLint kChannelBits = 8;
constexpr EGLint kDepthBits = 24;
constexpr EGLint kStencilBits = 8;

std::string EglError(const char* step) {
    char code[16];
    snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(step) + " failed (EGL error " + code + ")";
}

}  // namespace

OffscreenGL::~OffscreenGL() {
    Release();
}

bool OffscreenGL::Create(int width, int height, std::string* error) {
    Release();
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide) {
        *error = "the size is " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                 " pixels a side";
        return false;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        *error = "EGL offers no platform displays (eglGetPlatformDisplayEXT)";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                            nullptr);
    if (display == EGL_NO_DISPLAY) {
        *error = EglError("opening Mesa's surfaceless EGL display");
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        *error = EglError("eglInitialize");
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        *error = EglError("eglBindAPI(OpenGL)");
        Release();
        return false;
    }
    // The frame buffer the window asks for, in a pbuffer: 8 bits a channel
    // with alpha, a depth and a stencil buffer. The driver lays it out as it
    // lays out a window's, so that it draws the same pixels into it.
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, kChannelBits, EGL_GREEN_SIZE, kChannelBits, EGL_BLUE_SIZE, kChannelBits,
        EGL_ALPHA_SIZE, kChannelBits, EGL_DEPTH_SIZE, kDepthBits, EGL_STENCIL_SIZE, kStencilBits,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        *error = "Mesa's surfaceless EGL offers no 32-bit frame buffer with depth and stencil";
        Release();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        *error = EglError("eglCreatePbufferSurface");
        Release();
        return false;
    }
    surface_ = surface;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        *error = EglError("eglCreateContext");
        Release();
        return false;
    }
    context_ = context;
    if (!eglMakeCurrent(display, surface, surface, context)) {
        *error = EglError("eglMakeCurrent");
        Release();
        return false;
    }
    glViewport(0, 0, width, height);
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenGL::Release() {
    if (display_ != nullptr) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != nullptr) eglDestroyContext(display_, context_);
        if (surface_ != nullptr) eglDestroySurface(display_, surface_);
        // The display (one per process) stays initialised until the process
        // ends: eglTerminate unloads Mesa's driver while blocks it keeps
        // for the process live on.
    }
    display_ = nullptr;
    context_ = nullptr;
    surface_ = nullptr;
    width_ = height_ = 0;
}
