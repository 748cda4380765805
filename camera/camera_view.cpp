/*
 * Feeds the camera's settings to the view-volume arithmetic and to OpenGL's fixed-function
 * matrices. UpdateView stores its results in the camera, while Apply works from the pose and lens
 * settings directly, so neither has to run before the other.
 */
#include <GL/gl.h>

#include "camera/camera.h"
#include "camera/view_volume.h"
#include "platform/display.h"
#include "platform/mouse_handler.h"

namespace {

// The camera's half extents for the process-wide display, if there is one.
ViewExtents ExtentsForDisplay(const Camera& cam) {
    if (!display) return EffectiveHalfExtents(cam, false, 0, 0);
    // The drawable's pixels, which the viewport covers.
    return EffectiveHalfExtents(cam, true, display->drawableWidth, display->drawableHeight);
}

}  // namespace

void Camera::UpdateView() {
    // Without a mouse the ray goes through the middle of the view window.
    float mouseX = 0.5f;
    float mouseY = 0.5f;
    if (mouse) {
        mouseX = mouse->fx;
        mouseY = mouse->fy;
    }
    ComputeViewVolume(this, ExtentsForDisplay(*this), mouseX, mouseY);
}

void Camera::Apply(int flags) {
    if (flags & kApplyProjection) {
        ProjectionBounds p = ComputeProjection(*this, ExtentsForDisplay(*this));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (p.orthographic) {
            glOrtho(p.left, p.right, p.bottom, p.top, p.zNear, p.zFar);
        } else {
            glFrustum(p.left, p.right, p.bottom, p.top, p.zNear, p.zFar);
        }
        glFrontFace(p.frontFaceCounterClockwise ? GL_CCW : GL_CW);
    }
    if (flags & (kApplyRotation | kApplyTranslation)) {
        glMatrixMode(GL_MODELVIEW);
        // Loading replaces the whole matrix, so a call with only one of the two flags drops the
        // other part.
        glLoadMatrixf(kBaseViewMatrix);
        if (flags & kApplyRotation) {
            ViewRotation r = ComputeViewRotation(orientation);
            glRotatef(r.degrees, r.axis.x, r.axis.y, r.axis.z);
        }
        if (flags & kApplyTranslation) {
            // OpenGL multiplies on the right: a vertex is first moved relative to the camera, then
            // rotated, then changed to eye axes.
            glTranslatef(-position.x, -position.y, -position.z);
        }
    }
}
