#include "surface/objects/surf_tree.h"

#include <new>

#include "console/cvar.h"
#include "surface/objects/surf_group.h"

int32_t surfTreeMaxDepth = 0;

namespace {

// The statistic's cvar, beside its variable.
CvarArray maxDepthCvar(&surfTreeMaxDepth, "SurfTreeMaxDepth", nullptr, CvarType::Int, 1,
                       "statistic: deepest SurfTree level of the last group", kCvarAnyValue,
                       CvarAccess::ReadOnly);

SurfObj** AllocateListWithNew(int count) {
    return new (std::nothrow) SurfObj*[count];
}

void FreeListWithDelete(SurfObj** list) {
    delete[] list;
}

SurfTreeNode nodePool[kSurfTreeNodePool];
int nodesUsed = 0;
bool treeValid = false;

// The object-pointer list and the group size it was allocated for (-1
// before the first allocation). It survives from build to build.
SurfObj** objectList = nullptr;
int objectListSize = -1;

void ResetNode(SurfTreeNode* node) {
    for (SurfTreeNode*& child : node->children) child = nullptr;
    Box3SetEmpty(&node->box);
    node->objects = nullptr;
    node->count = 0;
    node->own = 0;
}

// The box of octant c of `box` around `centre`.
Box3 OctantBox(const Box3* box, const Vec3* centre, int c) {
    Box3 octant;
    octant.min.x = (c & 1) ? centre->x : box->min.x;
    octant.max.x = (c & 1) ? box->max.x : centre->x;
    octant.min.y = (c & 2) ? centre->y : box->min.y;
    octant.max.y = (c & 2) ? box->max.y : centre->y;
    octant.min.z = (c & 4) ? centre->z : box->min.z;
    octant.max.z = (c & 4) ? box->max.z : centre->z;
    return octant;
}

}  // namespace

SurfObj** (*surfTreeAllocateList)(int count) = AllocateListWithNew;
void (*surfTreeFreeList)(SurfObj** list) = FreeListWithDelete;

void BuildSurfTree() {
    treeValid = false;
    if (currentGroup < 0 || currentGroup >= surfGroupCount) return;
    const int first = groupStart[currentGroup];
    const int n = groupEnd[currentGroup] - first;
    if (n != objectListSize) {
        surfTreeFreeList(objectList);
        objectList = surfTreeAllocateList(n);
        objectListSize = n;
    }
    if (objectList == nullptr) {
        // Try again at the next build, even for the same size.
        objectListSize = -1;
        return;
    }
    SurfTreeNode* root = &nodePool[0];
    ResetNode(root);
    root->box = worldBounds;
    root->objects = objectList;
    for (int i = 0; i < n; ++i) objectList[i] = groupOrder[first + i];
    root->count = n;
    root->own = n;
    nodesUsed = 1;
    surfTreeMaxDepth = 0;
    treeValid = true;
    SplitSurfTreeNode(root, 0);
}

void SplitSurfTreeNode(SurfTreeNode* node, int depth) {
    if (depth > surfTreeMaxDepth) surfTreeMaxDepth = depth;
    if (node->count <= 1) return;
    Vec3 centre;
    Box3Center(&node->box, &centre);
    SurfObj** range = node->objects;
    int q = node->count - 1;
    for (int c = 0; c < 8; ++c) {
        const Box3 octant = OctantBox(&node->box, &centre, c);
        // Positions above q were claimed by earlier octants. Only a box of
        // zero width on some axis (infinite, or so far out that +-1 rounds
        // away) could fit a second octant too, and moving it again would
        // break the earlier child's range, so those positions are not
        // tested again.
        for (int p = q; p >= 0; --p) {
            SurfObj* obj = range[p];
            if (!Box3ContainsBox(&octant, &obj->bounds)) continue;
            range[p] = range[q];
            range[q] = obj;
            SurfTreeNode*& child = node->children[c];
            if (child == nullptr && nodesUsed < kSurfTreeNodePool) {
                child = &nodePool[nodesUsed++];
                ResetNode(child);
            }
            if (child != nullptr) {
                child->objects = &range[q];
                child->count += 1;
                child->own += 1;
                Box3Union(&child->box, &obj->bounds);
                node->own -= 1;
            }
            q -= 1;
        }
    }
    for (SurfTreeNode* child : node->children) {
        if (child != nullptr) SplitSurfTreeNode(child, depth + 1);
    }
}

void InvalidateSurfTree() {
    treeValid = false;
}

const SurfTreeNode* SurfTreeRoot() {
    return treeValid ? &nodePool[0] : nullptr;
}

int SurfTreeNodeCount() {
    return nodesUsed;
}
