/*
 * Asks a GLExtensionSource which extensions are present, fetches their entry points into a
 * GLExtensionRecord and sets an extension's flag once the pointers it requires are non-null.
 * LoadGLExtensions does this for the process-wide record through a DriverSource, while
 * LoadGLExtensionsFrom works with any source and record. LoadExtensionProcs is separate: it fills
 * a caller's array for one extension and leaves the record alone. Code that uses the record should
 * test the flag, not a single pointer, because pointers of an incomplete extension stay stored
 * while its flag remains false.
 */
#include "textures/gl_extensions.h"

#include "console/console.h"
#include "platform/display.h"
#include "platform/opengl_handler.h"

GLExtensionRecord GLExtensions;

namespace {

// The driver behind the process-wide display's current context.
class DriverSource : public GLExtensionSource {
  public:
    // Uses display without a null check, so a DriverSource may be asked only after display has
    // been tested, as LoadGLExtensions does.
    bool HasExtension(const char* name) override { return display->HasExtension(name); }
    void* GetProcAddress(const char* name) override { return OpenGLHandler::GetProcAddress(name); }
};

// Stores the entry point `name` into the typed pointer `slot`.
template <typename Function>
void Fetch(GLExtensionSource& source, const char* name, Function*& slot) {
    // The target type is deduced from the slot and nothing checks it against the name, so the
    // slot's declared signature must match the real function. A missing entry point is stored as
    // null.
    slot = reinterpret_cast<Function*>(source.GetProcAddress(name));
}

void Found(const char* name) {
    Printf("found GL extension %s\n", name);
}

void LoadMultitexture(GLExtensionSource& source, GLExtensionRecord& r) {
    if (!source.HasExtension("GL_ARB_multitexture")) return;
    Fetch(source, "glMultiTexCoord2fARB", r.glMultiTexCoord2fARB);
    Fetch(source, "glMultiTexCoord2fvARB", r.glMultiTexCoord2fvARB);
    Fetch(source, "glMultiTexCoord3fARB", r.glMultiTexCoord3fARB);
    Fetch(source, "glMultiTexCoord3fvARB", r.glMultiTexCoord3fvARB);
    Fetch(source, "glActiveTextureARB", r.glActiveTextureARB);
    Fetch(source, "glClientActiveTextureARB", r.glClientActiveTextureARB);
    // The 3f forms are optional.
    if (r.glMultiTexCoord2fARB && r.glActiveTextureARB && r.glClientActiveTextureARB &&
        r.glMultiTexCoord2fvARB) {
        // Set only after the required pointers are known to be there, so a true flag means they
        // can be called.
        r.multitexture = true;
        Found("GL_ARB_multitexture");
    }
}

void LoadPointAndRangeRows(GLExtensionSource& source, GLExtensionRecord& r) {
    // The two extensions are independent, so each has its own block and a missing first one does
    // not end the function.
    if (source.HasExtension("GL_EXT_draw_range_elements")) {
        Fetch(source, "glDrawRangeElements", r.glDrawRangeElements);
        if (r.glDrawRangeElements) {
            r.drawRangeElements = true;
            Found("GL_EXT_draw_range_elements");
        }
    }
    if (source.HasExtension("GL_EXT_point_parameters")) {
        Fetch(source, "glPointParameterfEXT", r.glPointParameterfEXT);
        Fetch(source, "glPointParameterfvEXT", r.glPointParameterfvEXT);
        if (r.glPointParameterfEXT && r.glPointParameterfvEXT) {
            r.pointParameters = true;
            Found("GL_EXT_point_parameters");
        }
    }
}

// An extension without entry points: present is enough.
void LoadFlagOnly(GLExtensionSource& source, const char* name, bool& flag) {
    if (source.HasExtension(name)) {
        flag = true;
        Found(name);
    }
}

void LoadArrayAndFogRows(GLExtensionSource& source, GLExtensionRecord& r) {
    if (source.HasExtension("GL_EXT_compiled_vertex_array")) {
        Fetch(source, "glLockArraysEXT", r.glLockArraysEXT);
        Fetch(source, "glUnlockArraysEXT", r.glUnlockArraysEXT);
        if (r.glLockArraysEXT && r.glUnlockArraysEXT) {
            r.compiledVertexArray = true;
            Found("GL_EXT_compiled_vertex_array");
        }
    }
    if (source.HasExtension("GL_EXT_fog_coord")) {
        Fetch(source, "glFogCoordfEXT", r.glFogCoordfEXT);
        Fetch(source, "glFogCoordfvEXT", r.glFogCoordfvEXT);
        Fetch(source, "glFogCoorddEXT", r.glFogCoorddEXT);
        Fetch(source, "glFogCoorddvEXT", r.glFogCoorddvEXT);
        Fetch(source, "glFogCoordPointerEXT", r.glFogCoordPointerEXT);
        // One missing entry point is enough to leave the flag false, even though the other four
        // stay in the record.
        if (r.glFogCoordfEXT && r.glFogCoordfvEXT && r.glFogCoorddEXT && r.glFogCoorddvEXT &&
            r.glFogCoordPointerEXT) {
            r.fogCoord = true;
            Found("GL_EXT_fog_coord");
        }
    }
}

// The allocate and free functions are required as well as the two range functions, so the flag
// also promises a usable allocator pair.
void LoadVertexArrayRange(GLExtensionSource& source, GLExtensionRecord& r) {
    if (!source.HasExtension("GL_NV_vertex_array_range")) return;
    Fetch(source, "glFlushVertexArrayRangeNV", r.glFlushVertexArrayRangeNV);
    Fetch(source, "glVertexArrayRangeNV", r.glVertexArrayRangeNV);
    Fetch(source, "glXAllocateMemoryNV", r.glXAllocateMemoryNV);
    Fetch(source, "glXFreeMemoryNV", r.glXFreeMemoryNV);
    if (r.glFlushVertexArrayRangeNV && r.glVertexArrayRangeNV && r.glXAllocateMemoryNV &&
        r.glXFreeMemoryNV) {
        r.vertexArrayRange = true;
        Found("GL_NV_vertex_array_range");
    }
}

}  // namespace

// The order of these calls is the order of the console lines. Flags are not cleared first, so a
// second run over the same record can add flags but not remove them.
void LoadGLExtensionsFrom(GLExtensionSource& source, GLExtensionRecord& r) {
    // Either cube-map extension is reported under the ARB name.
    if (source.HasExtension("GL_ARB_texture_cube_map") ||
        source.HasExtension("GL_EXT_texture_cube_map")) {
        r.textureCubeMap = true;
        Found("GL_ARB_texture_cube_map");
    }
    LoadMultitexture(source, r);
    LoadPointAndRangeRows(source, r);
    LoadFlagOnly(source, "GL_ARB_texture_env_combine", r.textureEnvCombine);
    LoadFlagOnly(source, "GL_EXT_separate_specular_color", r.separateSpecularColor);
    LoadArrayAndFogRows(source, r);
    LoadFlagOnly(source, "GL_NV_texgen_reflection", r.texgenReflection);
    LoadFlagOnly(source, "GL_NV_light_max_exponent", r.lightMaxExponent);
    LoadFlagOnly(source, "GL_NV_texgen_emboss", r.texgenEmboss);
    LoadVertexArrayRange(source, r);
}

void LoadGLExtensions() {
    if (display == nullptr || !display->GL().Ready()) return;
    // A local is enough, since the record keeps only flags and function pointers and no reference
    // to the source.
    DriverSource source;
    LoadGLExtensionsFrom(source, GLExtensions);
}

bool LoadExtensionProcs(const char* extension, const char* names[], int count, void* out[]) {
    if (display == nullptr || !display->GL().Ready()) return false;
    if (!display->HasExtension(extension)) return false;
    for (int i = 0; i < count; ++i) {
        out[i] = OpenGLHandler::GetProcAddress(names[i]);
        // With three names and the second missing, out[0] is set, out[1] is null and out[2] is
        // untouched.
        if (out[i] == nullptr) return false;
    }
    return true;
}
