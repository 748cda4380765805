/*
 * Keeps the process-wide choice of CD source and answers with it on request; nothing is opened
 * here. RunCdDevice writes the setting and CdConfiguredSource reads it, falling back to the
 * environment, which is looked up again on each such call.
 */
#include "platform/cd/cd_source.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/cvar.h"

namespace {

// The word that sets the source back to the default drive.
constexpr const char* kDefaultDriveWord = "default";

struct SourceSetting {
    // A separate flag is needed because an empty source is a valid choice: after "cdDevice
    // default" it keeps the environment's path from coming back.
    bool set = false;  // "cdDevice" was given a word
    std::string source;
};

SourceSetting& Setting() {
    static SourceSetting setting;
    return setting;
}

}  // namespace

std::string CdConfiguredSource() {
    if (Setting().set) return Setting().source;
    const char* fromEnvironment = std::getenv(kCdSourceEnvVar);
    if (fromEnvironment == nullptr) return "";
    if (std::strlen(fromEnvironment) > kMaxCdSourceLength) {
        Printf("%s: path longer than %d characters, using the default drive\n", kCdSourceEnvVar,
               static_cast<int>(kMaxCdSourceLength));
        return "";
    }
    return fromEnvironment;
}

void RunCdDevice(int argc, const char* const* argv) {
    if (argc > 1) {
        if (std::strlen(argv[1]) > kMaxCdSourceLength) {
            Printf("cdDevice: path longer than %d characters\n",
                   static_cast<int>(kMaxCdSourceLength));
            return;
        }
        Setting().set = true;
        Setting().source = strcasecmp(argv[1], kDefaultDriveWord) == 0 ? "" : argv[1];
    }
    // Read back through the common lookup, so a bare "cdDevice" also shows a source that came from
    // the environment.
    const std::string source = CdConfiguredSource();
    Printf("cdDevice := %s\n", source.empty() ? kDefaultDriveWord : source.c_str());
}

void RegisterCdSourceCommand() {
    // Static because the registry is given its address, which must outlive this call.
    static Cvar command("cdDevice", RunCdDevice,
                        "the CD drive or .cue image 'cdAudio init' opens; 'cdDevice default' "
                        "for the system's drive");
    if (cvarFind(command.Name()) != &command) cvarAddNew(&command);
}
