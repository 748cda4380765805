#pragma once
// The crawl's field at the eight corners of a cube in one go (see
// surface/crawl/field_reach_cube.cpp): the same value and colour at each corner,
// bit for bit, as SampleFieldInReach gives for that corner alone.

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/crawl/crawl_tables.h"
#include "surface/crawl/lattice_keys.h"
#include "surface/field/field_reach.h"

// The blended colours of a cube's corners, a component per array (the
// lanes' own layout), corner k at index k.
struct CornerColours {
    float r[kCubeCornerCount];
    float g[kCubeCornerCount];
    float b[kCubeCornerCount];
    float a[kCubeCornerCount];
    Vec4 Of(int k) const { return Vec4{r[k], g[k], b[k], a[k]}; }
    void Set(int k, const Vec4& c) {
        r[k] = c.x;
        g[k] = c.y;
        b[k] = c.z;
        a[k] = c.w;
    }
};

// Samples the corners of the cube whose corner 0 is lattice point `origin`
// through the lists of the last BuildFieldReach; `low` and `high` are the
// world positions of its corners 0 and 7 (corner k at origin +
// cornerOffset[k] takes each coordinate from one of them). Without colours
// (UseColor 0 at the build), `colour` is not touched. Returns the cube's
// case: bit k set when corner k's field is above `threshold`.
int SampleCubeInReach(FieldReach& reach, const LatticePoint& origin, const Vec3& low,
                      const Vec3& high, float threshold,
                      float value[kCubeCornerCount], CornerColours* colour);
