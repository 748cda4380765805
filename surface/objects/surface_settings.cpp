#include "surface/objects/surface_settings.h"

#include "surface/objects/surf_obj.h"

namespace {

// Ranges of the world's numeric settings (see the table below).

// Edge of the crawl's lattice cubes, world units. Below the minimum, 100
// SurfObjs in separate groups would have the crawl visit millions of cubes
// a frame; above the maximum one cube swallows every SurfObj of a default
// world and nothing is left to polygonise.
constexpr CvarRange kStepSizeRange = {0.02, 4.0};
// Field level of the surface. Below 0 all of space is inside and no surface
// exists; above the maximum the surface shrinks far below any step size.
constexpr CvarRange kThresholdRange = {0.0, 1.0e6};
// Time step of the motion per frame: at most a whole velocity per frame,
// either way.
constexpr CvarRange kTimeStepRange = {-1.0, 1.0};
// Half the world's edge: above 0, and small enough that every lattice
// coordinate of the smallest step stays far inside the crawl's range.
constexpr CvarRange kWorldSizeRange = {0.001, 10000.0};
// Factor of a velocity component reflected by a wall. Above 1 each bounce
// adds speed, up to the motion's speed cap.
constexpr CvarRange kRestitutionRange = {0.0, 10.0};
// Number of SurfObjs: as many as the grouping tables hold.
constexpr CvarRange kSurfObjCountRange = {0.0, kMaxSurfObjs};
// Colour components.
constexpr CvarRange kColourRange = {0.0, 1.0};
// Light position components, world units.
constexpr CvarRange kLightPositionRange = {-1.0e6, 1.0e6};
// The texture modes of UseTexture: none, sphere map, sky by normal, sky by
// reflection.
constexpr CvarRange kTextureModeRange = {0.0, 3.0};

}  // namespace

// Every world setting once, in registration order (the order "listcmds"
// shows): type, name, cvar element type and count, change callback, range,
// access (the statistics, which the frame writes, are read-only),
// description, default. The variables, ResetSurfaceSettings and the cvar
// declarations are all generated from this list, so a default cannot differ
// between process start and a reset, and adding a setting is one line here
// (and its extern in the header).
#define UZ_FOR_EACH_SURFACE_SETTING(SETTING)                                                      \
    SETTING(float, SurfStepSize, Float, 1, nullptr, kStepSizeRange, Settable,                    \
            "edge length of the crawl's lattice cubes", 0.1f)                                     \
    SETTING(float, SurfThreshold, Float, 1, nullptr, kThresholdRange, Settable,                  \
            "field level of the surface", 4.0f)                                                   \
    SETTING(float, VelScalar, Float, 1, nullptr, kTimeStepRange, Settable,                       \
            "time step of the motion per frame", 0.005f)                                          \
    SETTING(int32_t, ForceRatio, Int, 1, nullptr, kCvarSwitch, Settable,                         \
            "1 puts vertices at edge middles instead of interpolating, 0 not", 0)                 \
    SETTING(int32_t, UseBlend, Int, 1, nullptr, kCvarSwitch, Settable,                           \
            "1 draws with additive blending and no depth test, 0 not", 0)                         \
    SETTING(int32_t, UseTexture, Int, 1, nullptr, kTextureModeRange, Settable,                   \
            "0 none, 1 sphere-mapped texture, 2 sky by normal, 3 sky by reflection", 1)           \
    SETTING(int32_t, UseColor, Int, 1, nullptr, kCvarSwitch, Settable,                           \
            "1 colours vertices from the SurfObjs, 0 uses SurfColor", 1)                   \
    SETTING(int32_t, UseLighting, Int, 1, nullptr, kCvarSwitch, Settable,                        \
            "1 lights the surface from LightPos, 0 not", 1)                                       \
    SETTING(Vec4, SurfColor, Float, 4, nullptr, kColourRange, Settable,                          \
            "vertex colour when UseColor is 0: red green blue alpha", {1.0f, 1.0f, 1.0f, 0.3f})   \
    SETTING(Vec3, LightPos, Float, 3, nullptr, kLightPositionRange, Settable,                    \
            "position of the light", {-50.0f, 0.0f, 0.0f})                                        \
    SETTING(int32_t, VtxCount, Int, 1, nullptr, kCvarAnyValue, ReadOnly,                         \
            "statistic: vertices in this frame's mesh", 0)                                        \
    SETTING(int32_t, TriCount, Int, 1, nullptr, kCvarAnyValue, ReadOnly,                         \
            "statistic: indices in this frame's mesh, three per triangle", 0)                     \
    SETTING(int32_t, CubeCount, Int, 1, nullptr, kCvarAnyValue, ReadOnly,                        \
            "statistic: cubes visited for the last group crawled", 0)                             \
    SETTING(int32_t, SurfObjCount, Int, 1, SurfObjCountChanged, kSurfObjCountRange, Settable, \
            "number of SurfObjs; running it creates them all anew (undo puts them back; "         \
            "surfObj alone shows the count)", 10)                                                 \
    SETTING(float, WorldSize, Float, 1, nullptr, kWorldSizeRange, Settable,                      \
            "half the edge of the cubic world", 1.0f)                                             \
    SETTING(int32_t, UseSurfTree, Int, 1, nullptr, kCvarSwitch, Settable,                        \
            "1 samples the field through the SurfTree, 0 sums every SurfObj", 1)                                 \
    SETTING(int32_t, SortSurf, Int, 1, nullptr, kCvarSwitch, Settable,                           \
            "1 regroups the SurfObjs every frame, 0 not", 1)                                      \
    SETTING(float, BounceRestitution, Float, 1, nullptr, kRestitutionRange, Settable,            \
            "factor of a velocity reflected by a wall", 1.0f)

// Each setting on a cache line of its own: the crawl writes CubeCount for
// every cube it enters while worker threads read other settings (and the
// polygonising worker's counts end up in VtxCount and TriCount), so a line
// they shared would move between processors for every cube.
constexpr size_t kSettingAlignment = 64;
#define UZ_DEFINE_SETTING(type, name, cvarType, count, callback, range, access, description, ...) \
    alignas(kSettingAlignment) type name = __VA_ARGS__;
UZ_FOR_EACH_SURFACE_SETTING(UZ_DEFINE_SETTING)
#undef UZ_DEFINE_SETTING

void ResetSurfaceSettings() {
#define UZ_RESET_SETTING(type, name, cvarType, count, callback, range, access, description, ...) \
    name = __VA_ARGS__;
    UZ_FOR_EACH_SURFACE_SETTING(UZ_RESET_SETTING)
#undef UZ_RESET_SETTING
}

namespace {

#define UZ_DECLARE_SETTING(type, name, cvarType, count, callback, range, access, description, ...) \
    {&name, #name, callback, CvarType::cvarType, count, description, range, CvarAccess::access},
const SurfaceSettingDeclaration kDeclarations[] = {
    UZ_FOR_EACH_SURFACE_SETTING(UZ_DECLARE_SETTING)};
#undef UZ_DECLARE_SETTING

}  // namespace

#undef UZ_FOR_EACH_SURFACE_SETTING

const SurfaceSettingDeclaration* SurfaceSettingDeclarations(int* count) {
    *count = static_cast<int>(sizeof kDeclarations / sizeof kDeclarations[0]);
    return kDeclarations;
}
