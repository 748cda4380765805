/*
 * Copies the scene settings between their global variables and a KeptSceneSettings, which the undo
 * history stores in each step; the name table serves the saved script instead.
 */
#include "surface/objects/scene_settings.h"

#include "surface/objects/surface_settings.h"

const char* const kSceneSettingNames[] = {"SurfStepSize", "SurfThreshold", "VelScalar",
                                          "WorldSize",    "BounceRestitution", "UseColor",
                                          "SurfColor",    "SurfWatertight"};
const int kSceneSettingCount = sizeof kSceneSettingNames / sizeof kSceneSettingNames[0];

KeptSceneSettings CaptureSceneSettings() {
    // Filled by position, so the order must match the struct's fields: two floats swapped here
    // would still compile.
    return KeptSceneSettings{SurfStepSize, SurfThreshold,     VelScalar, WorldSize,
                         BounceRestitution, UseColor,     SurfColor, SurfWatertight};
}

void ApplySceneSettings(const KeptSceneSettings& s) {
    SurfStepSize = s.stepSize;
    SurfThreshold = s.threshold;
    VelScalar = s.timeStep;
    WorldSize = s.worldSize;
    BounceRestitution = s.restitution;
    UseColor = s.useColour;
    SurfColor = s.surfColour;
    SurfWatertight = s.watertight;
}
