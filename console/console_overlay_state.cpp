/*
 * Multiplies the console's opening animation onto the current matrix and sets the state its quads
 * are drawn with; neither function saves or restores anything.
 */
#include "console/console_overlay_state.h"

#include <GL/gl.h>

#include "textures/texture.h"

void ApplyConsoleDropTransform(int dropType, float f, float width, float height) {
    if (dropType == 1) {
        glTranslatef(width / 2.0f, height / 2.0f, 0.0f);
        glScalef(f, f, 1.0f);
        // The turn unwinds as the grid grows: f = 0.5 gives 500 degrees at half size, f = 1 gives
        // 0 degrees at full size.
        glRotatef(1000.0f - 1000.0f * f, 0.0f, 0.0f, 1.0f);
        glTranslatef(-width / 2.0f, -height / 2.0f, 0.0f);
    } else if (dropType == 2) {
        if (f < 0.5f) {
            glScalef(0.2f, 2.0f * f, 1.0f);
        } else {
            // Continues where the first half stops: at f = 0.5 the width factor is still 0.2, and
            // at f = 1 it is 0.2 + 0.8 = 1.
            glScalef(0.2f + 1.6f * (f - 0.5f), 1.0f, 1.0f);
        }
    }
}

void SetConsoleOverlayState(Texture* font) {
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    GLint clipPlanes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clipPlanes);
    for (GLint i = 0; i < clipPlanes; ++i) glDisable(GL_CLIP_PLANE0 + i);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    if (font != nullptr) font->Bind();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, kConsoleTextAlpha);
}
