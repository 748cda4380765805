#include "surface/surface_settings.h"

// Every world setting with its type and default, once: the definitions and
// ResetSurfaceSettings below are both generated from this list, so a default
// cannot differ between process start and a reset.
#define UZ_FOR_EACH_SURFACE_SETTING(SETTING)           \
    SETTING(float, SurfStepSize, 0.1f)                 \
    SETTING(float, SurfThreshold, 4.0f)                \
    SETTING(float, VelScalar, 0.005f)                  \
    SETTING(int32_t, ForceRatio, 0)                    \
    SETTING(int32_t, UseBlend, 0)                      \
    SETTING(int32_t, UseTexture, 1)                    \
    SETTING(int32_t, UseColor, 1)                      \
    SETTING(int32_t, UseLighting, 1)                   \
    SETTING(Vec4, SurfColor, {1.0f, 1.0f, 1.0f, 0.3f}) \
    SETTING(Vec3, LightPos, {-50.0f, 0.0f, 0.0f})      \
    SETTING(int32_t, VtxCount, 0)                      \
    SETTING(int32_t, TriCount, 0)                      \
    SETTING(int32_t, CubeCount, 0)                     \
    SETTING(int32_t, SurfObjCount, 10)                 \
    SETTING(float, WorldSize, 1.0f)                    \
    SETTING(int32_t, UseSurfTree, 1)                   \
    SETTING(int32_t, SortSurf, 1)                      \
    SETTING(float, BounceRestitution, 1.0f)

#define UZ_DEFINE_SETTING(type, name, ...) type name = __VA_ARGS__;
UZ_FOR_EACH_SURFACE_SETTING(UZ_DEFINE_SETTING)
#undef UZ_DEFINE_SETTING

void ResetSurfaceSettings() {
#define UZ_RESET_SETTING(type, name, ...) name = __VA_ARGS__;
    UZ_FOR_EACH_SURFACE_SETTING(UZ_RESET_SETTING)
#undef UZ_RESET_SETTING
}

#undef UZ_FOR_EACH_SURFACE_SETTING
