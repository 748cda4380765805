/*
 * Turns the float picture into a complete BMP or TGA image in memory and hands it to one shared
 * file writer. Both formats take their pixels from BgrRow and walk from the last row to the first,
 * because the picture is held top row first.
 */
#include "tools/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Clamping comes before the conversion, so bright sums above 1 saturate instead of wrapping round;
// 0.5 becomes 128.
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Overwrites bytes in place, lowest first, so `b` must already reach at + size. 2835 (0x0B13) in 4
// bytes becomes 13 0B 00 00.
void PutLE(std::vector<uint8_t>& b, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// Writes bytes to path, creating its folders; on failure says so on stderr.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ignored;
    // An error here is ignored because a missing folder makes the open below fail, and that is
    // reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

std::vector<uint8_t> Raster::BgrRow(int y) const {
    std::vector<uint8_t> row;
    row.reserve(size_t(width_) * 3);
    for (int x = 0; x < width_; ++x) {
        const Rgb& p = At(x, y);
        row.insert(row.end(), {ToByte(p.b), ToByte(p.g), ToByte(p.r)});
    }
    return row;
}

bool Raster::WriteBmp(const std::string& path) const {
    const size_t rowBytes = size_t(width_) * 3;
    // The outer remainder turns a padding of 4 into 0. A width of 5 gives 15 bytes and 1 of
    // padding; a width of 256 gives 768 and none.
    const size_t padding = (4 - rowBytes % 4) % 4;
    const size_t dataBytes = (rowBytes + padding) * size_t(height_);
    std::vector<uint8_t> file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLE(file, 2, uint32_t(54 + dataBytes), 4);  // file size
    PutLE(file, 10, 54, 4);                       // data offset
    PutLE(file, 14, 40, 4);                       // info header size
    PutLE(file, 18, uint32_t(width_), 4);
    // A positive height declares the rows bottom first, which the loop below must match.
    PutLE(file, 22, uint32_t(height_), 4);
    PutLE(file, 26, 1, 2);                    // planes
    PutLE(file, 28, 24, 2);                   // bits per pixel
    PutLE(file, 34, uint32_t(dataBytes), 4);  // image size
    PutLE(file, 38, 2835, 4);                 // 72 dots per inch
    PutLE(file, 42, 2835, 4);
    for (int y = height_ - 1; y >= 0; --y) {
        const std::vector<uint8_t> row = BgrRow(y);
        file.insert(file.end(), row.begin(), row.end());
        file.insert(file.end(), padding, 0);
    }
    return WriteAll(path, file);
}

bool Raster::WriteTga(const std::string& path) const {
    std::vector<uint8_t> file(18, 0);
    file[2] = 2;  // uncompressed true colour
    // The size fields hold 16 bits, so neither side may exceed 65535.
    PutLE(file, 12, uint32_t(width_), 2);
    PutLE(file, 14, uint32_t(height_), 2);
    file[16] = 24;
    // Byte 17 stays zero, which puts the origin at the bottom left, and TGA rows take no padding.
    for (int y = height_ - 1; y >= 0; --y) {
        const std::vector<uint8_t> row = BgrRow(y);
        file.insert(file.end(), row.begin(), row.end());
    }
    return WriteAll(path, file);
}
