/*
 * Makes the world's settings and sky commands reachable from the console. The first
 * RegisterWorldCvars call creates the cvars and keeps their pointers in worldCvars; later calls
 * reuse those objects and add back the ones a lookup by name no longer returns. Settings are
 * handed over as addresses of global variables.
 */
#include "surface/world_cvars.h"

#include "console/cvar.h"
#include "surface/sky_command.h"
#include "surface/surf_obj.h"
#include "surface/surface_settings.h"

namespace {

// Number of cvars the world creates: eighteen settings, "SkyTex" and
// "SkyPrefix".
constexpr int kWorldCvarCount = 20;

// The world's cvars in registration order; null until first created. Kept
// here so that they stay reachable for the whole run.
Cvar* worldCvars[kWorldCvarCount];

CvarArray* IntSetting(int32_t* variable, const char* name, CvarCallback callback = nullptr) {
    return new CvarArray(variable, name, callback, CvarType::Int, 1);
}

CvarArray* FloatSetting(float* variable, const char* name, int32_t count = 1) {
    return new CvarArray(variable, name, nullptr, CvarType::Float, count);
}

// Each line fills the next slot, so n ends at 20; a further cvar needs kWorldCvarCount raised too,
// or its write runs past the array.
void CreateWorldCvars() {
    int n = 0;
    worldCvars[n++] = FloatSetting(&SurfStepSize, "SurfStepSize");
    worldCvars[n++] = FloatSetting(&SurfThreshold, "SurfThreshold");
    worldCvars[n++] = FloatSetting(&VelScalar, "VelScalar");
    worldCvars[n++] = IntSetting(&ForceRatio, "ForceRatio");
    worldCvars[n++] = IntSetting(&UseBlend, "UseBlend");
    worldCvars[n++] = IntSetting(&UseTexture, "UseTexture");
    worldCvars[n++] = IntSetting(&UseColor, "UseColor");
    worldCvars[n++] = IntSetting(&UseLighting, "UseLighting");
    // The address of x with a count of 4 treats the components as consecutive floats.
    worldCvars[n++] = FloatSetting(&SurfColor.x, "SurfColor", 4);
    worldCvars[n++] = FloatSetting(&LightPos.x, "LightPos", 3);
    worldCvars[n++] = IntSetting(&VtxCount, "VtxCount");
    worldCvars[n++] = IntSetting(&TriCount, "TriCount");
    worldCvars[n++] = IntSetting(&CubeCount, "CubeCount");
    worldCvars[n++] = IntSetting(&SurfObjCount, "SurfObjCount", CreateSurfObjsCallback);
    worldCvars[n++] = FloatSetting(&WorldSize, "WorldSize");
    worldCvars[n++] = IntSetting(&UseSurfTree, "UseSurfTree");
    worldCvars[n++] = IntSetting(&SortSurf, "SortSurf");
    worldCvars[n++] = FloatSetting(&BounceRestitution, "BounceRestitution");
    worldCvars[n++] = new CvarArray(nullptr, "SkyTex", SkyTexCommand, CvarType::None, 0);
    worldCvars[n++] = new Cvar("SkyPrefix", SkyPrefixCommand);
}

}  // namespace

void RegisterWorldCvars() {
    // Slot 0 is filled first, so a non-null pointer there means the cvars exist.
    if (!worldCvars[0]) {
        CreateWorldCvars();  // constructing a cvar registers it
        return;
    }
    for (Cvar* cvar : worldCvars) {
        // Comparing pointers also catches a name that now finds another cvar.
        if (cvarFind(cvar->Name()) != cvar) cvarAddNew(cvar);
    }
}
