#pragma once
// A seam for the mesh storage's allocator: while a FailingStorage lives,
// every allocation from its n-th on (counting from 0) fails, and the others
// come from the system's allocator, counted. Blocks made before it took over
// are freed uncounted.

#include <cstddef>
#include <set>

#include "surface/crawl/mesh_capacity.h"

class FailingStorage {
  public:
    explicit FailingStorage(int allocationsBeforeFailure) {
        State& s = TheState();
        s.left = allocationsBeforeFailure;
        s.allocations = 0;
        s.held = 0;
        saved_ = {surfMeshAllocate, surfMeshFree};
        surfMeshAllocate = Allocate;
        surfMeshFree = Free;
    }
    ~FailingStorage() { Restore(); }
    FailingStorage(const FailingStorage&) = delete;
    FailingStorage& operator=(const FailingStorage&) = delete;

    // The system's allocator again (the counts stay readable).
    void Restore() {
        surfMeshAllocate = saved_.allocate;
        surfMeshFree = saved_.free;
    }
    // Allocations that succeeded, and blocks of them not freed yet.
    int Allocations() const { return TheState().allocations; }
    int BlocksHeld() const { return TheState().held; }

  private:
    struct Allocator {
        void* (*allocate)(size_t);
        void (*free)(void*, size_t);
    };
    struct State {
        int left = 0;
        int allocations = 0;
        int held = 0;
        std::set<void*> ours;
        Allocator system = {surfMeshAllocate, surfMeshFree};
    };
    static State& TheState() {
        static State state;
        return state;
    }
    static void* Allocate(size_t bytes) {
        State& s = TheState();
        if (s.left-- <= 0) return nullptr;
        void* memory = s.system.allocate(bytes);
        if (memory == nullptr) return nullptr;
        s.allocations += 1;
        s.held += 1;
        s.ours.insert(memory);
        return memory;
    }
    static void Free(void* memory, size_t bytes) {
        State& s = TheState();
        if (s.ours.erase(memory) != 0) s.held -= 1;
        s.system.free(memory, bytes);
    }

    Allocator saved_ = {nullptr, nullptr};
};
