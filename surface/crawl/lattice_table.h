#pragma once
// An open-addressing hash table keyed by a lattice point and a small tag
// (the edge axis, or 0), with a payload per entry. The crawl uses one for
// the visited cubes and one for the edge vertices whose brick found no room
// in the pool (the fallback tables, surface/crawl/lattice_bricks.h); the
// bricks' own directory is one too. Clear is O(1): every slot carries the stamp of
// the generation that wrote it, and a new generation makes all older slots
// empty at once.
//
// The slots are zeroed memory handed in by the owner (see
// surface/crawl/mesh_capacity.h); the table never allocates.

#include <cstdint>
#include <cstring>

#include "surface/crawl/lattice_keys.h"

template <class Payload>
struct LatticeSlot {
    LatticePoint point;
    uint32_t tag;
    uint32_t stamp;  // generation that wrote the slot; 0 never does
    Payload payload;
};

template <class Payload>
class LatticeTable {
  public:
    using Slot = LatticeSlot<Payload>;

    // Bytes of slot memory for a table of `slots` entries (a power of two).
    static size_t BytesFor(int slots) { return sizeof(Slot) * static_cast<size_t>(slots); }

    // Takes `memory` (BytesFor(slots) zeroed bytes, slots a power of two)
    // as the slots of an empty table; the table does not write them until
    // it stores entries, so their pages become resident only as they are
    // used. At most `limit` entries are ever held: FindOrInsert refuses new
    // entries beyond it, which keeps the probe sequences short and always
    // ending at an empty slot.
    void Adopt(void* memory, int slots, int limit) {
        slots_ = static_cast<Slot*>(memory);
        mask_ = static_cast<uint32_t>(slots - 1);
        limit_ = limit;
        stamp_ = 1;
        used_ = 0;
    }
    void* Memory() const { return slots_; }

    // Forgets every entry.
    void Clear() {
        used_ = 0;
        if (++stamp_ == 0) {
            // The stamps wrapped after 2^32 generations: wipe them once.
            std::memset(static_cast<void*>(slots_), 0, BytesFor(static_cast<int>(mask_) + 1));
            stamp_ = 1;
        }
    }

    // The payload of (point, tag), or null when it is not held.
    Payload* Find(const LatticePoint& point, uint32_t tag) {
        for (uint32_t i = Hash(point, tag);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.stamp != stamp_) return nullptr;
            if (Same(slot, point, tag)) return &slot.payload;
        }
    }

    // The payload of (point, tag); *inserted tells whether the entry is new
    // (its payload is then for the caller to fill). Null when the entry is
    // new and the table already holds its limit.
    Payload* FindOrInsert(const LatticePoint& point, uint32_t tag, bool* inserted) {
        for (uint32_t i = Hash(point, tag);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.stamp != stamp_) {
                if (used_ >= limit_) return nullptr;
                slot.point = point;
                slot.tag = tag;
                slot.stamp = stamp_;
                used_ += 1;
                *inserted = true;
                return &slot.payload;
            }
            if (Same(slot, point, tag)) {
                *inserted = false;
                return &slot.payload;
            }
        }
    }

    int Used() const { return used_; }

  private:
    static bool Same(const Slot& slot, const LatticePoint& p, uint32_t tag) {
        return slot.point.x == p.x && slot.point.y == p.y && slot.point.z == p.z && slot.tag == tag;
    }

    // Mixes the coordinates so that the crawl's neighbouring points, which
    // arrive in long runs along one axis, spread over the whole table.
    uint32_t Hash(const LatticePoint& p, uint32_t tag) const {
        uint32_t h = static_cast<uint32_t>(p.x) * 0x9E3779B1u;
        h ^= static_cast<uint32_t>(p.y) * 0x85EBCA77u;
        h ^= static_cast<uint32_t>(p.z) * 0xC2B2AE3Du;
        h ^= tag * 0x27D4EB2Fu;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 13;
        return h & mask_;
    }

    Slot* slots_ = nullptr;
    uint32_t mask_ = 0;
    int limit_ = 0;
    uint32_t stamp_ = 1;
    int used_ = 0;
};
