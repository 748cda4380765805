#pragma once
// Dense storage for the lattice near the surface, in bricks of 16 x 16 x 16
// lattice points, of two kinds: visit bricks keep, per point, whether the
// cube with its lowest corner there was visited in the current group; edge
// bricks keep the vertex on each of the three lattice edges that start
// there. The crawl moves from a cube to its neighbours, so most lookups
// stay in the brick of the last one and hit memory that is already in
// cache; a hash table keyed by point would touch a new cache line for each.
//
// Bricks come from a fixed pool and are handed out on first touch in a
// frame; when the pool runs out, Find returns null and the caller keeps
// that point in its fallback table for the rest of the frame (bricks are
// only taken back all at once, by Reset at the start of a frame, so a point
// never moves between the two within a frame).

#include <cstdint>
#include <cstring>

#include "surface/crawl/lattice_keys.h"
#include "surface/crawl/lattice_table.h"

// Bricks of 16 rather than 8 points a side: a third of the cubes touch a
// brick face instead of three fifths, and those cost a brick lookup per
// neighbour and edge; the frame was 5 to 10 % faster for twice the memory.
constexpr int kBrickShift = 4;
constexpr int kBrickSide = 1 << kBrickShift;
constexpr int kBrickPoints = kBrickSide * kBrickSide * kBrickSide;
constexpr int kBrickWords = kBrickPoints / 64;
constexpr int kLatticeAxes = 3;

// The visited marks of a brick's cubes: bit i for the cube whose lowest
// corner is point i. The crawl's visit alone reads and writes them.
struct VisitBrick {
    // Generation of the content: a brick whose stamp is not the current
    // one holds none.
    uint32_t stamp;
    uint64_t visited[kBrickWords];
    void ClearContent() { std::memset(visited, 0, sizeof visited); }
};

// The vertex on each of the three lattice edges that start at a brick's
// points: whether there is one (a bit per point and axis) and its index.
// Only the code that numbers the vertices reads and writes them, so that
// it can run on another thread than the visit.
struct EdgeBrick {
    uint32_t stamp;  // as VisitBrick::stamp
    uint64_t edgeSet[kLatticeAxes][kBrickWords];
    void ClearContent() { std::memset(edgeSet, 0, sizeof edgeSet); }
    // The index of the vertex on the edge along `axis` from point `local`
    // (valid where its edgeSet bit is set).
    int32_t& VertexAt(int local, int axis) { return vertex[VertexSlot(local, axis)]; }

  private:
    // The indices are kept in tiles of 4 x 4 x 4 points, a point's three
    // axes side by side, rather than in rows of 16 points per axis: the
    // surface passes through a tile on a few cache lines, where it crossed
    // a line of its own in every row (0.38 lines per vertex against 0.69
    // at 50 and 100 SurfObjs, lines that are cold at the start of a frame).
    static int VertexSlot(int local, int axis) {
        // local has x in bits 0-3, y in 4-7, z in 8-11; the tile's point
        // takes the low two bits of each, then the tile the high two.
        static_assert(kBrickShift == 4, "the tiling is written for bricks of 16 points a side");
        const int tiled = (local & 0x3) | ((local >> 2) & 0xC) | ((local >> 4) & 0x30) |
                          ((local << 4) & 0xC0) | ((local << 2) & 0x300) | (local & 0xC00);
        return tiled * kLatticeAxes + axis;
    }
    int32_t vertex[kBrickPoints * kLatticeAxes];
};

// A point's place: its brick and its index inside the brick.
template <class Brick>
struct BrickPlaceOf {
    Brick* brick;
    int local;
};

inline bool BrickBit(const uint64_t* bits, int local) {
    return (bits[local >> 6] >> (local & 63)) & 1u;
}
inline void SetBrickBit(uint64_t* bits, int local) {
    bits[local >> 6] |= uint64_t{1} << (local & 63);
}

// The bricks of one kind (VisitBrick or EdgeBrick), with their pool and
// directory.
template <class Brick>
class LatticeBricks {
  public:
    using Place = BrickPlaceOf<Brick>;

    // Bytes of pool memory for `bricks` bricks, and of directory memory.
    static size_t PoolBytes(int bricks) { return sizeof(Brick) * static_cast<size_t>(bricks); }
    static int DirectorySlots(int bricks) {
        int slots = 1;
        while (slots < 2 * bricks) slots *= 2;
        return slots;
    }
    static size_t DirectoryBytes(int bricks) {
        return LatticeTable<int32_t>::BytesFor(DirectorySlots(bricks));
    }

    // Takes zeroed memory (PoolBytes and DirectoryBytes of it) as the pool
    // and the directory; a brick's pages are first written when the brick
    // is handed out.
    void Adopt(void* pool, void* directory, int bricks) {
        pool_ = static_cast<Brick*>(pool);
        directory_.Adopt(directory, DirectorySlots(bricks), bricks);
        stamp_ = 1;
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
    // A new generation: every brick's content is forgotten at once.
    void ClearContent() {
        if (++stamp_ != 0) return;
        // After 2^32 generations an old stamp could come round again, so
        // the stamps are wiped then; stamp 0 marks a brick with no content.
        stamp_ = 1;
        for (int i = 0; i < used_; ++i) pool_[i].stamp = 0;
    }

    // The place of point p, taking a brick on first touch; null brick when
    // the pool is used up and p's brick was not taken before.
    Place Find(const LatticePoint& p) {
        const LatticePoint key = {p.x >> kBrickShift, p.y >> kBrickShift, p.z >> kBrickShift};
        const int local = LocalIndex(p);
        RecentBrick& recent = recent_[RecentSlot(key)];
        if (recent.brick == nullptr || key.x != recent.key.x || key.y != recent.key.y ||
            key.z != recent.key.z) {
            Brick* brick = Lookup(key);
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

    // The brick's content of the current generation (older content dropped
    // on first use).
    void Current(Brick* b) const {
        if (b->stamp == stamp_) return;
        b->ClearContent();
        b->stamp = stamp_;
    }

    int Used() const { return used_; }

  private:
    // The bricks found last, by a hash of their key, in front of the
    // directory: a cube on a brick boundary reads from two to eight bricks
    // in turn, which a single remembered brick would keep missing.
    struct RecentBrick {
        LatticePoint key;
        Brick* brick;
    };
    static constexpr int kRecentBricks = 16;
    static int RecentSlot(const LatticePoint& key) {
        return (key.x + 3 * key.y + 5 * key.z) & (kRecentBricks - 1);
    }

    Brick* Lookup(const LatticePoint& key) {
        bool inserted = false;
        int32_t* index = directory_.FindOrInsert(key, 0, &inserted);
        if (index == nullptr) return nullptr;
        if (inserted) {
            Brick* brick = &pool_[used_];
            *index = used_++;
            // Stamp 0 is never current: the new brick holds nothing yet.
            brick->stamp = 0;
            return brick;
        }
        return &pool_[*index];
    }

    Brick* pool_ = nullptr;
    int used_ = 0;
    LatticeTable<int32_t> directory_;
    RecentBrick recent_[kRecentBricks] = {};
    uint32_t stamp_ = 1;
};

using VisitBricks = LatticeBricks<VisitBrick>;
using EdgeBricks = LatticeBricks<EdgeBrick>;
