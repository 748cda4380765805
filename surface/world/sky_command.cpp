#include "surface/world/sky_command.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "surface/world/world_textures.h"

namespace {

// Images of the built-in sky, relative to the data folder.
const char kBuiltInSunFace[] = "WorldData/Background/sun_512.bmp";
const char kBuiltInStarFace[] = "WorldData/Background/stars_512.bmp";
const char kSkyDisplayName[] = "Sky Texture";

// Endings of the named sky's face files, in cube face order +X, -X, +Y, -Y,
// +Z, -Z: the "down" image goes to +Y and the "up" image to -Y.
const char* const kNamedFaceEndings[6] = {"ft.tga", "bk.tga", "dn.tga",
                                          "up.tga", "rt.tga", "lf.tga"};
// Length of the longest ending, which decides whether a name fits.
constexpr size_t kLongestFaceEnding = 6;

// Entry of the display name in skyFaceNames.
constexpr int kDisplayNameEntry = 6;

}  // namespace

const char kDefaultSkyPrefix[] = "WorldData/Sky/";

namespace {

// The current sky folder, set to the default before the program starts.
struct SkyPrefixBuffer {
    SkyPrefixBuffer() { std::snprintf(text, sizeof(text), "%s", kDefaultSkyPrefix); }
    char text[kSkyPrefixSize];
};
SkyPrefixBuffer skyPrefixBuffer;
char* const skyPrefix = skyPrefixBuffer.text;

}  // namespace

char skyFaceNames[kSkyFaceNameCount][kSkyPathSize];

const char* SkyPrefix() {
    return skyPrefix;
}

bool SetSkyPrefix(const char* prefix) {
    if (!prefix || std::strlen(prefix) >= kSkyPrefixSize) return false;
    std::snprintf(skyPrefix, kSkyPrefixSize, "%s", prefix);
    return true;
}

bool FormSkyFaceNames(const char* name) {
    if (name) {
        if (std::strlen(skyPrefix) + std::strlen(name) + kLongestFaceEnding >= kSkyPathSize) {
            return false;
        }
        for (int i = 0; i < 6; ++i) {
            std::snprintf(skyFaceNames[i], kSkyPathSize, "%s%s%s", skyPrefix, name,
                          kNamedFaceEndings[i]);
        }
    } else {
        std::snprintf(skyFaceNames[0], kSkyPathSize, "%s", kBuiltInSunFace);
        for (int i = 1; i < 6; ++i) {
            std::snprintf(skyFaceNames[i], kSkyPathSize, "%s", kBuiltInStarFace);
        }
    }
    std::snprintf(skyFaceNames[kDisplayNameEntry], kSkyPathSize, "%s", kSkyDisplayName);
    return true;
}

void RunSkyTex(int argc, const char* const* argv) {
    const char* name = argc >= 2 ? argv[1] : nullptr;
    if (!FormSkyFaceNames(name)) {
        int room = static_cast<int>(kSkyPathSize - 1 - std::strlen(skyPrefix) - kLongestFaceEnding);
        if (room < 0) room = 0;
        Printf(
            "SkyTex: sky name \"%s\" is too long: at most %d characters fit with the folder %s\n",
            name, room, skyPrefix);
        return;
    }
    const char* names[kSkyFaceNameCount];
    for (int i = 0; i < kSkyFaceNameCount; ++i) names[i] = skyFaceNames[i];
    if (!skyTexture.CreateCubeMap(names, true, -1)) Printf("unable to create sky cubemap\n");
}

void RunSkyPrefix(int argc, const char* const* argv) {
    if (argc >= 2 && !SetSkyPrefix(argv[1])) {
        Printf("SkyPrefix: folder \"%s\" is too long: at most %d characters\n", argv[1],
               kSkyPrefixSize - 1);
    }
    Printf("SkyPrefix := %s\n", skyPrefix);
}
