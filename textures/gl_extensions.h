#pragma once

#include <GL/gl.h>

// The OpenGL extensions the driver offers, found once per run while the GL
// context is current: one flag per extension and the entry points of those
// that have functions. All false and null until LoadGLExtensions runs; flags
// are only ever set.
struct GLExtensionRecord {
    // GL_ARB_texture_cube_map or GL_EXT_texture_cube_map (no functions).
    bool textureCubeMap = false;

    // GL_ARB_multitexture; set when the 2f, 2fv, active and client-active
    // entry points are found (the 3f ones are fetched but not required).
    bool multitexture = false;
    void (*glMultiTexCoord2fARB)(GLenum target, GLfloat s, GLfloat t) = nullptr;
    void (*glMultiTexCoord2fvARB)(GLenum target, const GLfloat* v) = nullptr;
    void (*glMultiTexCoord3fARB)(GLenum target, GLfloat s, GLfloat t, GLfloat r) = nullptr;
    void (*glMultiTexCoord3fvARB)(GLenum target, const GLfloat* v) = nullptr;
    void (*glActiveTextureARB)(GLenum texture) = nullptr;
    void (*glClientActiveTextureARB)(GLenum texture) = nullptr;

    // GL_EXT_draw_range_elements (fetched by its core name).
    bool drawRangeElements = false;
    void (*glDrawRangeElements)(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                const void* indices) = nullptr;

    // GL_EXT_point_parameters.
    bool pointParameters = false;
    void (*glPointParameterfEXT)(GLenum pname, GLfloat param) = nullptr;
    void (*glPointParameterfvEXT)(GLenum pname, const GLfloat* params) = nullptr;

    bool textureEnvCombine = false;      // GL_ARB_texture_env_combine
    bool separateSpecularColor = false;  // GL_EXT_separate_specular_color

    // GL_EXT_compiled_vertex_array.
    bool compiledVertexArray = false;
    void (*glLockArraysEXT)(GLint first, GLsizei count) = nullptr;
    void (*glUnlockArraysEXT)() = nullptr;

    // GL_EXT_fog_coord.
    bool fogCoord = false;
    void (*glFogCoordfEXT)(GLfloat coord) = nullptr;
    void (*glFogCoordfvEXT)(const GLfloat* coord) = nullptr;
    void (*glFogCoorddEXT)(GLdouble coord) = nullptr;
    void (*glFogCoorddvEXT)(const GLdouble* coord) = nullptr;
    void (*glFogCoordPointerEXT)(GLenum type, GLsizei stride, const void* pointer) = nullptr;

    bool texgenReflection = false;  // GL_NV_texgen_reflection
    bool lightMaxExponent = false;  // GL_NV_light_max_exponent
    bool texgenEmboss = false;      // GL_NV_texgen_emboss

    // GL_NV_vertex_array_range; its memory allocator lives in the window
    // system's GL binding (GLX here).
    bool vertexArrayRange = false;
    void (*glFlushVertexArrayRangeNV)() = nullptr;
    void (*glVertexArrayRangeNV)(GLsizei length, const void* pointer) = nullptr;
    void* (*glXAllocateMemoryNV)(GLsizei size, GLfloat readFrequency, GLfloat writeFrequency,
                                 GLfloat priority) = nullptr;
    void (*glXFreeMemoryNV)(void* pointer) = nullptr;
};

// The process-wide record.
extern GLExtensionRecord GLExtensions;

// Where the loader asks about extensions and entry points: the driver in the
// program, a fake in tests.
class GLExtensionSource {
  public:
    virtual ~GLExtensionSource() = default;
    // Whether the extension string contains `name` (substring test).
    virtual bool HasExtension(const char* name) = 0;
    // Entry point by name; null when absent.
    virtual void* GetProcAddress(const char* name) = 0;
};

// Tests the known extensions in a fixed order against the process-wide
// display's context, stores what it finds in GLExtensions and prints
// "found GL extension <name>\n" to the console for each complete one.
// Needs the display with its current context; without one it does nothing.
void LoadGLExtensions();

// The same, against the given source and record.
void LoadGLExtensionsFrom(GLExtensionSource& source, GLExtensionRecord& record);

// General form of one row: false if `extension` is absent; otherwise fetches
// names[0..count-1] in order into out and returns false at the first null
// one (later slots keep their values); true when all were found. Uses the
// process-wide display's context.
bool LoadExtensionProcs(const char* extension, const char* names[], int count, void* out[]);
