// Fuzz target for the console history reader: every input is parsed as a
// history file. Whatever the bytes, the result holds at most 31 lines, each
// of 1 to 255 characters the console can draw and NUL-terminated inside its
// buffer; anything else, a crash or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/history_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader never looks at more than the file's first bytes.
    if (size > kHistoryFileMaxBytes) return 0;
    const HistoryLines parsed = ParseHistory(reinterpret_cast<const char*>(data), size);
    if (parsed.count < 0 || parsed.count > kHistoryLineCount) std::abort();
    for (int n = 0; n < parsed.count; ++n) {
        const char* line = parsed.lines[n];
        const size_t length = strnlen(line, kConsoleLineSize);
        if (length == 0 || length == static_cast<size_t>(kConsoleLineSize)) std::abort();
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c < 32 || c > 126) std::abort();
        }
    }
    return 0;
}
