#include "textures/image_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "textures/image.h"

ImageFileBytes::~ImageFileBytes() {
    std::free(data_);
}

namespace {

std::string WithSlashes(const char* path) {
    std::string p(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

// Length of an open file, or -1 when it is not a regular file (a folder, a
// pipe, a device), whose length cannot be known before reading.
long FileLength(std::FILE* f) {
    struct stat info;
    if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size > kMaxImageFileBytes ? kMaxImageFileBytes + 1 : long(info.st_size);
}

}  // namespace

ImageFileResult ImageFileBytes::Load(const char* path) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    std::FILE* f = std::fopen(WithSlashes(path).c_str(), "rb");
    if (!f) return ImageFileResult::kCannotOpen;
    ImageFileResult result = ImageFileResult::kRead;
    long length = FileLength(f);
    if (length < 0) {
        result = ImageFileResult::kCannotOpen;
    } else if (length > kMaxImageFileBytes) {
        result = ImageFileResult::kTooLarge;
    } else {
        data_ = static_cast<unsigned char*>(std::malloc(size_t(length) + 1));
        if (!data_) {
            result = ImageFileResult::kNoMemory;
        } else if (std::fread(data_, 1, size_t(length), f) != size_t(length)) {
            // A directory opens but cannot be read; so does a file that shrank.
            result = ImageFileResult::kCannotOpen;
        } else {
            size_ = size_t(length);
        }
    }
    std::fclose(f);
    if (result != ImageFileResult::kRead) {
        std::free(data_);
        data_ = nullptr;
    }
    return result;
}
