#include "app/video_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "support/data_folder.h"

const char kVideoModuleFileName[] = UZ_VIDEO_MODULE_FILE_NAME;
const char kVideoModuleVariable[] = "UZ_VIDEO_MODULE";

namespace {

std::mutex loadMutex;
// The entry point once the module is open; nullptr before.
VideoModuleNewStream newStream = nullptr;

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> VideoModuleCandidates(const std::string& executableFolder,
                                               const char* named) {
    if (named != nullptr && *named != '\0') return {named};
    std::vector<std::string> candidates;
    if (!executableFolder.empty()) {
        const std::filesystem::path folder(executableFolder);
        candidates.push_back((folder / kVideoModuleFileName).string());
        candidates.push_back(
            (folder / UZ_VIDEO_MODULE_FROM_BIN / kVideoModuleFileName).lexically_normal().string());
    }
    return candidates;
}

bool LoadVideoModule(std::string* error) {
    std::lock_guard<std::mutex> lock(loadMutex);
    if (newStream != nullptr) return true;
    const std::vector<std::string> candidates =
        VideoModuleCandidates(ExecutableFolder(), std::getenv(kVideoModuleVariable));
    if (candidates.empty()) {
        *error = std::string("cannot find the video module ") + kVideoModuleFileName +
                 ": the system does not say where the program lies";
        return false;
    }
    // The first that exists; when none does, the last (where an installed
    // program keeps it) is the one the message names.
    std::string path = candidates.back();
    for (const std::string& candidate : candidates) {
        if (Exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // Never closed: the encoders' threads and FFmpeg's own tables live as
    // long as the program.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* text = dlerror();
        std::string reason = text != nullptr ? text : "unknown reason";
        // The loader's reason starts with the file's name, said already.
        if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
        *error = "cannot load the video module " + path + ": " + reason;
        return false;
    }
    void* entry = dlsym(module, kVideoModuleEntryName);
    if (entry == nullptr) {
        *error = path + " is no video module: it has no " + kVideoModuleEntryName;
        return false;
    }
    VideoModuleNewStream candidate = reinterpret_cast<VideoModuleNewStream>(entry);
    // A module of another build answers nothing for this version.
    VideoStream* probe = candidate(kVideoModuleInterfaceVersion);
    if (probe == nullptr) {
        *error = "the video module " + path + " belongs to another build of the program " +
                 "(interface version " + std::to_string(kVideoModuleInterfaceVersion) + " refused)";
        return false;
    }
    delete probe;
    newStream = candidate;
    return true;
}

std::unique_ptr<VideoStream> NewVideoStream(std::string* error) {
    if (!LoadVideoModule(error)) return nullptr;
    std::unique_ptr<VideoStream> stream(newStream(kVideoModuleInterfaceVersion));
    if (!stream) *error = "the video module made no stream";
    return stream;
}
