/*
 * Evaluates the scalar field at one point by summing the contributions of the SurfObjs.
 * SampleField chooses by global settings: surfObjsShaped selects plain or shaped terms,
 * UseSurfTree the recursive tree walk or a pass over the whole array. Colours are summed by weight
 * along the way and turned into a mean at the end by FinishFieldColour.
 */
#include "surface/field/field.h"

#include "surface/field/field_terms.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_tree.h"
#include "surface/objects/surface_settings.h"

namespace {

// Adds the node's own objects first, then each child's total as a single value. Float addition
// depends on grouping, and SumNested in field_reach.cpp follows the same nesting, so flattening
// this sum could change the last bits.
float TreeSum(const SurfTreeNode* node, const Vec3* p, bool withColour, Vec4* colour) {
    float sum = 0.0f;
    for (int i = 0; i < node->own; ++i) {
        const SurfObj* obj = node->objects[i];
        if (FieldBoxContains(obj->bounds, p))
            AddFieldContribution(obj, p, withColour, &sum, colour);
    }
    for (const SurfTreeNode* child : node->children) {
        // A miss skips the whole subtree.
        if (child != nullptr && FieldBoxContains(child->box, p)) {
            sum += TreeSum(child, p, withColour, colour);
        }
    }
    return sum;
}

float DirectSum(const Vec3* p, bool withColour, Vec4* colour) {
    float sum = 0.0f;
    if (surfObjs == nullptr) return sum;
    for (int i = 0; i < surfObjArrayCount; ++i) {
        AddFieldContribution(&surfObjs[i], p, withColour, &sum, colour);
    }
    return sum;
}

// The same two sums with the shaped terms.
float ShapedTreeSum(const SurfTreeNode* node, const Vec3* p, bool withColour, float* weight,
                    Vec4* colour) {
    float sum = 0.0f;
    for (int i = 0; i < node->own; ++i) {
        const SurfObj* obj = node->objects[i];
        if (!FieldBoxContains(obj->bounds, p)) continue;
        // The colour weight is gathered in *weight across all levels of the recursion, while `sum`
        // starts afresh in each node.
        const SurfObjShape& shape = SurfObjShapeOf(obj);
        AddShapedContribution(obj, shape.radius * shape.radius, SurfObjWeight(shape), p,
                              withColour, &sum, weight, colour);
    }
    for (const SurfTreeNode* child : node->children) {
        if (child != nullptr && FieldBoxContains(child->box, p)) {
            sum += ShapedTreeSum(child, p, withColour, weight, colour);
        }
    }
    return sum;
}

float ShapedDirectSum(const Vec3* p, bool withColour, float* weight, Vec4* colour) {
    float sum = 0.0f;
    if (surfObjs == nullptr) return sum;
    for (int i = 0; i < surfObjArrayCount; ++i) {
        // Shapes are parallel to surfObjs, so the index serves both.
        const SurfObjShape& shape = surfObjShapes[i];
        AddShapedContribution(&surfObjs[i], shape.radius * shape.radius, SurfObjWeight(shape), p,
                              withColour, &sum, weight, colour);
    }
    return sum;
}

float SampleShapedField(const Vec3* point, Vec4* colourOut) {
    const bool withColour = UseColor != 0;
    if (withColour) Vec4Set(colourOut, 0.0f, 0.0f, 0.0f, 0.0f);
    float weight = 0.0f;
    float sum;
    if (UseSurfTree != 0) {
        const SurfTreeNode* root = SurfTreeRoot();
        if (root == nullptr || !Box3ContainsPoint(&worldBounds, point)) return 0.0f;
        sum = ShapedTreeSum(root, point, withColour, &weight, colourOut);
    } else {
        sum = ShapedDirectSum(point, withColour, &weight, colourOut);
    }
    if (withColour) FinishFieldColour(weight, colourOut);
    return sum;
}

}  // namespace

float SampleField(const Vec3* point, Vec4* colourOut) {
    if (surfObjsShaped) return SampleShapedField(point, colourOut);
    const bool withColour = UseColor != 0;
    // Cleared before the early return below, so a point outside the world gets a zero colour, not
    // a stale one.
    if (withColour) Vec4Set(colourOut, 0.0f, 0.0f, 0.0f, 0.0f);
    float sum;
    if (UseSurfTree != 0) {
        const SurfTreeNode* root = SurfTreeRoot();
        if (root == nullptr || !Box3ContainsPoint(&worldBounds, point)) return 0.0f;
        sum = TreeSum(root, point, withColour, colourOut);
    } else {
        sum = DirectSum(point, withColour, colourOut);
    }
    // For plain terms the field itself is the total weight: squared distances 0.25 and 0.5
    // contribute 3 and 1, so the first colour counts for 3/4.
    if (withColour) FinishFieldColour(sum, colourOut);
    return sum;
}
