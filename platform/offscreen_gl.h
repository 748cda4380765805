#pragma once
// A GL context with no window and no display server: Mesa's surfaceless
// EGL platform, drawing into a pbuffer of a fixed size (RGBA, 8 bits a
// channel, a 24-bit depth and an 8-bit stencil buffer, as the window asks
// for). The context offers the same compatibility profile as the window's,
// so the program draws into it unchanged.

#include <string>

class OffscreenGL {
  public:
    // Sides of the frame buffer accepted.
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 8192;

    OffscreenGL() = default;
    // Runs Release.
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // Creates the context and the width x height pbuffer, makes both
    // current on this thread and sets the viewport to them. False, with
    // *error saying which step failed, when it cannot; nothing is left then.
    bool Create(int width, int height, std::string* error);
    // No context current, the pbuffer and the context deleted.
    void Release();

    bool Ready() const { return context_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface
    int width_ = 0;
    int height_ = 0;
};
