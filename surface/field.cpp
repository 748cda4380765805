#include "surface/field.h"

#include "surface/surf_obj.h"
#include "surface/surf_tree.h"
#include "surface/surface_settings.h"

namespace {

// Box3ContainsPoint and Vec3Sub + Vec3LengthSq, with the same results,
// written out here because they run for every object at every corner of
// every cube the crawl visits.
inline bool Contains(const Box3& box, const Vec3* p) {
    return box.min.x <= p->x && p->x <= box.max.x && box.min.y <= p->y && p->y <= box.max.y &&
           box.min.z <= p->z && p->z <= box.max.z;
}

inline float DistanceSq(const Vec3* p, const Vec3& centre) {
    const float dx = p->x - centre.x;
    const float dy = p->y - centre.y;
    const float dz = p->z - centre.z;
    // Summed in double and rounded once, as the vector library does.
    return static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                              static_cast<double>(dz) * dz);
}

// Adds one object's contribution at p to *sum and, with colours on, its
// weighted colour to *colour.
inline void AddContribution(const SurfObj* obj, const Vec3* p, bool withColour, float* sum,
                            Vec4* colour) {
    const float c = FieldContribution(DistanceSq(p, obj->position));
    if (!(c > 0.0f)) return;
    *sum += c;
    if (withColour) {
        colour->x += c * obj->colour.x;
        colour->y += c * obj->colour.y;
        colour->z += c * obj->colour.z;
        colour->w += c * obj->colour.w;
    }
}

float TreeSum(const SurfTreeNode* node, const Vec3* p, bool withColour, Vec4* colour) {
    float sum = 0.0f;
    for (int i = 0; i < node->own; ++i) {
        const SurfObj* obj = node->objects[i];
        if (Contains(obj->bounds, p)) AddContribution(obj, p, withColour, &sum, colour);
    }
    for (const SurfTreeNode* child : node->children) {
        if (child != nullptr && Contains(child->box, p)) {
            sum += TreeSum(child, p, withColour, colour);
        }
    }
    return sum;
}

float DirectSum(const Vec3* p, bool withColour, Vec4* colour) {
    float sum = 0.0f;
    if (surfObjs == nullptr) return sum;
    for (int i = 0; i < surfObjArrayCount; ++i) {
        AddContribution(&surfObjs[i], p, withColour, &sum, colour);
    }
    return sum;
}

}  // namespace

float SampleField(const Vec3* point, Vec4* colourOut) {
    const bool withColour = UseColor != 0;
    if (withColour) Vec4Set(colourOut, 0.0f, 0.0f, 0.0f, 0.0f);
    float sum;
    if (UseSurfTree != 0) {
        const SurfTreeNode* root = SurfTreeRoot();
        if (root == nullptr || !Box3ContainsPoint(&worldBounds, point)) return 0.0f;
        sum = TreeSum(root, point, withColour, colourOut);
    } else {
        sum = DirectSum(point, withColour, colourOut);
    }
    if (withColour && sum != 0.0f) {
        colourOut->x /= sum;
        colourOut->y /= sum;
        colourOut->z /= sum;
        colourOut->w /= sum;
    }
    return sum;
}
