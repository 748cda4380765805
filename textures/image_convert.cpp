// ConvertImage and the buffer-size checks behind every allocation.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "textures/image.h"
#include "textures/image_size.h"

bool ImageDimensionsAccepted(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageDimension && height <= kMaxImageDimension;
}

// Leaves *bytes unchanged when it returns false; a zero factor gives 0 bytes and succeeds.
bool ImageBytes(int64_t width, int64_t height, int64_t components, size_t* bytes) {
    if (width < 0 || height < 0 || components < 0) return false;
    uint64_t total = 1;
    for (int64_t factor : {width, height, components}) {
        uint64_t f = uint64_t(factor);
        // Tests by division before multiplying, because the product itself could wrap; the zero
        // test keeps the division valid.
        if (f != 0 && total > SIZE_MAX / f) return false;
        total *= f;
    }
    *bytes = size_t(total);
    return true;
}

unsigned char* ConvertImage(unsigned char* source, int flags, const ImageInfo& info) {
    if (!source) return nullptr;
    const bool border = (flags & kImageBorder) != 0;
    const bool reverse = (flags & kImageReverseRows) != 0;
    const bool swap = (flags & kImageSwapRedBlue) != 0;
    const int64_t frame = border ? 2 : 0;
    const int64_t c = info.components;
    size_t outBytes = 0;
    unsigned char* out = nullptr;
    if (info.width >= 0 && info.height >= 0 && c >= 0 &&
        ImageBytes(info.width + frame, info.height + frame, c, &outBytes)) {
        // The zero fill is what makes the border. Asking for at least 1 byte keeps an empty image
        // from looking like a failed allocation.
        out = static_cast<unsigned char*>(std::calloc(outBytes ? outBytes : 1, 1));
    }
    if (!out) {
        std::free(source);
        return nullptr;
    }
    const size_t rowBytes = size_t(info.width) * size_t(c);
    const size_t outRowBytes = size_t(info.width + frame) * size_t(c);
    // Starts one row and one pixel in: at width 4 with 3 components an output row is 18 bytes, so
    // writing begins at 21.
    unsigned char* write = out + (border ? outRowBytes + size_t(c) : 0);
    for (int64_t k = 0; k < info.height; ++k) {
        const int64_t sourceRow = reverse ? info.height - 1 - k : k;
        const unsigned char* read = source + size_t(sourceRow) * rowBytes;
        // Needs three components, as byte 2 is touched; a fourth is carried over by the copy.
        if (swap && c >= 3) {
            for (int64_t x = 0; x < info.width; ++x, read += c, write += c) {
                std::memcpy(write, read, size_t(c));
                write[0] = read[2];
                write[2] = read[0];
            }
        } else {
            std::memcpy(write, read, rowBytes);
            write += rowBytes;
        }
        // Steps over this row's right frame pixel and the next row's left one.
        if (border) write += 2 * size_t(c);
    }
    std::free(source);
    return out;
}
