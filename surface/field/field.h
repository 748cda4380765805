#pragma once
// The scalar field of the implicit surface. Each SurfObj i contributes
// 1 / |p - position_i|^2 - 1 wherever that is above 0 (within distance 1 of
// its centre, inside its bounds); the field is the float sum of those
// contributions and the surface is where it equals SurfThreshold.

#include "math/vec3.h"
#include "math/vec4.h"

// The field at `point`. Which SurfObjs count depends on UseSurfTree: when
// it is 0, every SurfObj of the array, summed directly; otherwise only those
// of the current group, through the SurfTree built for it, and 0 for a point
// outside worldBounds or while no valid tree exists (see BuildSurfTree).
//
// When UseColor is non-zero, *colourOut receives the contribution-weighted
// mean of the counted SurfObjs' colours, (0, 0, 0, 0) where the field is 0;
// when UseColor is 0 it is not touched.
float SampleField(const Vec3* point, Vec4* colourOut);

// One SurfObj's contribution at squared distance `distanceSq`, before the
// test for > 0: 1 / distanceSq - 1 in float.
inline float FieldContribution(float distanceSq) {
    return 1.0f / distanceSq - 1.0f;
}
