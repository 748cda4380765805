/*
 * Reads a script file and cuts it into numbered lines for a caller to run. ReadScriptFile fetches
 * the bytes and hands them to SplitScriptText, which first checks the whole text and only then
 * splits it, so a refused text yields no lines at all. A line that is merely too long does not
 * fail the split; it is passed on with a flag.
 */
#include "console/script_text.h"

#include <cstring>

#include "support/regular_file.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blank lines and "//" comments do not run.
bool Runs(const char* line, size_t length) {
    size_t i = 0;
    while (i < length && IsBlank(line[i])) ++i;
    if (i == length) return false;
    // A lone "/" does not make a comment: "/x" runs, while "  // x" does not.
    return !(i + 1 < length && line[i] == '/' && line[i + 1] == '/');
}

}  // namespace

bool SplitScriptText(const char* data, size_t size, std::vector<ScriptLine>* lines,
                     std::string* error) {
    lines->clear();
    if (size > kScriptMaxBytes) {
        *error = "larger than " + std::to_string(kScriptMaxBytes) + " bytes";
        return false;
    }
    const void* nul = size == 0 ? nullptr : std::memchr(data, '\0', size);
    if (nul != nullptr) {
        const size_t offset = static_cast<size_t>(static_cast<const char*>(nul) - data);
        *error = "it holds a NUL byte (at byte " + std::to_string(offset) + "); not a text file";
        return false;
    }
    int number = 0;
    size_t start = 0;
    while (start < size) {
        // Counted before blank and comment lines are dropped, so the number matches the line's
        // place in the file.
        ++number;
        const void* newline = std::memchr(data + start, '\n', size - start);
        const size_t end =
            newline == nullptr ? size : static_cast<size_t>(static_cast<const char*>(newline) - data);
        size_t length = end - start;
        // Dropped before the checks below, so a blank line ending in "\r\n" counts as blank and
        // the '\r' does not use up line length.
        if (length > 0 && data[start + length - 1] == '\r') --length;
        if (Runs(data + start, length)) {
            ScriptLine line;
            line.number = number;
            if (length > kScriptMaxLineLength) {
                line.tooLong = true;
            } else {
                line.text.assign(data + start, length);
            }
            lines->push_back(std::move(line));
        }
        // Without a final line break, end equals size, so start passes size and the loop ends.
        start = end + 1;
    }
    return true;
}

bool ReadScriptFile(const std::string& path, std::vector<ScriptLine>* lines, std::string* error) {
    lines->clear();
    // One byte more than the limit tells a file that is too large, even one
    // that grows while it is read.
    std::string bytes;
    if (!ReadRegularFile(path, kScriptMaxBytes + 1, &bytes, error)) return false;
    return SplitScriptText(bytes.data(), bytes.size(), lines, error);
}
