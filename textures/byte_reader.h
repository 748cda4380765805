// ByteReader: reads an image file already in memory the way the readers
// would read the file itself: every read delivers exactly the bytes asked
// for or fails, and moves are relative to the current position.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
  public:
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    // Copies the next count bytes to out and moves past them. false, with
    // nothing copied, when fewer than count bytes remain.
    bool Read(void* out, size_t count);

    // Moves the position by delta bytes. Moving before the start fails; moving
    // past the end succeeds, as it does for a file, and every later read fails.
    bool Skip(int64_t delta);

    // Bytes left from the position to the end (0 when past the end).
    size_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

  private:
    const unsigned char* data_;
    size_t size_;
    uint64_t position_ = 0;
};

// Little-endian fields of a header held in memory.
inline uint32_t ReadU16(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
inline uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int64_t ReadS32(const unsigned char* p) {
    uint32_t u = ReadU32(p);
    return u < 0x80000000u ? int64_t(u) : int64_t(u) - (int64_t(1) << 32);
}
