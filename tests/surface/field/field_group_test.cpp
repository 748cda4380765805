// The field, the grouping and the SurfTree through which the field is
// sampled.

#include <cmath>
#include <set>
#include <vector>

#include "console/cvar.h"
#include "surface/crawl/crawl.h"
#include "surface/field/field.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_tree.h"
#include "tests/surface/surface_fixture.h"

namespace {

using FieldTest = SurfaceTest;

TEST_F(FieldTest, LoneObjectFieldInBothModes) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    GroupSurfObjs();
    currentGroup = 0;
    BuildSurfTree();
    for (int32_t tree : {0, 1}) {
        UseSurfTree = tree;
        Vec4 colour;
        const Vec3 near = {0.3f, 0.0f, 0.0f};
        EXPECT_FLOAT_EQ(SampleField(&near, &colour), 91.0f / 9.0f) << tree;
        const Vec3 edge = {1.0f, 0.0f, 0.0f};
        EXPECT_EQ(SampleField(&edge, &colour), 0.0f) << tree;
        const Vec3 beyond = {0.0f, 1.5f, 0.0f};
        EXPECT_EQ(SampleField(&beyond, &colour), 0.0f) << tree;
        // The surface at the default threshold 4 is the sphere of radius
        // sqrt(0.2).
        const Vec3 onSurface = {0.0f, 0.0f, std::sqrt(0.2f)};
        EXPECT_NEAR(SampleField(&onSurface, &colour), 4.0f, 1e-5f) << tree;
    }
}

TEST_F(FieldTest, ColourIsTheContributionWeightedMean) {
    PlaceSurfObjs({{-0.25f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.0f}});
    surfObjs[0].colour = {1.0f, 0.0f, 0.0f, 1.0f};
    surfObjs[1].colour = {0.0f, 0.0f, 1.0f, 0.5f};
    UseSurfTree = 0;
    Vec4 colour;
    const Vec3 middle = {0.0f, 0.0f, 0.0f};
    SampleField(&middle, &colour);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.0f);
    EXPECT_FLOAT_EQ(colour.z, 0.5f);
    EXPECT_FLOAT_EQ(colour.w, 0.75f);
    // Only the red one reaches this point: exactly its colour.
    const Vec3 redOnly = {-1.0f, 0.0f, 0.0f};
    SampleField(&redOnly, &colour);
    EXPECT_EQ(colour.x, 1.0f);
    EXPECT_EQ(colour.z, 0.0f);
    EXPECT_EQ(colour.w, 1.0f);
    // Nobody reaches here: the colour is zero.
    const Vec3 far = {0.0f, 3.0f, 0.0f};
    colour = {7.0f, 7.0f, 7.0f, 7.0f};
    SampleField(&far, &colour);
    EXPECT_EQ(colour.x, 0.0f);
    EXPECT_EQ(colour.w, 0.0f);
    // With UseColor 0 the colour argument is left alone.
    UseColor = 0;
    colour = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_GT(SampleField(&middle, &colour), 0.0f);
    EXPECT_EQ(colour.x, 7.0f);
    EXPECT_EQ(colour.w, 7.0f);
}

TEST_F(FieldTest, TreeModeCountsOnlyTheCurrentGroup) {
    // Boxes touch (centres 2 apart): two groups.
    PlaceSurfObjs({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    GroupSurfObjs();
    ASSERT_EQ(surfGroupCount, 2);
    const Vec3 nearSecond = {0.5f, 0.0f, 0.0f};
    Vec4 colour;
    currentGroup = 0;
    BuildSurfTree();
    EXPECT_EQ(SampleField(&nearSecond, &colour), 0.0f);
    currentGroup = 1;
    BuildSurfTree();
    EXPECT_FLOAT_EQ(SampleField(&nearSecond, &colour), 3.0f);
    UseSurfTree = 0;
    EXPECT_FLOAT_EQ(SampleField(&nearSecond, &colour), 3.0f);
    // Outside worldBounds the tree mode gives 0 even next to an object.
    UseSurfTree = 1;
    const Vec3 outside = {0.0f, 0.0f, 1.5f};
    EXPECT_EQ(SampleField(&outside, &colour), 0.0f);
}

using GroupTest = SurfaceTest;

// The group of every object, as sets of array indices in group order.
std::vector<std::set<int>> Groups() {
    std::vector<std::set<int>> groups;
    for (int g = 0; g < surfGroupCount; ++g) {
        std::set<int> members;
        for (int m = groupStart[g]; m < groupEnd[g]; ++m) {
            members.insert(static_cast<int>(groupOrder[m] - surfObjs));
        }
        groups.push_back(members);
    }
    return groups;
}

TEST_F(GroupTest, GroupingCases) {
    struct Case {
        const char* name;
        std::vector<Vec3> positions;
        std::vector<std::set<int>> groups;
    };
    const Case cases[] = {
        {"1.5 apart overlap", {{0, 0, 0}, {1.5f, 0, 0}}, {{0, 1}}},
        {"2.0 apart only touch", {{0, 0, 0}, {2.0f, 0, 0}}, {{0}, {1}}},
        {"close on x, far on z", {{0, 0, 0}, {0.5f, 0, 2.5f}}, {{0}, {1}}},
        // O1 overlaps only O2 and O2 only O3, in array order O1, O3, O2: O3
        // is met before O2 has joined, and still joins the group.
        {"chain in the wrong order", {{0, 0, 0}, {3.0f, 0, 0}, {1.5f, 0, 0}}, {{0, 1, 2}}},
        {"chain in scan order", {{0, 0, 0}, {1.5f, 0, 0}, {3.0f, 0, 0}}, {{0, 1, 2}}},
        {"none", {}, {}},
    };
    WorldSize = 4.0f;
    for (const Case& c : cases) {
        PlaceSurfObjs(c.positions);
        GroupSurfObjs();
        EXPECT_EQ(Groups(), c.groups) << c.name;
        EXPECT_EQ(sortCount, static_cast<int32_t>(c.groups.size())) << c.name;
    }
    EXPECT_NE(cvarFind("SortCount"), nullptr);
}

// Two SurfObjs share a group exactly when a chain of strict overlaps joins
// them (a union-find over all pairs says which); each group is one
// contiguous range and every object is in exactly one.
TEST_F(GroupTest, GroupsAreTheClustersOfOverlappingBounds) {
    struct Scene {
        int32_t objects;
        float worldSize;
    };
    // Wide worlds in which a single pass in array order splits clusters.
    const Scene scenes[] = {{6, 3.0f}, {30, 3.0f}, {100, 2.0f}, {100, 4.0f}, {60, 6.0f}};
    for (const Scene& scene : scenes) {
        RandSetState(7);
        SurfObjCount = scene.objects;
        WorldSize = scene.worldSize;
        ASSERT_EQ(CreateSurfObjs(), scene.objects);
        for (int frame = 0; frame < 5; ++frame) {
            StepSurfObjs();
            GroupSurfObjs();
            const int n = surfObjArrayCount;
            std::vector<int> root(n);
            for (int i = 0; i < n; ++i) root[i] = i;
            auto find = [&](int i) {
                while (root[i] != i) i = root[i];
                return i;
            };
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    if (Box3Overlap(&surfObjs[i].bounds, &surfObjs[j].bounds)) {
                        root[find(i)] = find(j);
                    }
                }
            }
            std::vector<int> groupOf(n, -1);
            for (int g = 0; g < surfGroupCount; ++g) {
                ASSERT_LT(groupStart[g], groupEnd[g]);
                ASSERT_EQ(groupStart[g], g == 0 ? 0 : groupEnd[g - 1]);
                for (int m = groupStart[g]; m < groupEnd[g]; ++m) {
                    const int index = static_cast<int>(groupOrder[m] - surfObjs);
                    EXPECT_EQ(groupOf[index], -1) << "object " << index << " in two groups";
                    groupOf[index] = g;
                }
            }
            ASSERT_EQ(surfGroupCount == 0 ? 0 : groupEnd[surfGroupCount - 1], n);
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    EXPECT_EQ(find(i) == find(j), groupOf[i] == groupOf[j])
                        << scene.objects << " objects, world " << scene.worldSize << ", frame "
                        << frame << ": objects " << i << " and " << j;
                }
            }
        }
    }
}

TEST_F(GroupTest, ReplacedArrayDropsTheKeptGroupingAndTheCrawlRegroupsOnce) {
    WorldSize = 5.0f;
    PlaceSurfObjs({{0, 0, 0}, {5.0f, 0, 0}});
    GroupSurfObjs();
    ASSERT_EQ(surfGroupCount, 2);
    SortSurf = 0;
    SurfObjCount = 1;
    ASSERT_EQ(CreateSurfObjs(), 1);
    EXPECT_EQ(surfGroupCount, 0);
    EXPECT_EQ(SurfTreeRoot(), nullptr);
    surfObjs[0].position = {0, 0, 0};
    StepSurfObjs();
    CrawlSurface();
    EXPECT_EQ(surfGroupCount, 1);
    EXPECT_EQ(groupOrder[0], &surfObjs[0]);
    EXPECT_GT(TriCount, 0);
    // The grouping now stays as it is while SortSurf is 0.
    EXPECT_FALSE(SurfGroupingStale());
}

TEST_F(GroupTest, SortCountSetByHandDoesNotWidenTheCrawl) {
    PlaceSurfObjs({{0, 0, 0}});
    SortSurf = 0;
    CrawlSurface();
    const int32_t triangles = TriCount;
    sortCount = 1000;  // as 'SortCount 1000' would
    CrawlSurface();
    EXPECT_EQ(TriCount, triangles);
}

using SurfTreeTest = SurfaceTest;

TEST_F(SurfTreeTest, DefaultWorldKeepsEveryObjectAtTheRoot) {
    RandSetState(7);
    ASSERT_EQ(CreateSurfObjs(), 10);
    StepSurfObjs();
    GroupSurfObjs();
    currentGroup = 0;
    BuildSurfTree();
    const SurfTreeNode* root = SurfTreeRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(SurfTreeNodeCount(), 1);
    EXPECT_EQ(root->own, groupEnd[0] - groupStart[0]);
    EXPECT_EQ(surfTreeMaxDepth, 0);
    EXPECT_NE(cvarFind("SurfTreeMaxDepth"), nullptr);
}

// Checks that every node's range holds exactly its own objects and its
// children's ranges, and that each object lies in its node's box.
void ExpectWellFormed(const SurfTreeNode* node) {
    int inChildren = 0;
    for (const SurfTreeNode* child : node->children) {
        if (child == nullptr) continue;
        EXPECT_GE(child->objects, node->objects + node->own);
        EXPECT_LE(child->objects + child->count, node->objects + node->count);
        for (int i = 0; i < child->count; ++i) {
            EXPECT_TRUE(Box3ContainsBox(&child->box, &child->objects[i]->bounds));
        }
        inChildren += child->count;
        ExpectWellFormed(child);
    }
    EXPECT_EQ(node->own + inChildren, node->count);
}

TEST_F(SurfTreeTest, LargeWorldTreeSumsTheSameFieldAsTheDirectSum) {
    // Wide worlds subdivide; each child's box shrinks to its objects, so
    // objects that straddle a centre plane stay with their node.
    struct Case {
        float worldSize;
        int pairs;
    };
    for (const Case& c : {Case{8.0f, 6}, Case{4000.0f, 50}}) {
        RandSetState(7);
        WorldSize = c.worldSize;
        std::vector<Vec3> positions;
        for (int i = 0; i < c.pairs; ++i) {
            const float spread = 0.75f * c.worldSize;
            const Vec3 centre = {spread * RandSigned(), spread * RandSigned(),
                                 spread * RandSigned()};
            positions.push_back(centre);
            positions.push_back({centre.x + 0.001f, centre.y, centre.z + 0.5f});
        }
        PlaceSurfObjs(positions);
        // One group of everything, so the tree and the direct sum see the
        // same objects.
        GroupSurfObjs();
        surfGroupCount = 1;
        groupStart[0] = 0;
        groupEnd[0] = surfObjArrayCount;
        for (int i = 0; i < surfObjArrayCount; ++i) groupOrder[i] = &surfObjs[i];
        currentGroup = 0;
        BuildSurfTree();
        ASSERT_NE(SurfTreeRoot(), nullptr);
        EXPECT_GT(surfTreeMaxDepth, 0);
        EXPECT_GT(SurfTreeNodeCount(), 1) << c.worldSize;
        ExpectWellFormed(SurfTreeRoot());
        for (int i = 0; i < surfObjArrayCount; ++i) {
            for (const Vec3 offset : {Vec3{0.2f, 0.1f, 0.0f}, Vec3{-0.5f, 0.3f, 0.4f}}) {
                Vec3 p;
                Vec3Add(&surfObjs[i].position, &offset, &p);
                Vec4 treeColour, directColour;
                UseSurfTree = 1;
                const float tree = SampleField(&p, &treeColour);
                UseSurfTree = 0;
                const float direct = SampleField(&p, &directColour);
                EXPECT_FLOAT_EQ(tree, direct) << c.worldSize << " object " << i;
                EXPECT_FLOAT_EQ(treeColour.x, directColour.x);
            }
        }
    }
}

SurfObj** FailingAllocation(int) {
    return nullptr;
}

TEST_F(SurfTreeTest, FailedListAllocationLeavesNoTreeToSampleThrough) {
    WorldSize = 2.0f;
    PlaceSurfObjs({{-1.0f, 0, 0}, {1.0f, 0, 0}, {1.2f, 0, 0}});
    GroupSurfObjs();
    ASSERT_EQ(surfGroupCount, 2);
    currentGroup = 0;
    BuildSurfTree();
    ASSERT_NE(SurfTreeRoot(), nullptr);
    SurfObj** (*realAllocation)(int) = surfTreeAllocateList;
    surfTreeAllocateList = FailingAllocation;
    currentGroup = 1;  // another size: the list is reallocated, and fails
    BuildSurfTree();
    surfTreeAllocateList = realAllocation;
    EXPECT_EQ(SurfTreeRoot(), nullptr);
    Vec4 colour;
    const Vec3 nearFirst = {-1.0f, 0.5f, 0};
    EXPECT_EQ(SampleField(&nearFirst, &colour), 0.0f);
    // The next build allocates again.
    BuildSurfTree();
    ASSERT_NE(SurfTreeRoot(), nullptr);
    const Vec3 nearSecond = {1.1f, 0.2f, 0};
    EXPECT_GT(SampleField(&nearSecond, &colour), 0.0f);
}

}  // namespace
