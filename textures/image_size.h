// Overflow-checked sizes of pixel buffers, shared by the readers.
#pragma once

#include <cstddef>
#include <cstdint>

// True when width and height are each 1 to kMaxImageDimension.
bool ImageDimensionsAccepted(int64_t width, int64_t height);

// width x height x components in bytes. false when any factor is negative
// or the product does not fit in size_t.
bool ImageBytes(int64_t width, int64_t height, int64_t components, size_t* bytes);
