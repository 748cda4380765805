// Builders for small BMP and TGA files in tests: the headers are composed
// field by field, the palettes and pixel rows are given byte by byte by each
// test, so a test states exactly what lies in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void PutLE(Bytes& b, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The 54 bytes of a BMP's file and info headers.
inline Bytes BmpHeader(int32_t width, int32_t height, int bits, uint32_t dataOffset = 54,
                       uint32_t coloursUsed = 0, uint32_t compression = 0) {
    Bytes h(54, 0);
    h[0] = 'B';
    h[1] = 'M';
    PutLE(h, 10, dataOffset, 4);
    PutLE(h, 14, 40, 4);
    PutLE(h, 18, uint32_t(width), 4);
    PutLE(h, 22, uint32_t(height), 4);
    PutLE(h, 26, 1, 2);
    PutLE(h, 28, uint32_t(bits), 2);
    PutLE(h, 30, compression, 4);
    PutLE(h, 46, coloursUsed, 4);
    return h;
}

// The 18 bytes of a TGA header.
inline Bytes TgaHeader(int width, int height, int depth, int imageType, uint8_t descriptor = 0,
                       uint8_t idLength = 0, uint8_t mapType = 0, int mapLength = 0,
                       int mapEntryBits = 0) {
    Bytes h(18, 0);
    h[0] = idLength;
    h[1] = mapType;
    h[2] = uint8_t(imageType);
    PutLE(h, 5, uint32_t(mapLength), 2);
    h[7] = uint8_t(mapEntryBits);
    PutLE(h, 12, uint32_t(width), 2);
    PutLE(h, 14, uint32_t(height), 2);
    h[16] = uint8_t(depth);
    h[17] = descriptor;
    return h;
}
