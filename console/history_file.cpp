/*
 * Turns the console's history lines into text and back, and moves that text between the console
 * and a file in the user's state folder. On load, ParseHistory filters the file's bytes and
 * reverses their order before they go into the console; on save, FormatHistory reverses them
 * again. Loading also leaves a snapshot in historyAtLoad, which saving compares with the current
 * history to decide whether to write. LoadConsoleHistory has to run before new lines are entered,
 * since reading clears the lines already there.
 */
#include "console/history_file.h"

#include <cstring>

#include "support/atomic_file.h"
#include "support/regular_file.h"
#include "support/user_folders.h"

const char kHistoryFileName[] = "history.txt";

namespace {

// The history as read at start-up (empty when there was none): a run that
// adds nothing leaves the file as it is, and writes none where none was.
std::string historyAtLoad;

constexpr int kMaxLineCharacters = kConsoleLineSize - 1;

bool Drawable(unsigned char c) {
    return c >= 32 && c <= 126;
}

bool ValidLine(const char* start, size_t length) {
    if (length == 0 || length > static_cast<size_t>(kMaxLineCharacters)) return false;
    for (size_t i = 0; i < length; ++i) {
        if (!Drawable(static_cast<unsigned char>(start[i]))) return false;
    }
    return true;
}

}  // namespace

HistoryLines ParseHistory(const char* data, size_t size) {
    // Valid lines go into a ring, so the last kHistoryLineCount survive
    // without storing the others.
    HistoryLines ring;
    int written = 0;
    size_t lineStart = 0;
    // Runs one step past the last byte, so a final line without a line break is still handled;
    // after a closing line break that step sees an empty line, which ValidLine rejects.
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') continue;
        size_t length = i - lineStart;
        if (length > 0 && data[lineStart + length - 1] == '\r') --length;
        if (ValidLine(data + lineStart, length)) {
            char* slot = ring.lines[written % kHistoryLineCount];
            // A reused slot may hold a longer, older line; zeroing it first keeps the tail out and
            // terminates the text.
            std::memset(slot, 0, kConsoleLineSize);
            std::memcpy(slot, data + lineStart, length);
            ++written;
        }
        lineStart = i + 1;
    }
    HistoryLines result;
    result.count = written < kHistoryLineCount ? written : kHistoryLineCount;
    // With 31 slots and 33 valid lines, entry 0 comes from slot 32 % 31 = 1, the 33rd line, and
    // entry 30 from slot 2, the 3rd. The index stays non-negative because count never exceeds
    // written.
    for (int n = 0; n < result.count; ++n) {
        // Most recent first: the last written slot becomes entry 0.
        std::memcpy(result.lines[n], ring.lines[(written - 1 - n) % kHistoryLineCount],
                    kConsoleLineSize);
    }
    return result;
}

std::string FormatHistory(const Console& source) {
    std::string text;
    for (int n = kHistoryLineCount; n >= 1; --n) {
        const char* line = source.lines[n];
        const size_t length = strnlen(line, kMaxLineCharacters);
        if (length == 0) continue;
        text.append(line, length);
        text += '\n';
    }
    return text;
}

int ReadHistoryFile(const std::string& path, Console* target, std::string* error) {
    // Cleared before the read, so a failed read or a short file leaves no earlier lines behind.
    for (int n = 1; n < kConsoleLineCount; ++n) std::memset(target->lines[n], 0, kConsoleLineSize);
    target->historyCursor = 0;
    std::string bytes;
    // Kept apart from *error so that a missing file leaves *error untouched; LoadConsoleHistory
    // reports whatever text it finds there.
    std::string reason;
    if (!ReadRegularFile(path, kHistoryFileMaxBytes, &bytes, &reason)) {
        // No file is the history of a first run, not a fault.
        if (error != nullptr && reason != kNoSuchFileReason) {
            *error = reason;
        }
        return 0;
    }
    const HistoryLines parsed = ParseHistory(bytes.data(), bytes.size());
    for (int n = 0; n < parsed.count; ++n) {
        std::memcpy(target->lines[n + 1], parsed.lines[n], kConsoleLineSize);
    }
    return parsed.count;
}

bool WriteHistoryFile(const std::string& path, const Console& source, std::string* error) {
    return WriteFileAtomically(path, FormatHistory(source), error);
}

std::string HistoryFilePath() {
    const std::string folder = UserStateFolder();
    if (folder.empty()) return std::string();
    return folder + "/" + kHistoryFileName;
}

void LoadConsoleHistory(Console* target) {
    const std::string path = HistoryFilePath();
    std::string error;
    if (!path.empty()) ReadHistoryFile(path, target, &error);
    if (!error.empty()) {
        Printf("could not read the console history from %s: %s; starting without it\n",
               path.c_str(), error.c_str());
    }
    // Taken from the console rather than from the file's bytes, so lines skipped while parsing do
    // not count as a change when saving.
    historyAtLoad = FormatHistory(*target);
}

void SaveConsoleHistory(const Console& source) {
    const std::string folder = UserStateFolder();
    if (folder.empty() || FormatHistory(source) == historyAtLoad) return;
    std::string error;
    if (!MakeFolders(folder, &error)) {
        PrintAndStandardError("could not save the console history in " + folder + ": " + error +
                              "\n");
        return;
    }
    const std::string path = folder + "/" + kHistoryFileName;
    if (!WriteHistoryFile(path, source, &error)) {
        PrintAndStandardError("could not save the console history to " + path + ": " + error +
                              "\n");
    }
}
