/*
 * Sizes the caller's buffer from the current GL viewport, then copies that rectangle of pixels
 * into it.
 */
#include "platform/frame_read_back.h"

#include <GL/gl.h>

#include <cstddef>

bool ReadFramePixels(std::vector<unsigned char>* rgb, int* width, int* height) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    *width = viewport[2];
    *height = viewport[3];
    if (*width <= 0 || *height <= 0) {
        rgb->clear();
        return false;
    }
    rgb->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3);
    // Rows of 3-byte pixels are packed: no row padding to 4 bytes.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // A 5-pixel row takes 15 bytes; with an alignment of 4 each row would start 16 bytes after the
    // last and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], *width, *height, GL_RGB, GL_UNSIGNED_BYTE, rgb->data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return true;
}
