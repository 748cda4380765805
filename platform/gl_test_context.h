#pragma once

struct SDL_Window;

// A hidden window with a current GL 1.x compatibility context (RGBA with
// depth, double-buffered), for tests that draw and read pixels back. Render
// to GL_BACK and read with glReadPixels before any swap.
class GLTestContext {
  public:
    GLTestContext() = default;
    // Releases the context and the window.
    ~GLTestContext();

    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // Creates the window of width x height pixels and makes its context
    // current, with the viewport set to the whole window. False (nothing kept)
    // when no display can be opened or no context created: tests then skip.
    bool Create(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

  private:
    void Destroy();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
};
