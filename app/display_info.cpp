// "displayInfo": what the display holds now, for a user who wants to know
// whether a mode change did what it said: the client size in points, the
// drawable in pixels and the GL viewport as OpenGL has it.

#include <GL/gl.h>

#include "console/console.h"
#include "console/cvar.h"
#include "platform/display.h"

namespace {

const char* ScreenState(const Display& d) {
    if (d.fullScreen) return "full screen (display mode)";
    if (d.DesktopFullScreen()) return "full screen (desktop)";
    return "windowed";
}

void RunDisplayInfo(int, const char* const*) {
    if (display == nullptr || !display->GL().Ready()) {
        Printf("displayInfo: no display\n");
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Printf("Display: window %dx%d, drawable %dx%d, viewport %dx%d, %s\n", display->clientWidth,
           display->clientHeight, display->drawableWidth, display->drawableHeight, viewport[2],
           viewport[3], ScreenState(*display));
}

Cvar displayInfoCommand("displayInfo", RunDisplayInfo,
                        "prints the window's size, the drawable's pixels and the viewport");

}  // namespace
