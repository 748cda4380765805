#pragma once
// The capacity of the mesh and of the crawl's working arrays, scaled
// together by one setting, "SurfMeshCapacity": the vertex capacity, which is
// also the cubes one group may visit; the index limit is three times it.
// The default, 65,536, gives the classic 65,536 vertices, 65,536 cubes and
// 196,608 indices.
//
// The storage is made when the world starts (nothing before main) and
// again when the setting changes: a change is only noted when it is typed,
// and the crawl applies the last one at the start of its next frame, so a
// frame pays for at most one change however many lines set it. Storage is
// memory the system hands out zeroed, taken without writing to it: its pages
// become resident as the crawl first touches them, so making or dropping
// even the largest capacity costs no pass over its bytes. Memory that cannot
// be had is refused with a message and the old storage is kept, here and
// for the crawl's workers (surface/crawl/parallel/cube_prefetch.h), which take their
// storage through the same allocator.

#include <cstddef>
#include <cstring>
#include <utility>

// Storage for a capacity up to this (the default) is written once when it
// is made, so that it is resident from the start: about 55 MB with the
// workers', a few milliseconds, and the program's memory then stays flat
// while the surface moves into new bricks. Above it the pages become
// resident only as the crawl reaches them, so that even the largest
// capacity is made and dropped within a frame.
constexpr int kResidentSurfMeshCapacity = 65536;

// The range of "SurfMeshCapacity". Below the least a lone default SurfObj
// would not fit; above the most the storage (about 530 bytes per unit, 35 MB
// at the default) would pass a gigabyte.
constexpr int kMinSurfMeshCapacity = 1024;
constexpr int kMaxSurfMeshCapacity = 1 << 21;

// Replaces all the storage by storage for `capacity` vertices, now. On
// success the mesh is empty (VtxCount and TriCount 0). When the capacity is
// out of range or the memory cannot be had, prints why, keeps the old
// storage and its mesh, and returns false.
bool SetSurfMeshCapacity(int capacity);

// Makes the storage for the capacity the setting asks for when it differs
// from the storage in place (or there is none yet). Called by the crawl at
// the start of every frame and by the world's start. False when there is
// no storage at all (the first storage could not be had; the frame then
// crawls nothing).
bool ApplySurfMeshCapacity();

// How many times the storage was made. Storage that follows the capacity
// elsewhere (the workers', the normals') and could not be had is asked for
// again only once this changes, so that a refusal is said once, yet a new
// storage (a new capacity, or the same one set again) tries once more.
extern int surfMeshStorageMade;

// The size such storage was last refused for, and with which mesh storage:
// the holder asks for that size again only once new mesh storage is made.
class StorageRefusal {
  public:
    // Whether `size` was refused with the mesh storage now in place.
    bool Holds(int size) const {
        return size_ != 0 && size == size_ && made_ == surfMeshStorageMade;
    }
    void Note(int size) {
        size_ = size;
        made_ = surfMeshStorageMade;
    }
    void Clear() { size_ = 0; }

  private:
    int size_ = 0;  // 0: nothing refused
    int made_ = 0;
};

// The allocator of the storage: `bytes` of zeroed memory (null on failure),
// and its release with the same size. Replaceable by tests to make an
// allocation fail; a replacement must hand out zeroed memory too.
extern void* (*surfMeshAllocate)(size_t bytes);
extern void (*surfMeshFree)(void* memory, size_t bytes);

// An array of `T` (a type for which all-zero bytes are a valid value) in
// storage from the allocator above. Make replaces it only when the new
// memory can be had, so a refused size leaves the old array in use.
template <class T>
class ZeroedArray {
  public:
    ZeroedArray() = default;
    ~ZeroedArray() { Release(); }
    ZeroedArray(const ZeroedArray&) = delete;
    ZeroedArray& operator=(const ZeroedArray&) = delete;

    // `count` zeroed elements in place of the old ones, resident at once
    // when `resident` (see kResidentSurfMeshCapacity); false (the old ones
    // kept) when the memory cannot be had.
    bool Make(size_t count, bool resident) {
        void* memory = surfMeshAllocate(sizeof(T) * count);
        if (memory == nullptr) return false;
        if (resident) std::memset(memory, 0, sizeof(T) * count);
        Release();
        data_ = static_cast<T*>(memory);
        count_ = count;
        return true;
    }
    void Release() {
        if (data_ != nullptr) surfMeshFree(data_, sizeof(T) * count_);
        data_ = nullptr;
        count_ = 0;
    }

    void Swap(ZeroedArray& other) {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
    }

    T* Data() const { return data_; }
    size_t Size() const { return count_; }
    T& operator[](size_t i) const { return data_[i]; }

  private:
    T* data_ = nullptr;
    size_t count_ = 0;
};
