/*
 * Keeps the neighbour links of nodes and the head and tail of their list in step as nodes join,
 * move and leave. Append and the two inserts first take a node out of its present list through
 * Unlink, and both destructors unlink too. chain_parent alone decides membership, so the old
 * neighbour pointers of an unlinked node are overwritten before they are read again.
 */
#include "support/chain.h"

#include "support/assertion.h"

Chain::Chain() : chain_prev(nullptr), chain_next(nullptr), chain_parent(nullptr) {}

Chain::~Chain() {
    Unlink();
}

void Chain::Unlink() {
    if (chain_parent == nullptr) {
        return;
    }
    // For a sole node both this test and the next hold, and its null links empty the head and the
    // tail.
    if (chain_parent->chain_head == this) {
        chain_parent->chain_head = chain_next;
    }
    if (chain_parent->chain_tail == this) {
        chain_parent->chain_tail = chain_prev;
    }
    if (chain_prev != nullptr) {
        chain_prev->chain_next = chain_next;
    }
    if (chain_next != nullptr) {
        chain_next->chain_prev = chain_prev;
    }
    chain_parent = nullptr;
}

// Unlinking comes first so that c's links are read after the gap has closed: moving C before A in
// A, B, C leaves A, B and then gives C, A, B. Passing the node itself as c aborts, since it has no
// list by then.
void Chain::InsertBefore(Chain* c) {
    if (chain_parent != nullptr) {
        Unlink();
    }
    UZ_ASSERT(c);
    UZ_ASSERT(c->chain_parent);
    chain_parent = c->chain_parent;
    chain_prev = c->chain_prev;
    chain_next = c;
    c->chain_prev = this;
    if (chain_prev != nullptr) {
        chain_prev->chain_next = this;
    } else {
        chain_parent->chain_head = this;
    }
}

void Chain::InsertAfter(Chain* c) {
    if (chain_parent != nullptr) {
        Unlink();
    }
    UZ_ASSERT(c);
    UZ_ASSERT(c->chain_parent);
    chain_parent = c->chain_parent;
    chain_prev = c;
    chain_next = c->chain_next;
    c->chain_next = this;
    if (chain_next != nullptr) {
        chain_next->chain_prev = this;
    } else {
        chain_parent->chain_tail = this;
    }
}

ChainParent::ChainParent() : chain_head(nullptr), chain_tail(nullptr) {}

ChainParent::~ChainParent() {
    UnlinkAll();
}

void ChainParent::Append(Chain* node) {
    if (node == nullptr) {
        return;
    }
    // Must precede the reads of chain_tail: appending B again to A, B first makes A the tail, and
    // B then links behind A.
    if (node->chain_parent != nullptr) {
        node->Unlink();
    }
    node->chain_parent = this;
    if (chain_head == nullptr) {
        chain_head = node;
    }
    if (chain_tail != nullptr) {
        chain_tail->chain_next = node;
    }
    node->chain_prev = chain_tail;
    // Unlink leaves the old chain_next in place; kept here, it would lead a walk past the tail.
    node->chain_next = nullptr;
    chain_tail = node;
}

void ChainParent::UnlinkAll() {
    Chain* node = chain_head;
    while (node != nullptr) {
        Chain* next = node->chain_next;
        if (node->chain_parent == this) {
            node->Unlink();
        }
        node = next;
    }
    chain_head = nullptr;
    chain_tail = nullptr;
}

void ChainParent::DeleteAll() {
    Chain* node = chain_head;
    while (node != nullptr) {
        // Read before delete frees the node, whose destructor also moves chain_head on to this
        // successor.
        Chain* next = node->chain_next;
        if (node->chain_parent == this) {
            delete node;
        }
        node = next;
    }
    chain_head = nullptr;
    chain_tail = nullptr;
}

int ChainParent::Count() const {
    int count = 0;
    for (const Chain* node = chain_head; node != nullptr; node = node->chain_next) {
        ++count;
    }
    return count;
}
