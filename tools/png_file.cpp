/*
 * Builds the whole PNG in memory and then writes it with a single call. The pixel rows, each with
 * a filter byte in front, are wrapped in a zlib stream, which becomes the body of the one IDAT
 * chunk between IHDR and IEND.
 */
#include "tools/png_file.h"

#include <cstdio>
#include <filesystem>

namespace {

// The largest payload of one stored deflate block.
constexpr size_t kStoredBlockBytes = 65535;

// Works bit by bit, low bit first. Inverting on entry and on exit lets an earlier result be passed
// as `crc` to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Reducing after each byte keeps both sums below 65521, so they fit 16 bits each. A single byte of
// 1 gives a = 2, b = 2 and the result 0x00020002.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBE(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    PutBE(out, uint32_t(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers the type and the body but not the length, hence the 4 extra bytes.
    PutBE(out, Crc32(out.data() + typeAt, body.size() + 4));
}

// The zlib stream of `raw` in stored blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // The test comes last so that empty input still yields one final block. 70000 bytes give a
    // block of 65535 and a last one of 4465.
    do {
        const size_t length = std::min(kStoredBlockBytes, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(length));
        out.push_back(uint8_t(length >> 8));
        // The length is followed by its complement, low byte first: 65535 is stored as FF FF 00
        // 00.
        out.push_back(uint8_t(~length));
        out.push_back(uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
        at += length;
    } while (at < raw.size());
    PutBE(out, Adler32(raw));
    return out;
}

}  // namespace

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type None
        const auto row = rgba.begin() + long(size_t(y) * size_t(width) * 4);
        raw.insert(raw.end(), row, row + long(width) * 4);
    }
    std::vector<uint8_t> header;
    PutBE(header, uint32_t(width));
    PutBE(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", StoredZlib(raw));
    AppendChunk(file, "IEND", {});

    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
        // The close comes first in the expression so that it happens even after a short write;
        // buffered data may fail only here.
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}
