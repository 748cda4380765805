#include "surface/world/world_cvars.h"

#include <vector>

#include "console/cvar.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/sky_command.h"

namespace {

// The world's cvars in registration order; empty until first created. Kept
// here so that they stay reachable for the whole run.
// Held through a pointer that is never freed, like the cvars themselves.
std::vector<Cvar*>& WorldCvars() {
    static std::vector<Cvar*>* cvars = new std::vector<Cvar*>();
    return *cvars;
}

void CreateWorldCvars() {
    std::vector<Cvar*>& cvars = WorldCvars();
    int count = 0;
    const SurfaceSettingDeclaration* settings = SurfaceSettingDeclarations(&count);
    for (int i = 0; i < count; ++i) {
        const SurfaceSettingDeclaration& s = settings[i];
        cvars.push_back(new CvarArray(s.variable, s.name, s.callback, s.type, s.count,
                                      s.description, s.range, s.access));
    }
    cvars.push_back(new CvarArray(nullptr, "SkyTex", RunSkyTex, CvarType::None, 0,
                                  "builds the sky cube map; 'SkyTex NAME' from six TGA files"));
    cvars.push_back(new Cvar("SkyPrefix", RunSkyPrefix,
                             "the folder named skies are read from; 'SkyPrefix FOLDER' sets it"));
}

}  // namespace

void RegisterWorldCvars() {
    if (WorldCvars().empty()) {
        CreateWorldCvars();  // constructing a cvar registers it
        return;
    }
    for (Cvar* cvar : WorldCvars()) {
        if (cvarFind(cvar->Name()) != cvar) cvarAddNew(cvar);
    }
}
