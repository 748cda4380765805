#include "console/console_commands.h"

#include <strings.h>

#include <new>

#include "console/builtin_commands.h"
#include "console/completion.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "console/console_edit_keys.h"
#include "console/cvar.h"
#include "console/cvar_text.h"
#include "console/key_bindings.h"
#include "textures/texture.h"

namespace {

// Columns and rows of the character grid: at least one cell, and no more
// than a window has pixels to give each cell one.
constexpr int kMaxConsoleGridCells = 4096;
// Seconds the opening animation may last: 0 means none, an hour is the most
// anyone waits.
constexpr double kMaxDropTime = 3600.0;
// The opening animations.
constexpr int32_t kMaxDropType = 3;

// Stores `value` into `field` when it is a whole number in [min, max];
// otherwise prints which setting refused which word and what it takes, and
// keeps the old value.
void SetIntSetting(int32_t* field, const char* label, const char* value, int32_t min,
                   int32_t max) {
    double parsed = 0.0;
    if (!cvarReadWhole(value, &parsed)) {
        Printf("Console %s \"%s\" refused: it takes a whole number from %d to %d; it stays %d\n",
               label, value, min, max, *field);
        return;
    }
    if (parsed < min || parsed > max) {
        Printf("Console %s %s refused: the range is %d to %d; it stays %d\n", label, value, min,
               max, *field);
        return;
    }
    *field = static_cast<int32_t>(parsed);
}

// Stores a switch given as 0, 1, "true" or "false" (any case); otherwise
// prints the refusal and keeps the old value.
void SetSwitchSetting(bool* field, const char* label, const char* value) {
    bool parsed = false;
    double number = 0.0;
    // cvarReadBool takes any whole number; a switch only 0 and 1.
    if (cvarReadBool(value, &parsed) &&
        (!cvarReadWhole(value, &number) || number == 0.0 || number == 1.0)) {
        *field = parsed;
        return;
    }
    Printf("Console %s \"%s\" refused: it takes 0 or 1 (or false or true); it stays %s\n", label,
           value, *field ? "true" : "false");
}

// The words SetConsoleSetting takes, for Tab completion.
const char* const kConsoleSettingWords[] = {"width",    "height",  "droptime",
                                            "droptype", "idlevis", "idledrop"};

ArgumentChoices ConsoleSettingChoices(const std::string&) {
    return WordChoices(kConsoleSettingWords);
}

// Sets the console setting named by `word` (any case) from `value`; false
// when the word names no setting.
bool SetConsoleSetting(Console* target, const char* word, const char* value) {
    if (strcasecmp(word, "width") == 0) {
        SetIntSetting(&target->width, "width", value, 1, kMaxConsoleGridCells);
    } else if (strcasecmp(word, "height") == 0) {
        SetIntSetting(&target->height, "height", value, 1, kMaxConsoleGridCells);
    } else if (strcasecmp(word, "droptime") == 0) {
        double parsed = 0.0;
        if (!cvarReadDouble(value, &parsed)) {
            Printf("Console droptime \"%s\" refused: it takes a number from 0 to %g; it stays %f\n",
                   value, kMaxDropTime, target->dropTime);
        } else if (parsed >= 0.0 && parsed <= kMaxDropTime) {
            target->dropTime = parsed;
        } else {
            Printf("Console droptime %s refused: the range is 0 to %g; it stays %f\n", value,
                   kMaxDropTime, target->dropTime);
        }
    } else if (strcasecmp(word, "droptype") == 0) {
        SetIntSetting(&target->dropType, "droptype", value, 0, kMaxDropType);
    } else if (strcasecmp(word, "idlevis") == 0) {
        SetSwitchSetting(&target->idleVisible, "idlevis", value);
    } else if (strcasecmp(word, "idledrop") == 0) {
        SetIntSetting(&target->idleDrop, "idledrop", value, 0, kMaxConsoleGridCells);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void RunConsole(int argc, const char* const* argv) {
    if (console == nullptr) return;
    if (argc > 2) SetConsoleSetting(console, argv[1], argv[2]);
    Printf("  Width:   %d\n", console->width);
    Printf("  Height:  %d\n", console->height);
    Printf("  DropTime:%f\n", console->dropTime);
    Printf("  DropType:%d\n", console->dropType);
    Printf("  IdleVis: %s\n", console->idleVisible ? "true" : "false");
    Printf("  IdleDrop:%d\n", console->idleDrop);
}

void RunConsoleFont(int argc, const char* const* argv) {
    if (argc < 2 || console == nullptr || console->font == nullptr) return;
    // The new image goes into a texture of its own, so a file that cannot be
    // read leaves the font in use, and the message saying why stays legible.
    Texture* loaded = new (std::nothrow) Texture;
    if (loaded == nullptr) return;
    if (!loaded->LoadFromFile(argv[1], true, -1, false)) {
        delete loaded;
        Printf("ConsoleFont: keeping the current font\n");
        return;
    }
    delete console->font;
    console->font = loaded;
}

void InstallConsoleCommands() {
    ConsoleCvars& cvars = consoleCvars();
    cvars.consoleCommand.SetCallback(RunConsole);
    cvars.consoleFontCommand.SetCallback(RunConsoleFont);
    SetArgumentChoices("Console", ConsoleSettingChoices);
    InstallBindCommand();
    InstallConsoleArgumentChoices();
    InstallBuiltinCommands();
}
