/*
 * Pairs a hidden SDL window with a GL context for tests. Creation starts by tearing down what an
 * earlier call left, and a failed window or context goes through the same teardown.
 */
#include "platform/gl_test_context.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/opengl_handler.h"
#include "platform/video_system.h"

GLTestContext::~GLTestContext() {
    Destroy();
}

bool GLTestContext::Create(int requestedWidth, int requestedHeight) {
    Destroy();
    if (!OpenVideoSystem()) return false;
    window = OpenGLHandler::CreateWindowWithFormat(true, "gl test", SDL_WINDOWPOS_UNDEFINED,
                                                   SDL_WINDOWPOS_UNDEFINED, requestedWidth,
                                                   requestedHeight, SDL_WINDOW_HIDDEN);
    if (window != nullptr) context = SDL_GL_CreateContext(window);
    // With no window, the context is still null from the Destroy above, so the test stops before
    // SDL_GL_MakeCurrent.
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        Destroy();
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    width = requestedWidth;
    height = requestedHeight;
    glViewport(0, 0, width, height);
    return true;
}

void GLTestContext::Destroy() {
    if (context != nullptr) {
        // The context is unbound before it is deleted, and deleted before its window.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    // Also reached without a context, when only the window was created.
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    width = 0;
    height = 0;
}
