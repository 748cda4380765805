#include "math/box3.h"

#include <limits>

namespace {

// Moves *bound down to value when value is strictly below it (NaN never is).
void LowerTo(float* bound, float value) {
    if (value < *bound) {
        *bound = value;
    }
}

// Moves *bound up to value when value is strictly above it (NaN never is).
void RaiseTo(float* bound, float value) {
    if (value > *bound) {
        *bound = value;
    }
}

}  // namespace

void Box3Extend(Box3* box, const Vec3* lo, const Vec3* hi) {
    // Each axis reads both incoming components before touching the box, so
    // lo or hi may point into the box itself.
    float l = lo->x;
    float h = hi->x;
    LowerTo(&box->min.x, l);
    RaiseTo(&box->max.x, h);
    l = lo->y;
    h = hi->y;
    LowerTo(&box->min.y, l);
    RaiseTo(&box->max.y, h);
    l = lo->z;
    h = hi->z;
    LowerTo(&box->min.z, l);
    RaiseTo(&box->max.z, h);
}

void Box3Union(Box3* box, const Box3* other) {
    Box3Extend(box, &other->min, &other->max);
}

void Box3AddPoint(Box3* box, const Vec3* p) {
    Box3Extend(box, p, p);
}

void Box3Center(const Box3* box, Vec3* out) {
    out->x = (box->max.x + box->min.x) * 0.5f;
    out->y = (box->max.y + box->min.y) * 0.5f;
    out->z = (box->max.z + box->min.z) * 0.5f;
}

float Box3Diagonal(const Box3* box) {
    Vec3 d;
    Vec3Sub(&box->max, &box->min, &d);
    return Vec3Length(&d);
}

bool Box3ContainsPoint(const Box3* box, const Vec3* p) {
    return box->min.x <= p->x && p->x <= box->max.x && box->min.y <= p->y && p->y <= box->max.y &&
           box->min.z <= p->z && p->z <= box->max.z;
}

bool Box3ContainsBox(const Box3* outer, const Box3* inner) {
    return outer->min.x <= inner->min.x && inner->max.x <= outer->max.x &&
           outer->min.y <= inner->min.y && inner->max.y <= outer->max.y &&
           outer->min.z <= inner->min.z && inner->max.z <= outer->max.z;
}

bool Box3Overlap(const Box3* a, const Box3* b) {
    return a->min.x < b->max.x && a->max.x > b->min.x && a->min.y < b->max.y &&
           a->max.y > b->min.y && a->min.z < b->max.z && a->max.z > b->min.z;
}

void Box3Corners(const Box3* box, Vec3 out[Box3CornerCount]) {
    const Box3 b = *box;  // every bound read before the first corner is written
    for (int k = 0; k < Box3CornerCount; ++k) {
        out[k].x = (k & 4) ? b.max.x : b.min.x;
        out[k].y = (k & 2) ? b.max.y : b.min.y;
        out[k].z = (k & 1) ? b.max.z : b.min.z;
    }
}

void Box3Planes(const Box3* box, Plane out[Box3PlaneCount]) {
    const Box3 b = *box;  // every bound read before the first plane is written
    const Vec3 normals[Box3PlaneCount] = {
        {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
        {1.0f, 0.0f, 0.0f},  {0.0f, 1.0f, 0.0f},  {0.0f, 0.0f, 1.0f},
    };
    for (int i = 0; i < Box3PlaneCount; ++i) {
        PlaneFromNormalPoint(i < 3 ? &b.min : &b.max, &normals[i], &out[i]);
    }
}

void Box3SetEmpty(Box3* box) {
    const float inf = std::numeric_limits<float>::infinity();
    Vec3Set(&box->min, inf, inf, inf);
    Vec3Set(&box->max, -inf, -inf, -inf);
}
