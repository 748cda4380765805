/*
 * Exercises an intrusive doubly linked list, where the links live in the nodes and each node also
 * points at the list it is in. The tests link, move and unlink nodes, then compare the order that
 * Ids reads, checking every link on its way, with the expected one. Later tests cover lifetime: a
 * destroyed node leaves its list, a destroyed list clears its nodes' list pointers, and DeleteAll
 * destroys the nodes. The last test expects a failed assertion when the neighbour for an insert is
 * null or in no list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/chain.h"

namespace {

struct Node : Chain {
    explicit Node(int id) : id(id) {}
    int id;
};

// The ids from head to tail, after checking that the backward links, the
// tail and every node's list pointer agree with the forward walk.
std::vector<int> Ids(const ChainParent& list) {
    std::vector<int> ids;
    const Chain* prev = nullptr;
    for (const Chain* c = list.chain_head; c != nullptr; c = c->chain_next) {
        EXPECT_EQ(c->chain_prev, prev) << "broken back link before node " << ids.size();
        EXPECT_EQ(c->chain_parent, &list) << "node " << ids.size() << " names another list";
        // The cast holds because these tests link nothing but Node and a type derived from it; a
        // plain Chain in the list would make it undefined behaviour.
        ids.push_back(static_cast<const Node*>(c)->id);
        prev = c;
    }
    // On an empty list the loop body never runs and prev is still null, so the tail must be null
    // as well.
    EXPECT_EQ(list.chain_tail, prev) << "tail is not the last node";
    EXPECT_EQ(list.Count(), static_cast<int>(ids.size()));
    return ids;
}

using IdList = std::vector<int>;

TEST(Chain, AppendInsertAndUnlinkKeepTheOrder) {
    ChainParent list;
    EXPECT_EQ(list.Count(), 0);
    Node n1(1), n2(2), n3(3), n4(4), n5(5);
    list.Append(&n1);
    list.Append(&n2);
    list.Append(&n3);
    EXPECT_EQ(Ids(list), (IdList{1, 2, 3}));

    n4.InsertBefore(&n1);  // new head
    EXPECT_EQ(list.chain_head, &n4);
    n5.InsertAfter(&n3);  // new tail
    EXPECT_EQ(list.chain_tail, &n5);
    EXPECT_EQ(Ids(list), (IdList{4, 1, 2, 3, 5}));

    // From 4 1 2 3 5 this gives 4 3 1 2 5, and moving n4 behind n2 then gives 3 1 2 4 5, so the
    // second move also takes away the head.
    n3.InsertBefore(&n1);  // moves within the list
    n4.InsertAfter(&n2);
    EXPECT_EQ(Ids(list), (IdList{3, 1, 2, 4, 5}));

    n2.Unlink();  // middle
    n3.Unlink();  // head
    n5.Unlink();  // tail
    EXPECT_EQ(Ids(list), (IdList{1, 4}));
    EXPECT_EQ(n2.chain_parent, nullptr);

    list.Append(&n1);  // re-appending moves the head to the tail
    EXPECT_EQ(Ids(list), (IdList{4, 1}));
    list.Append(nullptr);
    n2.Unlink();  // not in a list: nothing happens
    EXPECT_EQ(Ids(list), (IdList{4, 1}));
}

TEST(Chain, UnlinkingTheOnlyNodeEmptiesTheList) {
    ChainParent list;
    Node only(1);
    list.Append(&only);
    only.Unlink();
    EXPECT_EQ(list.chain_head, nullptr);
    EXPECT_EQ(list.chain_tail, nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Chain, AppendMovesANodeOutOfAnotherList) {
    ChainParent from, to;
    Node n1(1), n2(2), n3(3), n4(4);
    from.Append(&n1);
    from.Append(&n2);
    from.Append(&n3);
    to.Append(&n4);
    // Taking 1 and then 3 out of 1 2 3 leaves node 2 as both head and tail of the old list, so
    // both of its ends have to be updated.
    to.Append(&n1);  // old head
    to.Append(&n3);  // old tail
    EXPECT_EQ(Ids(from), (IdList{2}));
    EXPECT_EQ(Ids(to), (IdList{4, 1, 3}));

    // Inserting next to a node of another list moves the node there too.
    n2.InsertAfter(&n4);
    EXPECT_EQ(Ids(from), (IdList{}));
    EXPECT_EQ(Ids(to), (IdList{4, 2, 1, 3}));
}

TEST(Chain, DestroyingANodeUnlinksIt) {
    ChainParent list;
    Node first(1), last(3);
    list.Append(&first);
    {
        // The inner block ends middle's life while it has a neighbour on each side, so its
        // destructor has to join first and last to each other.
        Node middle(2);
        list.Append(&middle);
        list.Append(&last);
        EXPECT_EQ(Ids(list), (IdList{1, 2, 3}));
    }
    EXPECT_EQ(Ids(list), (IdList{1, 3}));
    { Node alone(4); }  // never linked: destruction touches nothing
    EXPECT_EQ(Ids(list), (IdList{1, 3}));
}

TEST(Chain, UnlinkAllAndDeleteAll) {
    // Declared outside the block so that the nodes outlive the list.
    Node kept1(1), kept2(2);
    {
        ChainParent list;
        list.Append(&kept1);
        list.Append(&kept2);
        list.UnlinkAll();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.chain_tail, nullptr);
        EXPECT_EQ(kept1.chain_parent, nullptr);
        EXPECT_EQ(kept2.chain_parent, nullptr);
    }

    // Counts destructor runs through a pointer, since the node itself is gone by the time the test
    // looks. The override compiles only because the Chain base has a virtual destructor.
    struct Counted : Node {
        Counted(int id, int* destroyed) : Node(id), destroyed(destroyed) {}
        ~Counted() override { ++*destroyed; }
        int* destroyed;
    };
    int destroyed = 0;
    ChainParent owner;
    for (int i = 0; i < 3; ++i) {
        // DeleteAll frees these nodes, so they must come from new; a node on the stack must leave
        // by Unlink or UnlinkAll instead.
        owner.Append(new Counted(i, &destroyed));
    }
    owner.DeleteAll();  // leak and sanitizer checks cover the freeing
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(owner.chain_head, nullptr);
    EXPECT_EQ(owner.chain_tail, nullptr);
}

TEST(Chain, DestroyingAListReleasesItsNodes) {
    Node survivor(1);
    {
        ChainParent list;
        list.Append(&survivor);
    }
    EXPECT_EQ(survivor.chain_parent, nullptr);
    ChainParent other;
    other.Append(&survivor);  // would write into the dead list otherwise
    EXPECT_EQ(Ids(other), (IdList{1}));
}

TEST(ChainDeathTest, InsertNextToNullOrUnlinkedNodeNamesTheCondition) {
    // The threadsafe style runs the test binary again for each death check, so the child builds
    // its own nodes and the abort leaves this process untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node node(1), unlinked(2);
    EXPECT_DEATH(node.InsertBefore(nullptr), "Assertion failed: c, file .*chain\\.cpp");
    EXPECT_DEATH(node.InsertAfter(nullptr), "Assertion failed: c, file .*chain\\.cpp");
    // The node exists but is in no list, so the message must name the second condition,
    // c->chain_parent, and not the null check on c.
    EXPECT_DEATH(node.InsertBefore(&unlinked),
                 "Assertion failed: c->chain_parent, file .*chain\\.cpp");
    EXPECT_DEATH(node.InsertAfter(&unlinked),
                 "Assertion failed: c->chain_parent, file .*chain\\.cpp");
}

}  // namespace
