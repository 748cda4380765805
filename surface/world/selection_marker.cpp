/*
 * Draws three circles around the selected SurfObj, one in each coordinate plane through its
 * centre, and brackets the GL state it changes between an attribute push and pop.
 */
#include "surface/world/selection_marker.h"

#include <GL/gl.h>

#include <cmath>

#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"

void DrawSelectionMarker() {
    const int i = SelectedSurfObj();
    // With nothing selected the index is negative; an index past the current array also draws
    // nothing.
    if (surfObjs == nullptr || i < 0 || i >= surfObjArrayCount) return;
    const Vec3 c = surfObjs[i].position;
    const float r = surfObjShapes[i].radius;
    // The three groups cover the disables, the colour and the line width set below; a change to
    // other state would outlive the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glLineWidth(2.0f);
    if (surfObjShapes[i].negative) {
        glColor4f(1.0f, 0.3f, 0.2f, 1.0f);
    } else {
        glColor4f(1.0f, 0.9f, 0.1f, 1.0f);
    }
    constexpr float kTurn = 6.28318530718f;
    for (int axis = 0; axis < 3; ++axis) {
        glBegin(GL_LINE_LOOP);
        // The last point stops one step (7.5 degrees) short of a full turn, because GL_LINE_LOOP
        // joins it to the first.
        for (int k = 0; k < kSelectionRingSegments; ++k) {
            const float a = kTurn * static_cast<float>(k) / kSelectionRingSegments;
            const float u = r * std::cos(a);
            const float v = r * std::sin(a);
            if (axis == 0) glVertex3f(c.x, c.y + u, c.z + v);
            if (axis == 1) glVertex3f(c.x + u, c.y, c.z + v);
            if (axis == 2) glVertex3f(c.x + u, c.y + v, c.z);
        }
        glEnd();
    }
    glPopAttrib();
}
