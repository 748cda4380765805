#pragma once
// The terms of the field sum, shared by the plain sample (surface/field/field.cpp)
// and the crawl's in-reach sample (surface/field/field_reach.cpp), which must give
// the same floats bit for bit.

#include "math/box3.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/field/field.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_shape.h"

// Box3ContainsPoint, inclusive on every side.
inline bool FieldBoxContains(const Box3& box, const Vec3* p) {
    return box.min.x <= p->x && p->x <= box.max.x && box.min.y <= p->y && p->y <= box.max.y &&
           box.min.z <= p->z && p->z <= box.max.z;
}

// Vec3Sub + Vec3LengthSq with the same result: summed in double and rounded
// once, as the vector library does.
inline float FieldDistanceSq(const Vec3* p, const Vec3& centre) {
    const float dx = p->x - centre.x;
    const float dy = p->y - centre.y;
    const float dz = p->z - centre.z;
    return static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                              static_cast<double>(dz) * dz);
}

// Adds one object's contribution at p to *sum and, with colours on, its
// weighted colour to *colour.
inline void AddFieldContribution(const SurfObj* obj, const Vec3* p, bool withColour, float* sum,
                                 Vec4* colour) {
    const float c = FieldContribution(FieldDistanceSq(p, obj->position));
    if (!(c > 0.0f)) return;
    *sum += c;
    if (withColour) {
        colour->x += c * obj->colour.x;
        colour->y += c * obj->colour.y;
        colour->z += c * obj->colour.z;
        colour->w += c * obj->colour.w;
    }
}

// The shaped term of one object of squared radius `radiusSq` and signed
// strength `weight` (see surface/objects/surf_obj_shape.h): adds it to *sum and,
// with colours on, a positive term's weighted colour to *colour and the
// term to *colourWeight. A negative SurfObj carves but brings no colour, so
// the colour stays a mean of the positive SurfObjs' colours. For radius 1
// and weight 1 the term is AddFieldContribution's, float for float.
inline void AddShapedContribution(const SurfObj* obj, float radiusSq, float weight, const Vec3* p,
                                  bool withColour, float* sum, float* colourWeight, Vec4* colour) {
    float t = radiusSq / FieldDistanceSq(p, obj->position) - 1.0f;
    if (!(t > 0.0f)) return;
    if (t > kMaxShapedTerm) t = kMaxShapedTerm;
    const float c = weight * t;
    *sum += c;
    if (withColour && c > 0.0f) {
        *colourWeight += c;
        colour->x += c * obj->colour.x;
        colour->y += c * obj->colour.y;
        colour->z += c * obj->colour.z;
        colour->w += c * obj->colour.w;
    }
}

// Divides the summed colour by the field, as the sample's last step.
inline void FinishFieldColour(float sum, Vec4* colour) {
    if (sum == 0.0f) return;
    colour->x /= sum;
    colour->y /= sum;
    colour->z /= sum;
    colour->w /= sum;
}
