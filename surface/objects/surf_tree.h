#pragma once
// The SurfTree: an octree over one group's SurfObjs through which the
// field is sampled, so that a sample skips objects whose bounds do not hold
// the point. Nodes come from a fixed pool; the tree is rebuilt for every
// group of every frame while UseSurfTree is non-zero.

#include <cstdint>

#include "math/box3.h"
#include "surface/objects/surf_obj.h"

// Octree nodes available per build, root included. When they run out, the
// objects that would have gone to a missing child stay with the parent: the
// field stays exact, only slower. Nothing is reported.
constexpr int kSurfTreeNodePool = 256;

struct SurfTreeNode {
    // Child c covers octant c (bit 0: upper half in x, bit 1: in y, bit 2: in
    // z); null when absent.
    SurfTreeNode* children[8];
    // The root's box is worldBounds; a child's is the union of the bounds of
    // the objects it received.
    Box3 box;
    // This node's range of the object-pointer list: its own objects first
    // (`own` of them), then those of its descendants (`count` in all).
    SurfObj** objects;
    int32_t count;
    int32_t own;
};

// Deepest level reached by the last build; the variable behind the
// statistic "SurfTreeMaxDepth" (registered by the first SplitSurfTreeNode).
extern int32_t surfTreeMaxDepth;

// Builds the SurfTree for currentGroup over worldBounds. The object-pointer
// list is reallocated only when the group size changes; when that fails,
// no tree exists until a later build succeeds (SampleField in tree mode then
// gives 0).
void BuildSurfTree();
// Moves each object of `node`'s range whose bounds fit wholly in one of the
// node's octants (inclusive, octants tried 0 to 7) into a child for that
// octant and subdivides the children in turn.
void SplitSurfTreeNode(SurfTreeNode* node, int depth);
// Drops the tree (it points into the SurfObj array): called when the array
// is replaced or freed.
void InvalidateSurfTree();
// The root of the current tree, or null while no valid tree exists.
const SurfTreeNode* SurfTreeRoot();
// Nodes handed out by the last build, root included.
int SurfTreeNodeCount();

// Allocates the object-pointer list of `count` entries, null on failure;
// and frees one. Replaceable by tests to make the allocation fail.
extern SurfObj** (*surfTreeAllocateList)(int count);
extern void (*surfTreeFreeList)(SurfObj** list);
