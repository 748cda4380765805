#include "textures/image_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "textures/image.h"

ImageFileBytes::~ImageFileBytes() { std::free(data_); }

namespace {

std::string WithSlashes(const char* path) {
  std::string p(path);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return p;
}

// Length of an open file, or -1 when it cannot be measured (a directory, a
// pipe). Leaves the position at the start.
long FileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return length;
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
