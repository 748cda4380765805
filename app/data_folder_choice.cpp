/*
 * Picks the first candidate folder that holds the data, enters it, and records the outcome through
 * SetDataFolder: the path on success, an empty string on failure. The folders looked at are
 * gathered in lookedAt, so that PrintDataFolderOnConsole can repeat the statement once a console
 * exists.
 */
#include "app/data_folder_choice.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "support/data_folder.h"
#include "support/output_path.h"

namespace {

// What was looked at, kept for the console's copy of the statement; empty
// until ChooseDataFolder runs (a start-up without it, as in tests of the
// layers, has nothing to say).
std::string lookedAt;

std::string MarkerList() {
    std::string list;
    for (int i = 0; i < kDataMarkerFileCount; ++i) {
        if (i > 0) list += ", ";
        list += kDataMarkerFiles[i];
    }
    return list;
}

}  // namespace

bool ChooseDataFolder(const char* programPath) {
    const char* slash = std::strrchr(programPath, '/');
    const char* program = slash != nullptr ? slash + 1 : programPath;
    // Read before the chdir below. Taken afterwards, it would name the data folder, and written
    // files would go there.
    const std::string working = CurrentFolder();
    SetOutputFolder(working);
    const std::vector<DataFolderCandidate> candidates =
        DataFolderCandidates(working, ExecutableFolder());
    const int chosen = FirstHoldingData(candidates);
    lookedAt.clear();
    // Each entry brings its own leading line break, so the list can follow "Looked in:" directly
    // in both messages.
    for (const DataFolderCandidate& candidate : candidates) {
        lookedAt += "\n  " + candidate.what + ": " + candidate.path;
    }
    // A negative index means that no candidate holds the data; the working folder is then left as
    // it was.
    if (chosen < 0) {
        SetDataFolder(std::string());
        std::fprintf(stderr,
                     "%s: no data files found (%s); the console font and the textures will be "
                     "missing. Looked in:%s\n",
                     program, MarkerList().c_str(), lookedAt.c_str());
        return false;
    }
    const DataFolderCandidate& found = candidates[chosen];
    // The chdir is skipped when the data lies in the working folder already.
    if (found.path != working && chdir(found.path.c_str()) != 0) {
        SetDataFolder(std::string());
        std::fprintf(stderr, "%s: cannot enter the data folder %s: %s\n", program,
                     found.path.c_str(), std::strerror(errno));
        return false;
    }
    SetDataFolder(found.path);
    std::fprintf(stderr, "%s: reading data from %s (the %s)\n", program, found.path.c_str(),
                 found.what.c_str());
    return true;
}

void PrintDataFolderOnConsole() {
    if (lookedAt.empty()) return;
    if (!DataFolder().empty()) {
        Printf("Reading data from %s\n", DataFolder().c_str());
    } else {
        Printf("No data files found (%s). Looked in:%s\n", MarkerList().c_str(),
               lookedAt.c_str());
    }
}
