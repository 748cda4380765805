#pragma once
// How much freed heap the C library may keep instead of handing it back to
// the kernel. The GL driver allocates and frees large buffers every frame;
// with the library's default it returns the top of the heap each time, and
// the next frame faults the same pages in and clears them again (about a
// tenth of the main thread's time at the start-up scene on software GL).

#include <cstddef>

// Freed heap kept for reuse rather than trimmed: far above what one
// frame's driver buffers take, far below what the machine has.
constexpr size_t kKeptFreedHeapBytes = size_t{64} << 20;

// Raises the C library's trim threshold to kKeptFreedHeapBytes (glibc; a
// no-op elsewhere). Called once at start-up, before the GL context exists.
void KeepFreedHeapForReuse();
