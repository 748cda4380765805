#include "textures/byte_reader.h"

#include <cstring>

bool ByteReader::Read(void* out, size_t count) {
    if (count > Remaining()) return false;
    if (count > 0) std::memcpy(out, data_ + position_, count);
    position_ += count;
    return true;
}

bool ByteReader::Skip(int64_t delta) {
    if (delta < 0) {
        uint64_t back = uint64_t(-(delta + 1)) + 1;  // no overflow at INT64_MIN
        if (back > position_) return false;
        position_ -= back;
        return true;
    }
    // Past the end is allowed but kept from wrapping around.
    uint64_t forward = uint64_t(delta);
    position_ = forward > UINT64_MAX - position_ ? UINT64_MAX : position_ + forward;
    return true;
}
