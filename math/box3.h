#ifndef UZ_MATH_BOX3_H
#define UZ_MATH_BOX3_H

#include <cstddef>

#include "math/plane.h"
#include "math/vec3.h"

// An axis-aligned box: its minimum corner, then its maximum corner (six
// floats). Valid when min <= max on every axis. The empty box (Box3Empty)
// has min = +inf and max = -inf, so that the first Box3Union or Box3Extend
// into it gives exactly the other operand.
//
// Growth moves each bound outwards only, with strict comparisons: an equal
// value changes nothing and a NaN component never enters the box. The
// containment tests count the boundary as inside; the overlap test counts
// touching as apart. Any comparison with NaN fails, so a NaN point is in no
// box and a box with a NaN bound contains and overlaps nothing.
struct Box3 {
    Vec3 min;
    Vec3 max;
};
static_assert(sizeof(Box3) == 6 * sizeof(float), "Box3 must be six packed floats");
static_assert(offsetof(Box3, min) == 0 && offsetof(Box3, max) == 12, "Box3 is min, then max");

// box = the empty box. Unlike copying Box3Empty, this works before MathInit
// has run, so code that may run first (static state, tests) can use it.
void Box3SetEmpty(Box3* box);
// Per axis: a lo component below min replaces it; a hi component above max
// replaces it.
void Box3Extend(Box3* box, const Vec3* lo, const Vec3* hi);
// box grows to cover other: Box3Extend(box, &other->min, &other->max).
void Box3Union(Box3* box, const Box3* other);
// box grows to cover the point p.
void Box3AddPoint(Box3* box, const Vec3* p);
// out = (min + max) * 0.5
void Box3Center(const Box3* box, Vec3* out);
// |max - min|
float Box3Diagonal(const Box3* box);
// True when min <= p <= max on all three axes.
bool Box3ContainsPoint(const Box3* box, const Vec3* p);
// True when inner lies within outer on all three axes (shared faces inside;
// a box contains itself).
bool Box3ContainsBox(const Box3* outer, const Box3* inner);
// True when the interiors intersect: a.min < b.max and a.max > b.min on all
// three axes. Boxes that only share a face, edge or corner do not overlap.
bool Box3Overlap(const Box3* a, const Box3* b);

// Number of corners and of face planes of a box.
constexpr int Box3CornerCount = 8;
constexpr int Box3PlaneCount = 6;

// out[k], k = 0..7: bit 4 of k picks max.x, bit 2 max.y, bit 1 max.z, the min
// component otherwise. out[0] is min, out[7] is max.
void Box3Corners(const Box3* box, Vec3 out[Box3CornerCount]);
// The six face planes with outward unit normals, in the order -X, -Y, -Z
// (through min), then +X, +Y, +Z (through max).
void Box3Planes(const Box3* box, Plane out[Box3PlaneCount]);

#endif
