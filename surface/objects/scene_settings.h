#pragma once
// The world settings that belong to a scene: those that change the shape
// its SurfObjs make or the way they move. A saved scene writes them, and an
// undone edit that changed them (a scene loaded over the world) puts them
// back.

#include <cstdint>

#include "math/vec4.h"

struct KeptSceneSettings {
    float stepSize;
    float threshold;
    float timeStep;
    float worldSize;
    float restitution;
    int32_t useColour;
    Vec4 surfColour;
    int32_t watertight;
};

// The settings' cvar names, in the order a saved scene writes them.
extern const char* const kSceneSettingNames[];
extern const int kSceneSettingCount;

KeptSceneSettings CaptureSceneSettings();
void ApplySceneSettings(const KeptSceneSettings& settings);
