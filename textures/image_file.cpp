/*
 * Loads one file into a malloc'd buffer that the object owns until the next Load or its
 * destruction. Load drops the old bytes, opens the path with slashes, takes the length, then reads
 * exactly that many bytes. Failures after opening meet at one close and one cleanup, so a failed
 * Load leaves null data and size 0.
 */
#include "textures/image_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/regular_file.h"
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

// Length of an open regular file, or -1 when it cannot be had.
long FileLength(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0) return -1;
    // An oversized file is reported as the limit plus one, enough for Load to answer kTooLarge
    // without narrowing a huge st_size to long.
    return info.st_size > kMaxImageFileBytes ? kMaxImageFileBytes + 1 : long(info.st_size);
}

// Reads exactly count bytes; false on an error or an early end (a file that
// shrank since its length was taken).
bool ReadExactly(int fd, unsigned char* out, size_t count) {
    while (count > 0) {
        const ssize_t got = read(fd, out, count);
        // A signal interrupted the read before any byte arrived, so nothing is lost by trying
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        count -= size_t(got);
    }
    return true;
}

}  // namespace

ImageFileResult ImageFileBytes::Load(const char* path) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    const int fd = OpenRegularFile(WithSlashes(path), nullptr);
    if (fd < 0) return ImageFileResult::kCannotOpen;
    ImageFileResult result = ImageFileResult::kRead;
    long length = FileLength(fd);
    if (length < 0) {
        result = ImageFileResult::kCannotOpen;
    } else if (length > kMaxImageFileBytes) {
        result = ImageFileResult::kTooLarge;
    } else {
        // The extra byte makes an empty file ask for 1 byte, since malloc(0) may return null and
        // would pass for kNoMemory.
        data_ = static_cast<unsigned char*>(std::malloc(size_t(length) + 1));
        if (!data_) {
            result = ImageFileResult::kNoMemory;
        } else if (!ReadExactly(fd, data_, size_t(length))) {
            result = ImageFileResult::kCannotOpen;
        } else {
            size_ = size_t(length);
        }
    }
    close(fd);
    if (result != ImageFileResult::kRead) {
        std::free(data_);
        data_ = nullptr;
    }
    return result;
}
