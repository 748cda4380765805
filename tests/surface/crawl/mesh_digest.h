#pragma once
// FNV-1a, 64 bits, over what a test feeds it: enough to tell meshes apart,
// and stable across builds, so recorded digests stay valid.

#include <cstddef>
#include <cstdint>

class Digest {
  public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
