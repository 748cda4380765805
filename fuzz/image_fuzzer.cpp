// Fuzz target for the image readers: every input is decoded both as a BMP
// and as a TGA, from memory, with or without a border. The readers must
// refuse what they cannot read with a message and a null result; a crash,
// an out-of-bounds access, undefined behaviour or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "textures/image.h"

// Inputs above this many bytes are skipped: the readers' own size checks are
// covered well below it, and larger inputs only slow the search down.
constexpr size_t kMaxFuzzInputBytes = 1 << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxFuzzInputBytes) return 0;
    // The readers print their refusals; the console keeps only its last 8 KiB.
    // It is never destroyed, so prints made while the process exits still
    // find it.
    static Console* const sink = new Console;
    console = sink;
    const bool border = (size & 1) != 0;
    ImageInfo info;
    std::free(DecodeImage("fuzz.bmp", data, size, border, &info));
    std::free(DecodeImage("fuzz.tga", data, size, border, &info));
    return 0;
}
