#pragma once
// Dense storage for the lattice near the surface, in bricks of 16 x 16 x 16
// lattice points: each brick keeps, per point, whether the cube with its
// lowest corner there was visited in the current group, and the vertex on
// each of the three lattice edges that start there. The crawl moves from a
// cube to its neighbours, so most lookups stay in the brick of the last one
// and hit memory that is already in cache; a hash table keyed by point
// would touch a new cache line for each.
//
// Bricks come from a fixed pool and are handed out on first touch in a
// frame; when the pool runs out, Find returns null and the caller keeps
// that point in its fallback table for the rest of the frame (bricks are
// only taken back all at once, by Reset at the start of a frame, so a point
// never moves between the two within a frame).

#include <cstdint>
#include <cstring>

#include "surface/lattice_keys.h"
#include "surface/lattice_table.h"

// Bricks of 16 rather than 8 points a side: a third of the cubes touch a
// brick face instead of three fifths, and those cost a brick lookup per
// neighbour and edge; the frame was 5 to 10 % faster for twice the memory.
constexpr int kBrickShift = 4;
constexpr int kBrickSide = 1 << kBrickShift;
constexpr int kBrickPoints = kBrickSide * kBrickSide * kBrickSide;
constexpr int kBrickWords = kBrickPoints / 64;
constexpr int kLatticeAxes = 3;

struct LatticeBrick {
    // Generations of the three kinds of content: a brick whose stamp is not
    // the current one holds none of that kind.
    uint32_t visitedStamp;
    uint32_t edgeStamp;
    uint64_t visited[kBrickWords];
    uint64_t edgeSet[kLatticeAxes][kBrickWords];
    int32_t edgeVertex[kLatticeAxes][kBrickPoints];
};

// A point's place: its brick and its index inside the brick.
struct BrickPlace {
    LatticeBrick* brick;
    int local;
};

inline bool BrickBit(const uint64_t* bits, int local) {
    return (bits[local >> 6] >> (local & 63)) & 1u;
}
inline void SetBrickBit(uint64_t* bits, int local) {
    bits[local >> 6] |= uint64_t{1} << (local & 63);
}

class LatticeBricks {
  public:
    // Bytes of pool memory for `bricks` bricks, and of directory memory.
    static size_t PoolBytes(int bricks) {
        return sizeof(LatticeBrick) * static_cast<size_t>(bricks);
    }
    static int DirectorySlots(int bricks) {
        int slots = 1;
        while (slots < 2 * bricks) slots *= 2;
        return slots;
    }
    static size_t DirectoryBytes(int bricks) {
        return LatticeTable<int32_t>::BytesFor(DirectorySlots(bricks));
    }

    void Adopt(void* pool, void* directory, int bricks) {
        pool_ = static_cast<LatticeBrick*>(pool);
        directory_.Adopt(directory, DirectorySlots(bricks), bricks);
        visitedStamp_ = edgeStamp_ = 1;
        Reset();
    }
    void* PoolMemory() const { return pool_; }
    void* DirectoryMemory() const { return directory_.Memory(); }

    // Takes every brick back (start of a frame).
    void Reset() {
        directory_.Clear();
        used_ = 0;
        for (RecentBrick& recent : recent_) recent.brick = nullptr;
    }
    // New generations: every brick's visited marks or edge vertices are
    // forgotten at once.
    void ClearVisited() { NextStamp<&LatticeBrick::visitedStamp>(&visitedStamp_); }
    void ClearEdges() { NextStamp<&LatticeBrick::edgeStamp>(&edgeStamp_); }

    // The place of point p, taking a brick on first touch; null brick when
    // the pool is used up and p's brick was not taken before.
    BrickPlace Find(const LatticePoint& p) {
        const LatticePoint key = {p.x >> kBrickShift, p.y >> kBrickShift, p.z >> kBrickShift};
        const int local = LocalIndex(p);
        RecentBrick& recent = recent_[RecentSlot(key)];
        if (recent.brick == nullptr || key.x != recent.key.x || key.y != recent.key.y ||
            key.z != recent.key.z) {
            LatticeBrick* brick = Lookup(key);
            if (brick == nullptr) return {nullptr, local};
            recent.brick = brick;
            recent.key = key;
        }
        return {recent.brick, local};
    }

    // Point p's index inside its brick.
    static int LocalIndex(const LatticePoint& p) {
        return ((p.z & (kBrickSide - 1)) << (2 * kBrickShift)) |
               ((p.y & (kBrickSide - 1)) << kBrickShift) | (p.x & (kBrickSide - 1));
    }

    // The brick's visited marks and edge vertices of the current
    // generations (older content dropped on first use).
    void CurrentVisited(LatticeBrick* b) const {
        if (b->visitedStamp == visitedStamp_) return;
        std::memset(b->visited, 0, sizeof b->visited);
        b->visitedStamp = visitedStamp_;
    }
    void CurrentEdges(LatticeBrick* b) const {
        if (b->edgeStamp == edgeStamp_) return;
        std::memset(b->edgeSet, 0, sizeof b->edgeSet);
        b->edgeStamp = edgeStamp_;
    }

    int Used() const { return used_; }

  private:
    // The bricks found last, by a hash of their key, in front of the
    // directory: a cube on a brick boundary reads from two to eight bricks
    // in turn, which a single remembered brick would keep missing.
    struct RecentBrick {
        LatticePoint key;
        LatticeBrick* brick;
    };
    static constexpr int kRecentBricks = 16;
    static int RecentSlot(const LatticePoint& key) {
        return (key.x + 3 * key.y + 5 * key.z) & (kRecentBricks - 1);
    }

    LatticeBrick* Lookup(const LatticePoint& key) {
        bool inserted = false;
        int32_t* index = directory_.FindOrInsert(key, 0, &inserted);
        if (index == nullptr) return nullptr;
        if (inserted) {
            LatticeBrick* brick = &pool_[used_];
            *index = used_++;
            // Stamp 0 is never current: the new brick holds nothing yet.
            brick->visitedStamp = brick->edgeStamp = 0;
            return brick;
        }
        return &pool_[*index];
    }

    // Stamps skip 0, which marks a brick with no content of that kind;
    // after 2^32 generations an old stamp could come round again, so that
    // kind's stamps are wiped then.
    template <uint32_t LatticeBrick::*kind>
    void NextStamp(uint32_t* stamp) {
        if (++*stamp != 0) return;
        *stamp = 1;
        for (int i = 0; i < used_; ++i) pool_[i].*kind = 0;
    }

    LatticeBrick* pool_ = nullptr;
    int used_ = 0;
    LatticeTable<int32_t> directory_;
    RecentBrick recent_[kRecentBricks] = {};
    uint32_t visitedStamp_ = 1;
    uint32_t edgeStamp_ = 1;
};
