// The skies for the cube map: the built-in pair (a sun face and a star face
// that the other five faces repeat) and the named sky "dusk", whose six
// faces are cut from one environment so that their edges meet.
#include <cmath>

#include "tools/generators.h"
#include "tools/shading.h"

namespace {

constexpr int kBackgroundSize = 512;
constexpr int kDuskSize = 256;

// Scattered stars of a few sizes and tints on black; seed picks the pattern.
Rgb Stars(int x, int y, uint32_t seed) {
    const float pick = Hash(uint32_t(x), uint32_t(y), seed);
    if (pick > 0.0035f) return {0.0f, 0.0f, 0.01f};
    const float brightness = 0.35f + 0.65f * Hash(uint32_t(y), uint32_t(x), seed + 1);
    const float tint = Hash(uint32_t(x + 7), uint32_t(y + 3), seed + 2);
    const Rgb colour = tint < 0.3f ? Rgb{0.75f, 0.85f, 1.0f}
                                   : (tint > 0.85f ? Rgb{1.0f, 0.85f, 0.7f} : Rgb{1, 1, 1});
    return {colour.r * brightness, colour.g * brightness, colour.b * brightness};
}

// Direction through texel (x, y) of cube face i (+X, -X, +Y, -Y, +Z, -Z), in
// the face layout OpenGL samples, with row 0 at t = 0.
Dir CubeDirection(int face, int x, int y, int size) {
    const float sc = 2 * (x + 0.5f) / size - 1;
    const float tc = 2 * (y + 0.5f) / size - 1;
    switch (face) {
        case 0:
            return Normalised({1, -tc, -sc});
        case 1:
            return Normalised({-1, -tc, sc});
        case 2:
            return Normalised({sc, 1, tc});
        case 3:
            return Normalised({sc, -1, -tc});
        case 4:
            return Normalised({sc, -tc, 1});
        default:
            return Normalised({-sc, -tc, -1});
    }
}

// Dusk in world coordinates (x forward, y left, z up): the sun just above
// the horizon ahead, an orange band fading up into night blue, first stars
// overhead and a dark plain below.
Rgb Dusk(Dir d, int face, int x, int y) {
    const Dir sun = Normalised({1.0f, -0.3f, 0.07f});
    const float e = d.z;
    Rgb colour;
    if (e >= 0) {
        const Rgb horizon{1.0f, 0.52f, 0.26f};
        const Rgb middle{0.48f, 0.3f, 0.5f};
        const Rgb zenith{0.05f, 0.07f, 0.2f};
        colour = e < 0.22f ? Mix(horizon, middle, Smooth(0.0f, 0.22f, e))
                           : Mix(middle, zenith, Smooth(0.22f, 0.8f, e));
        const Rgb star = Stars(x, y, 1000u + uint32_t(face));
        colour = Add(colour, star, Smooth(0.35f, 0.7f, e) * 0.8f);
    } else {
        colour = Mix(Rgb{0.2f, 0.11f, 0.1f}, Rgb{0.02f, 0.02f, 0.04f}, Smooth(0.0f, 0.3f, -e));
    }
    const float toward = std::max(Dot(d, sun), 0.0f);
    colour = Add(colour, Rgb{1.0f, 0.6f, 0.3f}, 0.6f * std::pow(toward, 12.0f));
    colour = Add(colour, Rgb{1.0f, 0.9f, 0.7f}, Smooth(0.9990f, 0.9994f, toward));
    return colour;
}

}  // namespace

bool MakeBackground(const std::string& dataDir) {
    const std::string folder = dataDir + "/WorldData/Background/";
    Raster stars(kBackgroundSize, kBackgroundSize);
    Raster sun(kBackgroundSize, kBackgroundSize);
    for (int y = 0; y < kBackgroundSize; ++y) {
        for (int x = 0; x < kBackgroundSize; ++x) {
            stars.At(x, y) = Stars(x, y, 1);
            // The sun in the middle of its face; its glow dies out before the
            // edges, which then match the star faces around it.
            const float dx = (x + 0.5f) / kBackgroundSize - 0.5f;
            const float dy = (y + 0.5f) / kBackgroundSize - 0.5f;
            const float r = 2 * std::sqrt(dx * dx + dy * dy);
            const float disc = 1 - Smooth(0.09f, 0.1f, r);
            const float glow = std::exp(-r * 9.0f) * (1 - Smooth(0.6f, 0.95f, r));
            Rgb c = Add(Stars(x, y, 2), Rgb{1.0f, 0.75f, 0.4f}, 1.4f * glow);
            c = Mix(c, Rgb{1.0f, 0.97f, 0.85f}, disc);
            sun.At(x, y) = c;
        }
    }
    const bool starsOk = stars.WriteBmp(folder + "stars_512.bmp");
    const bool sunOk = sun.WriteBmp(folder + "sun_512.bmp");
    return starsOk && sunOk;
}

bool MakeDuskSky(const std::string& dataDir) {
    // File suffixes in the order of the cube faces they are uploaded to.
    const char* const suffixes[6] = {"ft", "bk", "dn", "up", "rt", "lf"};
    bool ok = true;
    for (int face = 0; face < 6; ++face) {
        Raster image(kDuskSize, kDuskSize);
        for (int y = 0; y < kDuskSize; ++y) {
            for (int x = 0; x < kDuskSize; ++x) {
                image.At(x, y) = Dusk(CubeDirection(face, x, y, kDuskSize), face, x, y);
            }
        }
        ok = image.WriteTga(dataDir + "/WorldData/Sky/dusk" + suffixes[face] + ".tga") && ok;
    }
    return ok;
}
