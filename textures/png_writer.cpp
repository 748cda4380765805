#include "textures/png_writer.h"

#include <png.h>

#include <cstring>

#include "support/atomic_file.h"

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

// `channels` is 3 (RGB) or 4 (RGBA).
bool WritePixels(const std::string& path, int width, int height, const unsigned char* pixels,
                 int channels, bool bottomRowFirst, PngCompression compression,
                 std::string* error) {
    if (width < 1 || height < 1 || width > kMaxPngSide || height > kMaxPngSide) {
        SetError(error, "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is outside 1.." + std::to_string(kMaxPngSide));
        return false;
    }
    AtomicFileWriter file;
    if (!file.Open(path)) {
        SetError(error, file.Reason());
        return false;
    }
    // The simplified interface reports failures in image.message instead of
    // jumping out of this function.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (compression == PngCompression::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // A negative stride walks the rows from the last in memory to the first.
    const int rowBytes = channels * width;
    const png_int_32 stride = bottomRowFirst ? -rowBytes : rowBytes;
    const bool written =
        png_image_write_to_stdio(&image, file.Stream(), 0, pixels, stride, nullptr) != 0;
    // libpng says only "Write Error" when the file fails; the writer kept
    // the system's reason.
    const std::string reason = file.Reason().empty() ? std::string(image.message) : file.Reason();
    png_image_free(&image);
    if (!written) {
        SetError(error, reason);
        return false;
    }
    if (!file.Commit()) {
        SetError(error, file.Reason());
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb,
              bool bottomRowFirst, PngCompression compression, std::string* error) {
    return WritePixels(path, width, height, rgb, 3, bottomRowFirst, compression, error);
}

bool WritePngRgba(const std::string& path, int width, int height, const unsigned char* rgba,
                  std::string* error) {
    return WritePixels(path, width, height, rgba, 4, false, PngCompression::Small, error);
}
