/*
 * Picks where a file is to be written by testing folders, without opening the file itself.
 * OutputPath prefers the folder stored by SetOutputFolder, while FullPath ignores it and asks the
 * system for the current one. The stored folder is shared by the whole process and affects only
 * later calls.
 */
#include "support/output_path.h"

#include <unistd.h>

#include <climits>

#include "support/user_folders.h"

namespace {

// The folder set by SetOutputFolder; empty: the current working folder.
std::string outputFolder;

std::string WorkingFolder() {
    return outputFolder.empty() ? CurrentFolder() : outputFolder;
}

}  // namespace

void SetOutputFolder(const std::string& folder) {
    outputFolder = folder;
}

std::string OutputPath(const std::string& name, std::string* error) {
    if (!name.empty() && name[0] == '/') return name;
    const std::string working = WorkingFolder();
    // Tests the folder alone; an existing file of that name may still refuse writing. An unknown
    // working folder falls through to the state folder too.
    if (!working.empty() && access(working.c_str(), W_OK) == 0) return working + "/" + name;
    const std::string state = UserStateFolder();
    if (state.empty()) {
        if (error != nullptr) *error = "the working folder is read-only and no user folder is set";
        return std::string();
    }
    std::string reason;
    if (!MakeFolders(state, &reason)) {
        if (error != nullptr) *error = "the working folder is read-only and " + reason;
        return std::string();
    }
    return state + "/" + name;
}

std::string FullPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    const std::string working = CurrentFolder();
    if (working.empty()) return name;
    return working + "/" + name;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return std::string();
    return buffer;
}
