// Reads a whole image file into memory. Only regular files are read: a
// folder, a pipe or a device is refused at once, without waiting on it.
#pragma once

#include <cstddef>

enum class ImageFileResult {
    kRead,        // bytes hold the whole file
    kCannotOpen,  // missing, unreadable, or not a regular file
    kTooLarge,    // longer than kMaxImageFileBytes
    kNoMemory,    // the buffer for the file could not be allocated
};

// The bytes of one file; frees them when it goes.
class ImageFileBytes {
  public:
    ImageFileBytes() = default;
    ~ImageFileBytes();
    ImageFileBytes(const ImageFileBytes&) = delete;
    ImageFileBytes& operator=(const ImageFileBytes&) = delete;

    // Replaces the contents with the file at path. Backslashes in path are
    // read as slashes, so the program's Windows-style data paths open the
    // same files here. The file is closed on every path once it was opened.
    ImageFileResult Load(const char* path);

    const unsigned char* Data() const { return data_; }
    size_t Size() const { return size_; }

  private:
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};
