#pragma once
// Lattice keys and the unbalanced binary search trees through which the
// crawl shares edge vertices and remembers visited cubes. Both trees live
// inside fixed record arrays and link records by index; record 0 is the
// root.
//
// A key packs the low 10 bits of each lattice coordinate, so lattice
// positions 1024 cubes apart share a key. The trees therefore order records
// by key first and, only when two keys are equal, by the full lattice
// point: distinct edges or cubes are never merged, and where no keys alias
// the order is that of the keys alone (equal keys then mean the same point).

#include <cstdint>

// A lattice point (or the lattice position of a cube, its lowest corner).
struct LatticePoint {
    int32_t x;
    int32_t y;
    int32_t z;
};

// Mask of the coordinate bits that enter a key.
constexpr uint32_t kLatticeKeyMask = 0x3FF;

// Key of cube (x, y, z): x | y << 10 | z << 20, low 10 bits of each.
inline int32_t CubeKey(const LatticePoint& p) {
    const uint32_t key = (static_cast<uint32_t>(p.x) & kLatticeKeyMask) |
                         ((static_cast<uint32_t>(p.y) & kLatticeKeyMask) << 10) |
                         ((static_cast<uint32_t>(p.z) & kLatticeKeyMask) << 20);
    return static_cast<int32_t>(key);
}

// Key of the lattice edge that starts at `lower` and runs along `axis`
// (0 x, 1 y, 2 z): the cube key of its lower end with the axis in bits 30
// and 31. Keys compare as signed integers (axis 2 keys are negative).
inline int32_t VertexKey(const LatticePoint& lower, int axis) {
    const uint32_t key =
        static_cast<uint32_t>(CubeKey(lower)) | (static_cast<uint32_t>(axis) << 30);
    return static_cast<int32_t>(key);
}

// Where a failed search ended: the last record visited and the side of it
// on which the search stopped. Insertion writes the new index there.
struct TreeSearchEnd {
    int32_t record;
    bool right;
};

// The trees' order of keys. The crawl produces keys in a spatially coherent,
// nearly sorted order, which would grow a plain key-ordered tree into long
// chains (search cost proportional to the cubes crawled). Multiplying by an
// odd constant is a bijection of the 32-bit keys that scatters neighbouring
// keys, so the unbalanced trees stay shallow; equal keys still map to equal
// values, so the tree holds exactly the same entries.
inline uint32_t KeyOrder(int32_t key) {
    return static_cast<uint32_t>(key) * 0x9E3779B1u;
}

// -1 when (key, point) sorts before the record's (recordKey, recordPoint),
// 1 after, 0 for the same entry.
inline int CompareLatticeEntry(int32_t key, const LatticePoint& point, int32_t recordKey,
                               const LatticePoint& recordPoint) {
    if (key != recordKey) return KeyOrder(key) > KeyOrder(recordKey) ? 1 : -1;
    if (point.x != recordPoint.x) return point.x > recordPoint.x ? 1 : -1;
    if (point.y != recordPoint.y) return point.y > recordPoint.y ? 1 : -1;
    if (point.z != recordPoint.z) return point.z > recordPoint.z ? 1 : -1;
    return 0;
}

// Searches the tree of `records` (record 0 the root, which must exist) for
// (key, point). Returns the index of the matching record, or -1 with *end
// set to where the entry belongs. `Records` gives Key(i), Point(i), and the
// links Left(i) and Right(i) (references, -1 for none).
template <class Records>
int32_t SearchLatticeTree(Records& records, int32_t key, const LatticePoint& point,
                          TreeSearchEnd* end) {
    int32_t r = 0;
    for (;;) {
        const int order = CompareLatticeEntry(key, point, records.Key(r), records.Point(r));
        if (order == 0) return r;
        const bool right = order > 0;
        const int32_t next = right ? records.Right(r) : records.Left(r);
        if (next < 0) {
            end->record = r;
            end->right = right;
            return -1;
        }
        r = next;
    }
}

// Links record `index` where the failed search `end` stopped.
template <class Records>
void LinkLatticeTree(Records& records, const TreeSearchEnd& end, int32_t index) {
    if (end.right) {
        records.Right(end.record) = index;
    } else {
        records.Left(end.record) = index;
    }
}
