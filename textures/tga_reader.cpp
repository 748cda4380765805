// Truevision TGA reader: uncompressed 8-bit greyscale and colour-mapped
// images, 24-bit and 32-bit true colour (blue, green, red, alpha), rows
// bottom row first unless descriptor bit 5 says top row first. Any other
// image type, or a depth its type does not come in, is refused.
#include <cstdlib>

#include "console/console.h"
#include "textures/byte_reader.h"
#include "textures/image.h"
#include "textures/image_file.h"
#include "textures/image_size.h"

namespace {

constexpr size_t kTgaHeaderBytes = 18;
constexpr unsigned kTgaRunLengthBit = 0x08;  // in the image type
constexpr unsigned kTgaTopRowFirst = 0x20;   // in the descriptor
constexpr unsigned kTgaColourMapped = 1;
constexpr unsigned kTgaTrueColour = 2;
constexpr unsigned kTgaGreyscale = 3;
// The only colour-map entry size decoded; other sizes give black pixels.
constexpr unsigned kTgaMapEntryBits = 24;

// ParseHeader fills this by position, so the order of the fields must match its list. The map's
// first-entry index and the image origin are not kept.
struct TgaHeader {
    unsigned idLength;
    unsigned mapType;
    unsigned imageType;
    unsigned mapLength;
    unsigned mapEntryBits;
    int width;
    int height;
    unsigned depth;
    unsigned descriptor;
};

// h must hold kTgaHeaderBytes bytes. The two-byte sizes fit in an int, so width and height are
// never negative here.
TgaHeader ParseHeader(const unsigned char* h) {
    return TgaHeader{
        h[0],  h[1], h[2], ReadU16(h + 5), h[7], int(ReadU16(h + 12)), int(ReadU16(h + 14)),
        h[16], h[17]};
}

// The colour map as read from the file; empty when the file has none.
struct ColourMap {
    // Allocated by ReadColourMap and freed by the destructor, which covers every early return in
    // DecodeTGA.
    unsigned char* bytes = nullptr;
    size_t size = 0;
    unsigned entryBits = 0;
    ~ColourMap() { std::free(bytes); }

    // Blue, green, red of entry index, or black when the entry lies beyond the
    // map or the map's entries are not 24-bit.
    void Lookup(unsigned index, unsigned char* out) const {
        const size_t at = size_t(index) * 3;
        // The 24-bit test makes the step of 3 bytes match the stored entries. In a map of 2
        // entries, 6 bytes, index 1 ends at byte 6 and is inside, while index 2 would need 9 and
        // gives black.
        const bool inside = entryBits == kTgaMapEntryBits && at + 3 <= size;
        for (int i = 0; i < 3; ++i) out[i] = inside ? bytes[at + i] : 0;
    }
};

// Reads the map that follows the image ID. Prints and returns false on
// failure.
bool ReadColourMap(const char* fileName, ByteReader& in, const TgaHeader& h, ColourMap* map) {
    // Rounds up to whole bytes: 15-bit entries take 2 bytes, 24-bit entries 3.
    const size_t entryBytes = (h.mapEntryBits + 7) / 8;
    map->size = size_t(h.mapLength) * entryBytes;  // at most 65535 x 32
    map->entryBits = h.mapEntryBits;
    map->bytes = static_cast<unsigned char*>(std::malloc(map->size ? map->size : 1));
    if (!map->bytes) {
        Printf("Texture::LoadTGA(%s): couldnt allocate memory for the TGA's palette\n", fileName);
        return false;
    }
    // On failure the buffer stays with map, whose destructor frees it.
    if (!in.Read(map->bytes, map->size)) {
        Printf("Texture::LoadTGA(%s): colormap hasnt been found\n", fileName);
        return false;
    }
    return true;
}

// Decodes 8-bit pixels (of a colour-mapped or greyscale image) into blue,
// green, red triples.
bool ReadIndexedRows(const char* fileName, ByteReader& in, const TgaHeader& h, const ColourMap& map,
                     unsigned char* pixels) {
    const bool mapped = h.imageType == kTgaColourMapped;
    // A colour-mapped image without a map, or whose promised map holds no
    // entries.
    if (mapped && (h.mapType != 1 || map.size == 0)) {
        Printf("Texture::LoadTGA(%s): colormap hasnt been found\n", fileName);
        return false;
    }
    if (!mapped && h.mapType != 0) {
        Printf("Texture::LoadTGA(%s): a greyscale TGA cannot have a colour map (map type %u)\n",
               fileName, h.mapType);
        return false;
    }
    const size_t count = size_t(h.width) * size_t(h.height);
    unsigned char* out = pixels;
    for (size_t i = 0; i < count; ++i, out += 3) {
        unsigned char value;
        if (!in.Read(&value, 1)) {
            Printf("Texture::LoadTGA(%s): error in reading this TGA\n", fileName);
            return false;
        }
        if (mapped) {
            map.Lookup(value, out);
        } else {
            out[0] = out[1] = out[2] = value;
        }
    }
    return true;
}

// Rows are stored in file order; any reversal is left to ConvertImage. depth is 24 or 32 here, so
// a pixel takes 3 or 4 bytes, the same as the component count used to size the buffer. The image
// type is not consulted.
bool ReadTrueColourRows(const char* fileName, ByteReader& in, const TgaHeader& h,
                        unsigned char* pixels) {
    const size_t rowBytes = size_t(h.width) * (h.depth / 8);
    for (int r = 0; r < h.height; ++r) {
        if (!in.Read(pixels + size_t(r) * rowBytes, rowBytes)) {
            Printf("Texture::LoadTGA(%s): couldnt read texture row\n", fileName);
            return false;
        }
    }
    return true;
}

}  // namespace

unsigned char* DecodeTGA(const char* fileName, const unsigned char* data, size_t size, bool border,
                         ImageInfo* info) {
    ByteReader in(data, size);
    unsigned char raw[kTgaHeaderBytes];
    if (!in.Read(raw, sizeof raw)) {
        Printf("Texture::LoadTGA(%s): couldnt read header\n", fileName);
        return nullptr;
    }
    const TgaHeader h = ParseHeader(raw);
    if (!in.Skip(h.idLength)) {
        Printf("Texture::LoadTGA(%s): error trying to seek past image ID info\n", fileName);
        return nullptr;
    }
    ColourMap map;
    if (h.mapType != 0 && !ReadColourMap(fileName, in, h, &map)) return nullptr;
    if (h.imageType & kTgaRunLengthBit) {
        Printf(
            "Texture::LoadTGA(%s): this TGA file just happens to be RLE, which I dont support "
            "yet\n",
            fileName);
        return nullptr;
    }
    info->width = h.width;
    info->height = h.height;
    info->components = h.depth / 8 == 4 ? 4 : 3;
    int flags = kImageSwapRedBlue;
    if (!(h.descriptor & kTgaTopRowFirst)) flags |= kImageReverseRows;
    if (border) flags |= kImageBorder;
    if (h.depth != 8 && h.depth != 24 && h.depth != 32) {
        Printf("Texture::LoadTGA(%s): This TGA is not of either 8,24, or 32 bits per pixel\n",
               fileName);
        return nullptr;
    }
    if (h.imageType != kTgaColourMapped && h.imageType != kTgaTrueColour &&
        h.imageType != kTgaGreyscale) {
        Printf(
            "Texture::LoadTGA(%s): image type %u is not supported, only 1 (colour-mapped), 2 "
            "(true colour) and 3 (greyscale)\n",
            fileName, h.imageType);
        return nullptr;
    }
    // True colour comes in 24 and 32 bits, the other two types in 8.
    if ((h.imageType == kTgaTrueColour) != (h.depth != 8)) {
        Printf("Texture::LoadTGA(%s): a TGA of image type %u cannot have %u bits per pixel\n",
               fileName, h.imageType, h.depth);
        return nullptr;
    }
    if (!ImageDimensionsAccepted(h.width, h.height)) {
        Printf(
            "Texture::LoadTGA(%s): the image size %d x %d is not supported, width and height must "
            "be 1 "
            "to %d\n",
            fileName, h.width, h.height, kMaxImageDimension);
        return nullptr;
    }
    size_t bytes = 0;
    unsigned char* pixels = nullptr;
    if (ImageBytes(h.width, h.height, info->components, &bytes)) {
        pixels = static_cast<unsigned char*>(std::malloc(bytes));
    }
    if (!pixels) {
        Printf("Texture::LoadTGA(%s): couldnt allocate the image data\n", fileName);
        return nullptr;
    }
    const bool ok = h.depth == 8 ? ReadIndexedRows(fileName, in, h, map, pixels)
                                 : ReadTrueColourRows(fileName, in, h, pixels);
    if (!ok) {
        std::free(pixels);
        return nullptr;
    }
    return ConvertImage(pixels, flags, *info);
}

unsigned char* LoadTGA(const char* fileName, bool border, ImageInfo* info) {
    ImageFileBytes file;
    switch (file.Load(fileName)) {
        case ImageFileResult::kRead:
            // file outlives the call, so the bytes stay valid throughout decoding and are freed on
            // return.
            return DecodeTGA(fileName, file.Data(), file.Size(), border, info);
        // Also reached when the file opened but could not be read to its full length.
        case ImageFileResult::kCannotOpen:
            Printf("Texture::LoadTGA(%s): unable to open file\n", fileName);
            break;
        case ImageFileResult::kTooLarge:
            Printf("Texture::LoadTGA(%s): file is larger than %ld bytes, too large to load\n",
                   fileName, kMaxImageFileBytes);
            break;
        case ImageFileResult::kNoMemory:
            Printf("Texture::LoadTGA(%s): couldnt allocate the image data\n", fileName);
            break;
    }
    return nullptr;
}
