/*
 * Builds per-user paths from environment variables and creates chains of folders on request.
 * ProgramFolder reads the environment anew at each call and only joins text, so a returned path
 * need not exist until MakeFolders has made it.
 */
#include "support/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char kProgramFolderName[] = "uzovar";

namespace {

// Mode of folders created for the user's own files.
constexpr mode_t kPrivateFolderMode = 0700;

// An unset variable arrives as null, and an empty one fails on its terminating zero.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// `variable`/uzovar when the variable holds an absolute folder, else
// $HOME/`fallback`/uzovar, else empty.
std::string ProgramFolder(const char* variable, const char* fallback) {
    const char* base = std::getenv(variable);
    if (IsAbsolute(base)) return std::string(base) + "/" + kProgramFolderName;
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return std::string(home) + "/" + fallback + "/" + kProgramFolderName;
    return std::string();
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserStateFolder() {
    return ProgramFolder("XDG_STATE_HOME", ".local/state");
}

std::string UserConfigFolder() {
    return ProgramFolder("XDG_CONFIG_HOME", ".config");
}

bool MakeFolders(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error != nullptr) *error = "no folder given";
        return false;
    }
    // Each prefix that ends at a slash, then the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For /a/b the prefixes are /a and then /a/b. The search starts at 1 so the root slash is
        // passed over, and at npos substr returns the whole path.
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
            if (error != nullptr) *error = prefix + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    // mkdir also reports EEXIST for a plain file, which the loop lets pass; as the last part of
    // the path it is caught here.
    if (!IsFolder(path)) {
        if (error != nullptr) *error = path + ": not a folder";
        return false;
    }
    return true;
}
