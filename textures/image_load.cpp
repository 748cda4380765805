// LoadImage and DecodeImage: pick the reader by the file name's extension.
#include <strings.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "textures/image.h"

namespace {

enum class ImageKind { kBmp, kTga, kUnknown };

// The reader for fileName, judged by the text after its last '.'. For an
// unknown kind prints the refusal with that text, cut to kMaxImageExtension
// characters (empty when the name has no '.').
ImageKind KindOf(const char* fileName) {
    const char* dot = std::strrchr(fileName, '.');
    const std::string extension = dot ? std::string(dot + 1).substr(0, kMaxImageExtension) : "";
    if (strcasecmp(extension.c_str(), "bmp") == 0) return ImageKind::kBmp;
    if (strcasecmp(extension.c_str(), "tga") == 0) return ImageKind::kTga;
    Printf("Attempted to load an unknown texture extension %s\n", extension.c_str());
    return ImageKind::kUnknown;
}

}  // namespace

unsigned char* LoadImage(const char* fileName, bool border, ImageInfo* info) {
    info->width = 0;
    info->height = 0;
    switch (KindOf(fileName)) {
        case ImageKind::kBmp:
            return LoadBMP(fileName, border, info);
        case ImageKind::kTga:
            return LoadTGA(fileName, border, info);
        case ImageKind::kUnknown:
            break;
    }
    return nullptr;
}

unsigned char* DecodeImage(const char* fileName, const unsigned char* data, size_t size,
                           bool border, ImageInfo* info) {
    info->width = 0;
    info->height = 0;
    switch (KindOf(fileName)) {
        case ImageKind::kBmp:
            return DecodeBMP(fileName, data, size, border, info);
        case ImageKind::kTga:
            return DecodeTGA(fileName, data, size, border, info);
        case ImageKind::kUnknown:
            break;
    }
    return nullptr;
}
