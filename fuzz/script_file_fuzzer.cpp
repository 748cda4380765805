// Fuzz target for script and config files: every input is split into the
// lines exec would run, and each line is split into words as the
// interpreter does before it runs one. The reader must refuse what must not
// run with a reason; a crash, an out-of-bounds access, undefined behaviour,
// a leak or a line that breaks the reader's promises is a finding. Lines are
// not run: a command such as "log" or "saveConfig" would write files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/command.h"
#include "console/script_text.h"

// Inputs above this many bytes are skipped: the reader refuses anything past
// kScriptMaxBytes, so longer inputs only slow the search down.
constexpr size_t kMaxFuzzInputBytes = 2 * kScriptMaxBytes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxFuzzInputBytes) return 0;
    std::vector<ScriptLine> lines;
    std::string error;
    const bool runs = SplitScriptText(reinterpret_cast<const char*>(data), size, &lines, &error);
    if (runs != error.empty() || (!runs && !lines.empty())) std::abort();
    int previous = 0;
    for (const ScriptLine& line : lines) {
        if (line.number <= previous) std::abort();
        if (line.text.size() > kScriptMaxLineLength) std::abort();
        if (line.text.find('\n') != std::string::npos) std::abort();
        // A refused line carries no text; a line to run is never blank.
        if (line.tooLong ? !line.text.empty() : line.text.empty()) std::abort();
        previous = line.number;
        cmdTokenize(line.text.c_str());
    }
    return 0;
}
