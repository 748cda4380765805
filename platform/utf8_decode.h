#pragma once

#include <cstddef>
#include <cstdint>

// Reads the UTF-8 sequence at the start of text[0..length) into *codePoint
// and returns its length in bytes (1 to 4). A malformed, overlong, truncated
// or surrogate sequence yields U+FFFD and consumes one byte, so that the
// caller always moves on. 0 only when length is 0.
size_t DecodeUtf8(const char* text, size_t length, uint32_t* codePoint);

// The replacement character that stands for malformed input.
constexpr uint32_t kUtf8Replacement = 0xFFFD;
