/*
 * Finds the folder with the data files and resolves relative names against it.
 * DataFolderCandidates lists the places without checking that they exist, and FirstHoldingData
 * then probes them through HoldsDataFiles. That yields only an index: the caller passes the chosen
 * path to SetDataFolder, and until then DataPath returns names unchanged.
 */
#include "support/data_folder.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "support/regular_file.h"

#ifndef UZ_INSTALLED_DATA_FROM_BIN
#error "UZ_INSTALLED_DATA_FROM_BIN (data folder relative to the installed executable) comes from the build"
#endif
#ifndef UZ_BUILD_DATA_DIR
#error "UZ_BUILD_DATA_DIR (the source tree's data folder) comes from the build"
#endif

const char* const kDataMarkerFiles[] = {"font.bmp", "texture.bmp"};
const int kDataMarkerFileCount = sizeof kDataMarkerFiles / sizeof kDataMarkerFiles[0];

namespace {

// Shared without a lock; DataFolder returns a reference to it, so a later SetDataFolder shows
// through.
std::string dataFolder;

}  // namespace

bool HoldsDataFiles(const std::string& folder) {
    // An empty folder would otherwise probe the root, as "/font.bmp".
    if (folder.empty()) return false;
    for (int i = 0; i < kDataMarkerFileCount; ++i) {
        if (!IsRegularFile(folder + "/" + kDataMarkerFiles[i], nullptr)) return false;
    }
    return true;
}

std::string ExecutableFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the path is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "/prog" the cut would leave an empty string, which means unknown.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::vector<DataFolderCandidate> DataFolderCandidates(const std::string& working,
                                                      const std::string& executableFolder) {
    std::vector<DataFolderCandidate> candidates;
    if (!working.empty()) candidates.push_back({"working folder", working});
    if (!executableFolder.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(executableFolder) / UZ_INSTALLED_DATA_FROM_BIN;
        // Folds ".." by text alone: /opt/bin joined with ../share/x becomes /opt/share/x.
        candidates.push_back({"installed data folder", installed.lexically_normal().string()});
    }
    candidates.push_back({"build's data folder", UZ_BUILD_DATA_DIR});
    return candidates;
}

int FirstHoldingData(const std::vector<DataFolderCandidate>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (HoldsDataFiles(candidates[i].path)) return static_cast<int>(i);
    }
    return -1;
}

const std::string& DataFolder() {
    return dataFolder;
}

void SetDataFolder(const std::string& folder) {
    dataFolder = folder;
}

std::string DataPath(const std::string& relative) {
    if (dataFolder.empty() || (!relative.empty() && relative[0] == '/')) return relative;
    return dataFolder + "/" + relative;
}
