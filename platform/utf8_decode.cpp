/*
 * Decodes one UTF-8 sequence per call. The lead byte selects the length, its own payload bits and
 * the smallest value allowed; each continuation byte adds six bits. The replacement character is
 * stored first, so later rejections just return 1.
 */
#include "platform/utf8_decode.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t DecodeUtf8(const char* text, size_t length, uint32_t* codePoint) {
    if (length == 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = bytes[0];
    *codePoint = kUtf8Replacement;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    size_t size = 0;
    uint32_t value = 0;
    uint32_t smallest = 0;  // below it the sequence is overlong
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 1;
    }
    // Checked before the loop so that no byte beyond length is read.
    if (size > length) return 1;
    for (size_t i = 1; i < size; ++i) {
        if (!IsContinuation(bytes[i])) return 1;
        // E2 82 AC builds 0x2, 0x82, then 0x20AC.
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
    *codePoint = value;
    return size;
}
