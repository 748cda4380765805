// "texture.bmp": a sphere map, the reflection of a whole environment seen in
// a mirror ball. Texel (s, t) holds what the eye sees reflected off the ball
// point with normal (2s - 1, 2t - 1, nz). The image's first row is t = 0, as
// the texture is uploaded top row first, so the floor lies along the top of
// the file and the sky along its bottom: on the surface the sky is above.
#include <cmath>

#include "tools/generators.h"
#include "tools/shading.h"

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 4;

// The studio: a blue sky with a large soft light and a small hot one above a
// checkered floor, in eye coordinates (y up, the eye looking along -z).
Rgb Studio(Dir r) {
    const Rgb horizon{0.86f, 0.9f, 0.97f};
    const Rgb zenith{0.18f, 0.36f, 0.78f};
    Rgb colour;
    if (r.y >= 0) {
        colour = Mix(horizon, zenith, std::pow(r.y, 0.6f));
    } else {
        // Floor tiles seen through the reflection, fading into haze far away.
        const float distance = 1.0f / std::max(-r.y, 1e-3f);
        const float fx = r.x * distance, fz = r.z * distance;
        const bool dark = (int(std::floor(fx)) + int(std::floor(fz))) & 1;
        const Rgb tile = dark ? Rgb{0.10f, 0.09f, 0.09f} : Rgb{0.32f, 0.28f, 0.25f};
        colour = Mix(tile, Rgb{0.55f, 0.55f, 0.58f},
                     Smooth(0.0f, 1.0f, 1.0f - std::min(-r.y * 3, 1.0f)));
    }
    const Dir softBox = Normalised({-0.55f, 0.65f, 0.52f});
    const Dir hotSpot = Normalised({0.6f, 0.45f, 0.66f});
    colour = Add(colour, Rgb{1, 1, 1}, 0.9f * Smooth(0.955f, 0.975f, Dot(r, softBox)));
    colour = Add(colour, Rgb{1.0f, 0.95f, 0.85f}, 1.2f * Smooth(0.992f, 0.997f, Dot(r, hotSpot)));
    colour = Add(colour, Rgb{1.0f, 0.9f, 0.7f},
                 0.25f * std::pow(std::max(Dot(r, hotSpot), 0.0f), 24.0f));
    return colour;
}

}  // namespace

bool MakeSphereMap(const std::string& dataDir) {
    Raster image(kSize, kSize);
    const Rgb behind = Studio({0, 0, -1});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // kSamples x kSamples rays per texel smooth the floor's tile edges.
            Rgb sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = 2 * (x + (sx + 0.5f) / kSamples) / kSize - 1;
                    const float v = 2 * (y + (sy + 0.5f) / kSamples) / kSize - 1;
                    const float rr = u * u + v * v;
                    const float nz = rr < 1 ? std::sqrt(1 - rr) : 0.0f;
                    sum = Add(sum,
                              rr < 1 ? Studio({2 * nz * u, 2 * nz * v, 2 * nz * nz - 1}) : behind,
                              1.0f / (kSamples * kSamples));
                }
            }
            image.At(x, y) = sum;
        }
    }
    return image.WriteBmp(dataDir + "/texture.bmp");
}
