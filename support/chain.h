#ifndef UZ_SUPPORT_CHAIN_H
#define UZ_SUPPORT_CHAIN_H

// An intrusive doubly linked list. A class whose objects go into a list
// derives from Chain; a ChainParent holds the first and last node. A node
// knows its list, so it can leave it by itself, and does so when destroyed.
//
// A node is in a list exactly when chain_parent is set; chain_prev and
// chain_next mean something only then (leaving a list clears chain_parent
// alone). The list owns its nodes only through DeleteAll. Not thread-safe.

class ChainParent;

class Chain {
  public:
    Chain();
    // Leaves the list, if any. Virtual so that ChainParent::DeleteAll frees
    // each node as the class it was created as.
    virtual ~Chain();

    // A node's links belong to one list position: copies would corrupt it.
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    // Leaves the list, mending its neighbours and its head and tail. Does
    // nothing when the node is in no list.
    void Unlink();
    // Leaves any list and links this node directly in front of c, in c's
    // list. c must be a node in a list (asserted).
    void InsertBefore(Chain* c);
    // Leaves any list and links this node directly behind c, in c's list.
    // c must be a node in a list (asserted).
    void InsertAfter(Chain* c);

    Chain* chain_prev;
    Chain* chain_next;
    ChainParent* chain_parent;
};

class ChainParent {
  public:
    ChainParent();
    // Unlinks every node still in the list, so none keeps a pointer to it.
    ~ChainParent();

    ChainParent(const ChainParent&) = delete;
    ChainParent& operator=(const ChainParent&) = delete;

    // Links node at the end, taking it out of any list it was in first
    // (this one included). A null node is ignored.
    void Append(Chain* node);
    // Unlinks every node of this list; the list is then empty.
    void UnlinkAll();
    // Destroys and frees (delete) every node of this list; the list is then
    // empty. The nodes must have been created with new.
    void DeleteAll();
    // Number of nodes, from chain_head along chain_next; 0 when empty.
    int Count() const;

    Chain* chain_head;
    Chain* chain_tail;
};

#endif
