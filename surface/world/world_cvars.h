#pragma once
// The world's settings as console variables, bound to the variables of
// surface/objects/surface_settings.h.

// Registers the world's cvars in this order: SurfStepSize, SurfThreshold,
// VelScalar, ForceRatio, UseBlend, UseTexture, UseColor, UseLighting,
// SurfColor, LightPos, VtxCount, TriCount, CubeCount, SurfObjCount (which
// re-creates the SurfObjs when run), WorldSize, UseSurfTree, SortSurf,
// BounceRestitution, then the command "SkyTex" and the sky folder
// "SkyPrefix". The cvar objects are created on the heap on the first call
// and live until the process ends; a later call registers again any of them
// that the registry no longer holds (after cvarRemoveAll), and nothing else.
void RegisterWorldCvars();
