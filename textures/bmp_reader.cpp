// Windows bitmap reader: uncompressed 1, 4, 8 and 24 bits per pixel, rows
// stored bottom row first and padded to 4 bytes, palettes of blue, green,
// red, reserved entries. An indexed image (1, 4 or 8 bits) must have its
// palette between the headers and the data.
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "textures/byte_reader.h"
#include "textures/image.h"
#include "textures/image_file.h"
#include "textures/image_size.h"

namespace {

// Bytes of the file header and info header together; the pixel data and
// palette offsets count from the start of the file.
constexpr int64_t kBmpHeaderBytes = 54;
// Entries the palette holds; entries the file does not supply read as black.
constexpr int kBmpPaletteEntries = 256;
constexpr int kBmpPaletteBytes = kBmpPaletteEntries * 4;

struct BmpHeader {
    uint32_t dataOffset;
    int64_t width;
    int64_t height;
    uint32_t bitsPerPixel;
    uint32_t compression;
    uint32_t coloursUsed;
};

// rest holds file offsets 2 to 53, so file offset n is rest[n - 2].
BmpHeader ParseHeader(const unsigned char* rest) {
    // The fields sit at file offsets 10, 18, 22, 28, 30 and 46. Width and height keep their sign,
    // so a negative stored value reaches ImageDimensionsAccepted unchanged and is refused there.
    return BmpHeader{ReadU32(rest + 8),  ReadS32(rest + 16), ReadS32(rest + 20),
                     ReadU16(rest + 26), ReadU32(rest + 28), ReadU32(rest + 44)};
}

// Reads the palette and moves on to the data offset. Prints and returns false
// on failure.
bool ReadPalette(const char* fileName, ByteReader& in, const BmpHeader& h,
                 unsigned char palette[kBmpPaletteBytes]) {
    // Cannot be negative here, because DecodeBMP has already refused a data offset below 54.
    const int64_t gap = int64_t(h.dataOffset) - kBmpHeaderBytes;
    if (gap == 0) return true;
    // A colour count of zero means the gap decides: a data offset of 118 leaves 64 bytes, so 16
    // entries are read. Either way the length stays within palette, since DecodeBMP caps the count
    // at 256.
    const int64_t paletteBytes = h.coloursUsed != 0
                                     ? int64_t(h.coloursUsed) * 4
                                     : (gap < kBmpPaletteBytes ? gap : kBmpPaletteBytes);
    if (!in.Read(palette, size_t(paletteBytes))) {
        Printf("Texture::LoadBMP(%s): There Was An Error Reading The Palette\n", fileName);
        return false;
    }
    // The move goes backwards when the stated palette overlaps the pixel data. With 256 colours
    // and a data offset of 118, 1024 bytes are read and the skip is 64 - 1024 = -960, which lands
    // on 118 again.
    if (!in.Skip(gap - paletteBytes)) {
        Printf("Texture::LoadBMP(%s): There Was An Error Seeking To The Image Data\n", fileName);
        return false;
    }
    return true;
}

// Decodes the rows into pixels as blue, green, red, bottom row first.
bool ReadRows(const char* fileName, ByteReader& in, const BmpHeader& h,
              const unsigned char palette[kBmpPaletteBytes], unsigned char* pixels) {
    const int bits = int(h.bitsPerPixel);
    // Rounds up to whole bytes: 10 pixels of 1 bit give 17 / 8 = 2, and 5 pixels of 24 bits give
    // 15.
    const size_t rowBytes = (size_t(h.width) * size_t(bits) + 7) / 8;
    // The outer remainder turns 4 into 0 for rows that are already aligned: 15 bytes need 1 more,
    // 16 need none.
    const int64_t padding = (4 - int64_t(rowBytes % 4)) % 4;
    // Zero at 24 bits, so it may be used as a divisor only in the palette branch below.
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    unsigned char* out = pixels;
    for (int64_t r = 0; r < h.height; ++r) {
        if (bits == 24) {
            if (!in.Read(out, rowBytes)) {
                Printf("Texture::LoadBMP(%s): There Was An Error Reading Image Row %d\n", fileName,
                       int(r));
                return false;
            }
            out += rowBytes;
        } else {
            unsigned char byte = 0;
            for (int64_t c = 0; c < h.width; ++c, out += 3) {
                // The slot restarts at 0 with each row, so unused low bits at a row's end are
                // dropped and exactly rowBytes bytes are consumed, which the padding skip relies
                // on.
                const int slot = int(c % perByte);
                if (slot == 0 && !in.Read(&byte, 1)) {
                    Printf("Texture::LoadBMP(%s): There Was An Error Reading Image Byte <%d,%d>\n",
                           fileName, int(c), int(r));
                    return false;
                }
                // An index below 256 always lies inside the zero-filled palette.
                const unsigned index = (unsigned(byte) >> (8 - bits * (slot + 1))) & mask;
                // Leftmost pixels come from the high bits: at 4 bits the byte 0xA3 gives index 10,
                // then 3. The fourth byte of the entry is left out.
                std::memcpy(out, palette + index * 4, 3);
            }
        }
        // Skipping past the end succeeds, so a file that lacks the padding after its last row
        // still decodes.
        if (!in.Skip(padding)) {
            Printf("Texture::LoadBMP(%s): I was Unable to Seek Through the Offset of Row %d\n",
                   fileName, int(r));
            return false;
        }
    }
    return true;
}

}  // namespace

unsigned char* DecodeBMP(const char* fileName, const unsigned char* data, size_t size, bool border,
                         ImageInfo* info) {
    ByteReader in(data, size);
    unsigned char signature[2];
    if (!in.Read(signature, 2)) {
        Printf(
            "Texture::LoadBMP(%s): I Couldn't Read The Bitmap Signature.  This Bitmap Is Probably "
            "Corrupt\n",
            fileName);
        return nullptr;
    }
    if (signature[0] != 'B' || signature[1] != 'M') {
        Printf(
            "Texture::LoadBMP(%s): The Bitmap ID Was Incorrect.  This Bitmap Is Probably Corrupt\n",
            fileName);
        return nullptr;
    }
    unsigned char rest[kBmpHeaderBytes - 2];
    if (!in.Read(rest, sizeof rest)) {
        Printf(
            "Texture::LoadBMP(%s): I Couldnt Read The Bitmap Header.  This Bitmap Is Probably "
            "Corrupt\n",
            fileName);
        return nullptr;
    }
    const BmpHeader h = ParseHeader(rest);
    // Values outside int are refused below; until then they show as stored.
    info->width = int(h.width);
    info->height = int(h.height);
    const uint32_t bits = h.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        Printf("Texture::LoadBMP(%s): The Bits Per Pixel Is %d, An Unsupported Value.\n", fileName,
               int(bits));
        return nullptr;
    }
    if (h.compression != 0) {
        Printf(
            "Texture::LoadBMP(%s): We Do Not Yet Support RLE Compressed BMP files.  This Image is "
            "RLE "
            "Compressed\n",
            fileName);
        return nullptr;
    }
    if (!ImageDimensionsAccepted(h.width, h.height)) {
        Printf(
            "Texture::LoadBMP(%s): The Image Size %lld x %lld Is Unsupported.  Width And Height "
            "Must Be 1 "
            "To %d\n",
            fileName, (long long)h.width, (long long)h.height, kMaxImageDimension);
        return nullptr;
    }
    if (h.coloursUsed > kBmpPaletteEntries) {
        Printf("Texture::LoadBMP(%s): The Palette Claims %u Colours, More Than %d\n", fileName,
               unsigned(h.coloursUsed), kBmpPaletteEntries);
        return nullptr;
    }
    if (h.dataOffset < kBmpHeaderBytes) {
        Printf("Texture::LoadBMP(%s): The Image Data Offset %u Lies Inside The Header\n", fileName,
               unsigned(h.dataOffset));
        return nullptr;
    }
    if (h.dataOffset > size) {
        Printf("Texture::LoadBMP(%s): The Image Data Offset %u Lies Past The End Of The File\n",
               fileName, unsigned(h.dataOffset));
        return nullptr;
    }
    // Indexed pixels are nothing but palette indices: with no room for a
    // palette before the data they would all decode as black.
    if (bits != 24 && h.dataOffset == kBmpHeaderBytes) {
        Printf("Texture::LoadBMP(%s): The %u-Bit Image Has No Palette\n", fileName, unsigned(bits));
        return nullptr;
    }
    info->components = 3;
    size_t bytes = 0;
    unsigned char* pixels = nullptr;
    if (ImageBytes(h.width, h.height, 3, &bytes)) {
        pixels = static_cast<unsigned char*>(std::malloc(bytes));
    }
    if (!pixels) {
        Printf("Texture::LoadBMP(%s): I Couldnt Allocate Memory To Load The Image\n", fileName);
        return nullptr;
    }
    unsigned char palette[kBmpPaletteBytes] = {};
    if (!ReadPalette(fileName, in, h, palette) || !ReadRows(fileName, in, h, palette, pixels)) {
        std::free(pixels);
        return nullptr;
    }
    return ConvertImage(pixels, kImageReverseRows | kImageSwapRedBlue | (border ? kImageBorder : 0),
                        *info);
}

// The decoded pixels are a separate buffer, so the result does not depend on file, which goes out
// of scope on return.
unsigned char* LoadBMP(const char* fileName, bool border, ImageInfo* info) {
    ImageFileBytes file;
    switch (file.Load(fileName)) {
        case ImageFileResult::kRead:
            return DecodeBMP(fileName, file.Data(), file.Size(), border, info);
        case ImageFileResult::kCannotOpen:
            Printf("Texture::LoadBMP(%s): I Couldn't Open file\n", fileName);
            break;
        case ImageFileResult::kTooLarge:
            Printf("Texture::LoadBMP(%s): The File Is Larger Than %ld Bytes, Too Large To Load\n",
                   fileName, kMaxImageFileBytes);
            break;
        case ImageFileResult::kNoMemory:
            Printf("Texture::LoadBMP(%s): I Couldnt Allocate Memory To Load The Image\n", fileName);
            break;
    }
    return nullptr;
}
