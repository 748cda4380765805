// Small colour and direction arithmetic shared by the generators.
#pragma once

#include <cmath>
#include <cstdint>

#include "tools/raster.h"

struct Dir {
    float x, y, z;
};

// The length must not be zero, as the division is unguarded.
inline Dir Normalised(Dir d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}
inline float Dot(Dir a, Dir b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// The sum is not clamped, so light can build up beyond 1 until the picture is written.
inline Rgb Add(Rgb a, Rgb b, float k) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}

// Edges must differ. Smooth(0, 1, 0.25) is 0.0625 * 2.5 = 0.15625.
inline float Smooth(float edge0, float edge1, float x) {
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

// A repeatable pseudo-random number in [0, 1) for an integer position.
inline float Hash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // A float holds 24 bits exactly, so the largest result stays just below 1 instead of rounding
    // up to it.
    return float(h >> 8) / float(1u << 24);
}
