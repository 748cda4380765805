#pragma once
// The settings of the implicit-surface world: one process-wide variable per
// world cvar, named after the cvar and holding its default from process
// start (the cvars themselves are created and bound by the world set-up).
// A changed value takes effect at its next use, normally the next frame;
// only SurfObjCount acts at once, through its change callback.
//
// Ints are 32-bit signed integers, floats 32-bit floats.

#include <cstdint>

#include "console/cvar.h"
#include "math/vec3.h"
#include "math/vec4.h"

// Edge length of the lattice cubes of the surface crawl. Default 0.1. The
// crawl builds no surface while it is not a finite number above 0.
extern float SurfStepSize;
// Field level of the surface; a point is inside when its field is greater.
// Default 4.0. The crawl builds no surface while it is below 0 or not a
// finite number.
extern float SurfThreshold;
// Time step per frame of the motion. Default 0.005.
extern float VelScalar;
// 1 places every vertex at the middle of its edge instead of interpolating
// (its cvar takes 0 or 1, like every switch here). Default 0.
extern int32_t ForceRatio;
// Non-zero draws with additive blending and no depth test. Default 0.
extern int32_t UseBlend;
// 0 no texture; 1 sphere-mapped 2D texture; 2 sky cube map by normal; 3 sky
// cube map by reflection. Default 1.
extern int32_t UseTexture;
// Non-zero colours each vertex from the SurfObjs' colours; 0 gives every
// vertex SurfColor. Default 1.
extern int32_t UseColor;
// Non-zero lights the surface with light 0 placed at LightPos. Default 1.
extern int32_t UseLighting;
// RGBA vertex colour used when UseColor is 0. Default (1, 1, 1, 0.3).
extern Vec4 SurfColor;
// Position of light 0. Default (-50, 0, 0).
extern Vec3 LightPos;
// Statistic (read-only for the console): vertices in this frame's mesh.
extern int32_t VtxCount;
// Statistic (read-only): indices in this frame's mesh, three per triangle.
extern int32_t TriCount;
// Statistic (read-only): cubes visited for the last group crawled.
extern int32_t CubeCount;
// Number of SurfObjs, 0 to kMaxSurfObjs; running its cvar re-creates all of
// them (CreateSurfObjs is the change callback). Default 10. CreateSurfObjs
// clamps a value set directly to 0..kMaxSurfObjs and says so on the console.
extern int32_t SurfObjCount;
// Half the edge of the cubic world: SurfObjs stay within -WorldSize ..
// +WorldSize on each axis. Default 1.0.
extern float WorldSize;
// Non-zero samples the field through the SurfTree of the group being
// crawled; 0 sums over all SurfObjs. Default 1.
extern int32_t UseSurfTree;
// Non-zero regroups the SurfObjs every frame. Default 1.
extern int32_t SortSurf;
// Factor applied to a velocity component reflected by a wall. Default 1.0.
extern float BounceRestitution;

// Puts every setting above back to its default (statistics to 0). For tests
// and tools; the running system never calls it.
void ResetSurfaceSettings();

// How the world's cvar for one setting is declared: a CvarArray of `count`
// elements of `type` over `variable`.
struct SurfaceSettingDeclaration {
    void* variable;
    const char* name;
    CvarCallback callback;
    CvarType type;
    int32_t count;
    const char* description;
    CvarRange range;
    CvarAccess access;  // ReadOnly for the statistics
};

// Every setting above, in registration order; *count receives how many.
// The ranges (see surface_settings.cpp) are the values the cvars accept.
const SurfaceSettingDeclaration* SurfaceSettingDeclarations(int* count);

// Non-zero makes the crawl take its triangles from the crack-free table
// (surface/crawl/crawl_tables_watertight.h); 0 (the default) keeps the
// default table, so the mesh is the one it has always been. The console
// sets it through "SurfWatertight" (surface/objects/surf_watertight_cvar.cpp),
// which takes 0 or 1 only. It takes effect at the next cube the crawl
// polygonises; the scene files keep it (surface/objects/scene_settings.h).
extern int32_t SurfWatertight;
