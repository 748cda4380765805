#include "surface/surface_settings.h"

float SurfStepSize = 0.1f;
float SurfThreshold = 4.0f;
float VelScalar = 0.005f;
int32_t ForceRatio = 0;
int32_t UseBlend = 0;
int32_t UseTexture = 1;
int32_t UseColor = 1;
int32_t UseLighting = 1;
Vec4 SurfColor = {1.0f, 1.0f, 1.0f, 0.3f};
Vec3 LightPos = {-50.0f, 0.0f, 0.0f};
int32_t VtxCount = 0;
int32_t TriCount = 0;
int32_t CubeCount = 0;
int32_t SurfObjCount = 10;
float WorldSize = 1.0f;
int32_t UseSurfTree = 1;
int32_t SortSurf = 1;
float BounceRestitution = 1.0f;

void ResetSurfaceSettings() {
    SurfStepSize = 0.1f;
    SurfThreshold = 4.0f;
    VelScalar = 0.005f;
    ForceRatio = 0;
    UseBlend = 0;
    UseTexture = 1;
    UseColor = 1;
    UseLighting = 1;
    SurfColor = {1.0f, 1.0f, 1.0f, 0.3f};
    LightPos = {-50.0f, 0.0f, 0.0f};
    VtxCount = 0;
    TriCount = 0;
    CubeCount = 0;
    SurfObjCount = 10;
    WorldSize = 1.0f;
    UseSurfTree = 1;
    SortSurf = 1;
    BounceRestitution = 1.0f;
}
