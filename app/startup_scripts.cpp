#include "app/startup_scripts.h"

#include <sys/stat.h>

#include "console/config_save.h"
#include "console/exec_command.h"
#include "support/data_folder.h"

const char kAutoexecFileName[] = "autoexec.cfg";

namespace {

// Present means anything by that name: a folder there is reported by exec
// rather than passed over in silence.
void ExecIfPresent(const std::string& path) {
    struct stat info;
    if (path.empty() || lstat(path.c_str(), &info) != 0) return;
    ExecScriptFile(path);
}

}  // namespace

std::string DataFilePath(const std::string& name) {
    return DataPath(name);
}

void RunStartupScripts() {
    ExecIfPresent(UserConfigFile());
    ExecIfPresent(DataFilePath(kAutoexecFileName));
}
