// Start-up and shutdown of the implicit-surface world.

#include <GL/gl.h>

#include "camera/camera.h"
#include "console/console_cvars.h"
#include "console/command.h"
#include "surface/crawl/mesh_capacity.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/objects/surf_obj.h"
#include "surface/world/world.h"
#include "surface/world/world_cvars.h"
#include "surface/world/world_textures.h"
#include "textures/gl_extensions.h"

namespace {

// Light-model colour control of the separate-specular extension: with it
// the specular highlight is added after texturing.
constexpr GLenum kLightModelColorControl = 0x81F8;
constexpr GLenum kSeparateSpecularColor = 0x81FA;

// Shininess of the surface's material (specular exponent).
constexpr GLfloat kSurfaceShininess = 64.0f;

// True from WorldSetUp until WorldShutdown: the GL state is ours to undo.
bool worldGLStateSet = false;

void SetUpLighting() {
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glEnable(GL_LIGHT0);

    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);

    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kSurfaceShininess);

    if (GLExtensions.separateSpecularColor) {
        glLightModeli(kLightModelColorControl, kSeparateSpecularColor);
    }
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
}

// Points the client arrays at the vertex array (the frame points them
// again when a capacity change moves it).
void SetUpVertexArrays() {
    if (surfVertices == nullptr) return;
    glVertexPointer(3, GL_FLOAT, kSurfVertexStride, &surfVertices[0].position);
    glNormalPointer(GL_FLOAT, kSurfVertexStride, &surfVertices[0].normal);
    glColorPointer(4, GL_UNSIGNED_BYTE, kSurfVertexStride, surfVertices[0].colour);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace

bool WorldInit() {
    cameraKeys = 1;
    if (camera) {
        Vec3Set(&camera->position, -5.0f, 0.0f, 0.0f);
        camera->zNear = 0.01f;
        camera->zFar = 100.0f;
        camera->BindCvars();
    }
    camSpeed = 0.1f;
    camRot = 3.0f;
    cmdExecLine("ConsoleFont font.bmp");
    cmdExecLine("Console Idlevis 0");
    WorldSetUp();
    return true;
}

void WorldSetUp() {
    // The mesh storage is made here, not before main: a run that never
    // starts the world (--help) never takes it.
    ApplySurfMeshCapacity();
    CreateSurfObjs();

    glClearColor(0, 0, 0, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    SetUpLighting();
    SetUpVertexArrays();
    // Every frame of the world starts and ends with 2D texturing on.
    glEnable(GL_TEXTURE_2D);
    worldGLStateSet = true;

    // A missing image has been reported by the reader; the surface is then
    // drawn untextured in the sphere-map mode.
    worldTexture.LoadFromFile("texture.bmp", true, -1, false);

    RegisterWorldCvars();
}

void WorldShutdown() {
    DestroySurfObjs();
    // Both are empty (no GL call) unless the set-up made them.
    worldTexture.Release();
    skyTexture.Release();
    if (worldGLStateSet) {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        worldGLStateSet = false;
    }
}
