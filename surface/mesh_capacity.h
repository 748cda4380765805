#pragma once
// The capacity of the mesh and of the crawl's working arrays, scaled
// together by one setting, "SurfMeshCapacity": the vertex capacity, which is
// also the cubes one group may visit; the index limit is three times it.
// The default, 65,536, gives the classic 65,536 vertices, 65,536 cubes and
// 196,608 indices. All storage is allocated when the capacity changes, never
// during a frame.

#include <cstddef>

// The range of "SurfMeshCapacity". Below the least a lone default SurfObj
// would not fit; above the most the storage (about 530 bytes per unit, 35 MB
// at the default) would pass a gigabyte.
constexpr int kMinSurfMeshCapacity = 1024;
constexpr int kMaxSurfMeshCapacity = 1 << 21;

// Replaces all the storage by storage for `capacity` vertices. On success
// the mesh is empty (VtxCount and TriCount 0). When the capacity is out of
// range or the memory cannot be had, prints why, keeps the old storage and
// its mesh, and returns false.
bool SetSurfMeshCapacity(int capacity);

// Allocates `bytes` for the storage (null on failure) and frees it.
// Replaceable by tests to make the allocation fail.
extern void* (*surfMeshAllocate)(size_t bytes);
extern void (*surfMeshFree)(void* memory);
