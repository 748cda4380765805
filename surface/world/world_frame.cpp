// The world's frame: motion, surface crawl and the drawing of the mesh.

#include <GL/gl.h>

#include "camera/camera.h"
#include "math/quat.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/motion_pause.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/selection_marker.h"
#include "surface/world/world.h"
#include "surface/world/world_normals.h"
#include "surface/world/world_textures.h"
#include "textures/gl_extensions.h"

namespace {

// Values of UseTexture.
enum TextureMode {
    kTextureNone = 0,
    kTextureSphere = 1,
    kTextureCubeNormal = 2,
    kTextureCubeReflection = 3
};

// What the frame's texture set-up switched on, and must switch off again.
enum class TextureState { None, Sphere, Cube };

// Column-major matrix taking a GL eye-space direction (x right, y up, looking
// along -z) to the camera's axes (x forward, y left, z up): (x, y, z) goes to
// (-z, -x, y).
const GLfloat kTextureAxisMatrix[16] = {
    0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1,
};

// The cube map looked up by generated directions that are turned from eye
// space into the camera's axes and then into world axes, so that the sky
// stays fixed in the world while the camera turns.
void SetUpCubeTexture(GLenum generationMode) {
    glMatrixMode(GL_TEXTURE);
    if (camera) {
        Vec4 axisAngle;
        QuatToAxisAngle(&camera->orientation, &axisAngle);
        glRotatef(axisAngle.w, axisAngle.x, axisAngle.y, axisAngle.z);
    }
    glMultMatrixf(kTextureAxisMatrix);
    glMatrixMode(GL_MODELVIEW);

    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skyTexture.glName);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, generationMode);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, generationMode);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, generationMode);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
}

void SetUpSphereTexture() {
    glBindTexture(GL_TEXTURE_2D, worldTexture.glName);
    glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}

TextureState SetUpTexture() {
    bool cubeMode = UseTexture == kTextureCubeNormal || UseTexture == kTextureCubeReflection;
    if (cubeMode && GLExtensions.textureCubeMap) {
        SetUpCubeTexture(UseTexture == kTextureCubeNormal ? GL_NORMAL_MAP : GL_REFLECTION_MAP);
        return TextureState::Cube;
    }
    if (UseTexture != kTextureNone) {
        SetUpSphereTexture();
        return TextureState::Sphere;
    }
    glDisable(GL_TEXTURE_2D);
    return TextureState::None;
}

// Back to the state every frame ends in: 2D texturing on, no generation,
// cube mapping off, identity texture matrix.
void RestoreTexture(TextureState state) {
    switch (state) {
        case TextureState::Sphere:
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            break;
        case TextureState::Cube:
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            glDisable(GL_TEXTURE_CUBE_MAP);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glEnable(GL_TEXTURE_2D);
            break;
        case TextureState::None:
            glEnable(GL_TEXTURE_2D);
            break;
    }
}

void SetUpBlending() {
    if (UseBlend) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }
}

// Light 0 as a directional light from LightPos, placed with the view the
// camera has loaded so that it stays fixed in the world.
void SetUpLighting() {
    glEnable(GL_LIGHTING);
    const GLfloat direction[4] = {LightPos.x, LightPos.y, LightPos.z, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
}

// Hands the vertex array to OpenGL again when a capacity change has moved
// it since it was last handed over.
void KeepVertexArraysCurrent() {
    static const SurfVertex* handed = nullptr;
    if (surfVertices == handed) return;
    glVertexPointer(3, GL_FLOAT, kSurfVertexStride, &surfVertices[0].position);
    glNormalPointer(GL_FLOAT, kSurfVertexStride, &surfVertices[0].normal);
    glColorPointer(4, GL_UNSIGNED_BYTE, kSurfVertexStride, surfVertices[0].colour);
    handed = surfVertices;
}

// The frame's mesh sizes, kept within the arrays whatever was typed into
// the statistics' cvars.
int ClampedCount(int32_t count, int capacity) {
    if (count < 0) return 0;
    return count > capacity ? capacity : count;
}

}  // namespace

void WorldFrame() {
    if (!surfObjs) return;
    StepWorldMotion();
    CrawlSurface();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TextureState textureState = SetUpTexture();
    SetUpBlending();
    bool lighting = UseLighting != 0;
    if (lighting) SetUpLighting();

    KeepVertexArraysCurrent();
    int vertexCount = ClampedCount(VtxCount, surfVertexCapacity);
    int indexCount = ClampedCount(TriCount, surfIndexLimit + kMaxIndicesPerCube);
    ComputeVertexNormals(surfVertices, vertexCount, surfIndices, indexCount);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, surfIndices);

    RestoreTexture(textureState);
    if (lighting) glDisable(GL_LIGHTING);
    DrawSelectionMarker();
}
