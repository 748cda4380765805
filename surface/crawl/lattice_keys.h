#pragma once
// Lattice points and their packed keys. A key packs the low 10 bits of each
// lattice coordinate, so lattice positions 1024 cubes apart share a key; the
// crawl's lookups therefore go by the full lattice point, and the key is
// only recorded in each vertex.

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
