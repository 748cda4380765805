/*
 * Turns the registered cvars and the key bindings into a script of console lines and stores it on
 * disk. The typed command and the save at exit meet in SaveAndReport, which calls SaveConfigFile,
 * which in turn asks ConfigText for the content. They differ in how the path is chosen and in
 * where a failure is shown.
 */
#include "console/config_save.h"

#include <vector>

#include "console/key_bindings.h"
#include "console/console.h"
#include "console/cvar.h"
#include "platform/keyboard_handler.h"
#include "support/atomic_file.h"
#include "support/output_path.h"
#include "support/user_folders.h"

int32_t autoSaveConfig = 0;

const char kUserConfigFileName[] = "config.cfg";

namespace {

// Whether a report is made at exit, when the console is about to close.
enum class ReportTo { Console, ConsoleAndStandardError };

void Report(ReportTo to, const std::string& text) {
    if (to == ReportTo::ConsoleAndStandardError) {
        PrintAndStandardError(text);
    } else {
        // The text may hold a path with a percent sign, so it is passed as an argument and not as
        // the format.
        Printf("%s", text.c_str());
    }
}

// A failure at exit also goes to standard error, the one place the user
// still sees once the window is gone.
void SaveAndReport(const std::string& path, ReportTo failuresTo) {
    std::string error;
    if (SaveConfigFile(path, &error)) {
        Printf("saveConfig: wrote %s\n", path.c_str());
    } else {
        Report(failuresTo,
               "saveConfig: " + path + " not saved: " + error + "; nothing there changed\n");
    }
}

}  // namespace

std::string UserConfigFile() {
    const std::string folder = UserConfigFolder();
    if (folder.empty()) return std::string();
    return folder + "/" + kUserConfigFileName;
}

std::string ConfigText() {
    std::string text = "// Settings and key bindings kept by saveConfig; exec runs this file.\n";
    for (int i = 0; i < cvarCount(); ++i) {
        const Cvar* cvar = cvarAt(i);
        // A read-only statistic is the program's own: it refuses every value.
        if (!cvar->HasValue() || cvar->ReadOnly()) continue;
        const std::string value = cvar->ValueText();
        // Compares printed text, so a variable set back to its default leaves no line.
        // autoSaveConfig itself is kept this way: at 1 it differs from its default 0 and is
        // written.
        if (value == cvar->DefaultText()) continue;
        text += cvar->Name();
        text += ' ';
        text += value;
        text += '\n';
    }
    // Must come before the bind lines: after them it would remove the bindings just restored.
    text += "unbindall\n";
    if (keyboard != nullptr) {
        for (const std::string& line : BindingLines(*keyboard)) text += line + "\n";
    }
    return text;
}

bool SaveConfigFile(const std::string& path, std::string* error) {
    // An empty path would equal an empty UserConfigFile() and pass this test, so callers reject it
    // first.
    if (path == UserConfigFile() && !MakeFolders(UserConfigFolder(), error)) return false;
    return WriteFileAtomically(path, ConfigText(), error);
}

void RunSaveConfig(int argc, const char* const* argv) {
    // The tokeniser makes an empty word after a trailing space, so "saveConfig " arrives with argc
    // 2 and an empty argv[1]; it counts as no name.
    if (argc < 2 || argv[1][0] == '\0') {
        const std::string path = UserConfigFile();
        if (path.empty()) {
            Printf("saveConfig: no user config folder (neither $XDG_CONFIG_HOME nor $HOME is "
                   "set); give a file name\n");
            return;
        }
        SaveAndReport(path, ReportTo::Console);
        return;
    }
    std::string error;
    const std::string path = OutputPath(argv[1], &error);
    if (path.empty()) {
        Printf("saveConfig: %s not saved: %s\n", argv[1], error.c_str());
        return;
    }
    SaveAndReport(path, ReportTo::Console);
}

void SaveConfigAtExit() {
    if (autoSaveConfig == 0) return;
    const std::string path = UserConfigFile();
    if (path.empty()) {
        Report(ReportTo::ConsoleAndStandardError,
               "autoSaveConfig: no user config folder; nothing saved\n");
        return;
    }
    SaveAndReport(path, ReportTo::ConsoleAndStandardError);
}

void RegisterConfigCommands() {
    // Static, because the registry refers to these objects after this function returns.
    static Cvar saveConfigCommand(
        "saveConfig", RunSaveConfig,
        "writes the changed settings and the key bindings to the user config; 'saveConfig FILE' "
        "to FILE");
    static CvarInt autoSaveConfigCvar(&autoSaveConfig, "autoSaveConfig", nullptr,
                                      "1 saves the settings to the user config at exit, 0 not",
                                      kCvarSwitch);
    for (Cvar* cvar : std::vector<Cvar*>{&saveConfigCommand, &autoSaveConfigCvar}) {
        // Construction already registers a cvar, so the first call adds nothing here; once the
        // registry was emptied, the lookup fails and the same object is added again.
        if (cvarFind(cvar->Name()) != cvar) cvarAddNew(cvar);
    }
}
