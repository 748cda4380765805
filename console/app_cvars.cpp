// The console's own cvars and the application settings behind them.

#include "console/app_cvars.h"

#include "console/command.h"
#include "console/console_log.h"

// The cvars below are given the addresses of these globals, so console and program share one
// value. The plain numeric initialisers set the scalars before any constructor runs at start-up.
int32_t displayFPS = 0;
float currentFPS = 0.0f;
int32_t cameraKeys = 0;
float camSpeed = 0.5f;
float camRot = 1.0f;
int32_t polygonMode = 2;
int32_t cullFace = 0;
int32_t depthTest = 0;
Vec4 clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

// Members are built in the order the class declares them, whatever the order of this list.
// Handlers passed as null here can be set later; InstallBuiltinCommands does so for quit, exit,
// error, setMode, cdAudio and the four render-state cvars.
ConsoleCvars::ConsoleCvars()
    : consoleCommand("Console", nullptr),
      consoleFontCommand("ConsoleFont", nullptr),
      logCommand(nullptr, "log", LogCommand, CvarType::None, 0),
      quitCommand("quit", nullptr),
      exitCommand("exit", nullptr),
      setModeCommand("setMode", nullptr),
      cdAudioCommand("cdAudio", nullptr),
      errorCommand("error", nullptr),
      bindCommand("bind", nullptr),
      displayFPSCvar(&displayFPS, "displayFPS"),
      currentFPSCvar(&currentFPS, "currentFPS"),
      cameraKeysCvar(&cameraKeys, "cameraKeys"),
      camSpeedCvar(&camSpeed, "camSpeed"),
      camRotCvar(&camRot, "camRot"),
      polygonModeCvar(&polygonMode, "polygonMode", nullptr),
      cullFaceCvar(&cullFace, "cullFace", nullptr),
      depthTestCvar(&depthTest, "depthTest", nullptr),
      clearColorCvar(&clearColor.x, "clearColor", nullptr),
      listcmdsCommand("listcmds", ListCommands) {}

ConsoleCvars& ConsoleCvarsInstance() {
    // Constructing the members registers them, in member order.
    static ConsoleCvars instance;
    return instance;
}

// The first call registers through construction. A later call passes every object to cvarAddNew
// again, so it belongs after the registry was emptied.
void RegisterConsoleCvars() {
    static bool constructed = false;
    if (!constructed) {
        constructed = true;
        ConsoleCvarsInstance();
        return;
    }
    // A registry created again after cvarRemoveAll: the objects exist
    // already, so add them by hand in the same order.
    ConsoleCvars& c = ConsoleCvarsInstance();
    // A new member needs an entry here and a matching kConsoleCvarCount. Too few entries would
    // leave null pointers at the end for the loop to pass on; too many do not compile.
    Cvar* const inOrder[kConsoleCvarCount] = {
        &c.consoleCommand, &c.consoleFontCommand, &c.logCommand,      &c.quitCommand,
        &c.exitCommand,    &c.setModeCommand,     &c.cdAudioCommand,  &c.errorCommand,
        &c.bindCommand,    &c.displayFPSCvar,     &c.currentFPSCvar,  &c.cameraKeysCvar,
        &c.camSpeedCvar,   &c.camRotCvar,         &c.polygonModeCvar, &c.cullFaceCvar,
        &c.depthTestCvar,  &c.clearColorCvar,     &c.listcmdsCommand,
    };
    for (Cvar* cvar : inOrder) {
        cvarAddNew(cvar);
    }
}
