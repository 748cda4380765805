/*
 * Builds a whole PNG in memory, then writes it to disk in one call. WritePng puts a filter byte
 * before each row, wraps the rows in a zlib stream of stored blocks closed by an Adler-32, and
 * passes header, data and end marker to PutChunk, which adds length and CRC-32. Lengths, sizes and
 * checksums go out high byte first through PutBigEndian; the stored blocks' own lengths go low
 * byte first.
 */
#include "world_png.h"

#include <cstdint>
#include <cstdio>

namespace {

// Largest payload of one stored deflate block.
constexpr size_t kStoredBlockMax = 65535;

uint32_t Crc32(const unsigned char* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Adler32(const std::vector<unsigned char>& data) {
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<unsigned char>* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>* out, const char type[5],
              const std::vector<unsigned char>& body) {
    PutBigEndian(out, static_cast<uint32_t>(body.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out->insert(out->end(), typed.begin(), typed.end());
    // The CRC covers type and body but not the length, so those two are joined first.
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    if (width <= 0 || height <= 0 || rgb.size() < rowBytes * height) return false;

    std::vector<unsigned char> raw;  // each row: filter byte 0, then the pixels
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + rowBytes * y, rgb.begin() + rowBytes * (y + 1));
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size(); at += kStoredBlockMax) {
        size_t n = raw.size() - at < kStoredBlockMax ? raw.size() - at : kStoredBlockMax;
        // 1 marks the final block. A 100 x 300 picture has 90300 raw bytes, giving blocks of 65535
        // (flag 0) and 24765 (flag 1).
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    }
    PutBigEndian(&z, Adler32(raw));

    std::vector<unsigned char> header;
    PutBigEndian(&header, static_cast<uint32_t>(width));
    PutBigEndian(&header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(&png, "IHDR", header);
    PutChunk(&png, "IDAT", z);
    PutChunk(&png, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing comes first so that the file is closed even after a short write; fclose also
    // flushes, so its failure counts too.
    return std::fclose(f) == 0 && ok;
}
