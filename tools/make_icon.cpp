// Writes the program's icon: three lit, coloured blobs merging into one
// surface, as the program shows them, on a transparent background.
// Usage: uz_make_icon <size in pixels> <output.png>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "textures/png_writer.h"
#include "tools/shading.h"

namespace {

// Icon sizes the generator accepts (hicolor holds 16 to 512).
constexpr int kMinSize = 16;
constexpr int kMaxSize = 512;
// Samples per pixel along each axis, for smooth edges.
constexpr int kSamples = 4;
// The field value on the surface (each blob adds r0^2 / r^2 of its own).
constexpr float kThreshold = 1.0f;

struct Blob {
    float x, y, radius;  // in units of the icon's width, origin top left
    Rgb colour;
};

const Blob kBlobs[] = {
    {0.36f, 0.40f, 0.20f, {0.95f, 0.35f, 0.20f}},
    {0.64f, 0.38f, 0.17f, {0.25f, 0.70f, 0.95f}},
    {0.50f, 0.66f, 0.19f, {0.45f, 0.90f, 0.35f}},
};

float Field(float x, float y) {
    float sum = 0;
    for (const Blob& blob : kBlobs) {
        const float dx = x - blob.x, dy = y - blob.y;
        sum += blob.radius * blob.radius / (dx * dx + dy * dy + 1e-6f);
    }
    return sum;
}

// Height of the surface above the icon's plane, in units of its width.
float Height(float x, float y) {
    return 0.2f * std::sqrt(std::max(0.0f, 1.0f - kThreshold / Field(x, y)));
}

// Colour of the surface at (x, y): the blobs' colours weighted by their
// share of the field, lit from the upper left, with a highlight.
Rgb Shade(float x, float y) {
    Rgb colour;
    float total = 0;
    for (const Blob& blob : kBlobs) {
        const float dx = x - blob.x, dy = y - blob.y;
        const float share = blob.radius * blob.radius / (dx * dx + dy * dy + 1e-6f);
        colour = Add(colour, blob.colour, share);
        total += share;
    }
    colour = {colour.r / total, colour.g / total, colour.b / total};
    // A height that rises steeply from the edge and is flat over the
    // centres, like the top of a rounded solid; its slope tilts the normal.
    const float step = 0.002f;
    const float gx = (Height(x + step, y) - Height(x - step, y)) / (2 * step);
    const float gy = (Height(x, y + step) - Height(x, y - step)) / (2 * step);
    const Dir normal = Normalised({-gx, -gy, 1.0f});
    const Dir light = Normalised({-0.5f, -0.6f, 0.8f});
    const float diffuse = std::max(0.0f, Dot(normal, light));
    const Dir half = Normalised({light.x, light.y, light.z + 1.0f});
    const float highlight = std::pow(std::max(0.0f, Dot(normal, half)), 40.0f);
    Rgb lit = {colour.r * (0.25f + 0.75f * diffuse), colour.g * (0.25f + 0.75f * diffuse),
               colour.b * (0.25f + 0.75f * diffuse)};
    return Add(lit, Rgb{1, 1, 1}, highlight * 0.8f);
}

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < kMinSize || size > kMaxSize) {
        std::fprintf(stderr, "usage: %s <size %d to %d> <output.png>\n", argv[0], kMinSize, kMaxSize);
        return 2;
    }
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgb sum;
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / size;
                    const float y = (py + (sy + 0.5f) / kSamples) / size;
                    if (Field(x, y) < kThreshold) continue;
                    sum = Add(sum, Shade(x, y), 1.0f);
                    ++inside;
                }
            }
            uint8_t* pixel = &rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
            if (inside > 0) {
                pixel[0] = ToByte(sum.r / inside);
                pixel[1] = ToByte(sum.g / inside);
                pixel[2] = ToByte(sum.b / inside);
            }
            pixel[3] = ToByte(float(inside) / (kSamples * kSamples));
        }
    }
    std::error_code ignored;
    const std::filesystem::path output(argv[2]);
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ignored);
    std::string error;
    if (!WritePngRgba(argv[2], size, size, rgba.data(), &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
