#pragma once
// FNV-1a, 64 bits, over what a test feeds it: enough to tell meshes apart,
// and stable across builds, so recorded digests stay valid.
//
// Two tests compare the crawl's meshes with digests recorded in their
// scene tables: crawl_reference_test.cpp (kScenes, every frame of every
// scene under every way of sampling and polygonising) and
// crawl_watertight_test.cpp (kScenes' defaultTableHash, the default
// table's meshes). A change that must leave the mesh as it is leaves them
// passing. To re-record them after a change that is meant to change the
// mesh:
//   1. cmake --build build --target surface_core_tests
//   2. Run build/tests/surface/surface_core_tests with
//        --gtest_filter='CrawlReferenceTest.*:CrawlWatertightTest.Default*'
//   3. The reference test prints each failing scene's new digest in hex
//      after "digest"; the watertight test prints it in decimal as the
//      value of digest.Value() (printf '%X' turns it into hex). Every way of
//      sampling must print the same new digest for a scene: one that
//      differs from the others is a fault of that path, not a new mesh.
//   4. Look at the new mesh before recording it (the program, or an
//      exportMesh file), then copy the digests into the tables, with the
//      reason in the commit message.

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
