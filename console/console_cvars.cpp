// The console's own cvars and the application settings behind them.

#include "console/console_cvars.h"

#include "console/command.h"
#include "console/console_log.h"
#include "console/help_command.h"

int32_t displayFPS = 0;
float currentFPS = 0.0f;
int32_t cameraKeys = 0;
float camSpeed = 0.5f;
float camRot = 1.0f;
int32_t polygonMode = 2;
int32_t cullFace = 0;
int32_t depthTest = 0;
Vec4 clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

namespace {

// Free-fly movement per frame, world units: far beyond any useful speed, yet
// a camera flying at it for years stays finite.
constexpr CvarRange kCamSpeedRange = {-1000.0, 1000.0};
// Free-fly rotation per frame, degrees: a full turn either way.
constexpr CvarRange kCamRotRange = {-360.0, 360.0};
// A measured frame rate, frames per second.
constexpr CvarRange kFrameRateRange = {0.0, 1.0e9};
// Colour components as OpenGL takes them.
constexpr CvarRange kColourRange = {0.0, 1.0};
// The modes of polygonMode (points, lines, fill) and cullFace (none, back,
// front).
constexpr CvarRange kPolygonModeRange = {0.0, 2.0};
constexpr CvarRange kCullFaceRange = {0.0, 2.0};

}  // namespace

ConsoleCvars::ConsoleCvars()
    : consoleCommand("Console", nullptr,
                     "shows the console's geometry and drop settings; 'Console WORD VALUE' "
                     "changes one (width, height, droptime, droptype, idlevis, idledrop)"),
      consoleFontCommand("ConsoleFont", nullptr, "loads the console font from an image file"),
      logCommand(nullptr, "log", RunLog, CvarType::None, 0,
                 "switches the log file (console.txt) on or off; 'log NAME' renames it first"),
      quitCommand("quit", nullptr, "ends the program after this frame"),
      exitCommand("exit", nullptr, "ends the program after this frame"),
      setModeCommand("setMode", nullptr,
                     "'setMode WIDTH HEIGHT DEPTH' goes full screen; alone, back to the window"),
      cdAudioCommand("cdAudio", nullptr,
                     "CD audio: init, shutdown, play TRACK, stop, pause, eject, close, "
                     "playthru 0|1"),
      errorCommand("error", nullptr, "shows one word in an error box"),
      bindCommand("bind", nullptr,
                  "'bind KEY[STATE] LINE' runs LINE, the rest of the line (quotes optional), when "
                  "the key reaches STATE: U up, D held, P pressed (the default), R released"),
      displayFPSCvar(&displayFPS, "displayFPS", nullptr,
                     "1 prints the frame rate once a second, 0 does not", kCvarSwitch),
      currentFPSCvar(&currentFPS, "currentFPS", nullptr,
                     "statistic: the frame rate last measured, frames per second", kFrameRateRange,
                     CvarAccess::ReadOnly),
      cameraKeysCvar(&cameraKeys, "cameraKeys", nullptr, "1 enables the free-fly keys, 0 not",
                     kCvarSwitch),
      camSpeedCvar(&camSpeed, "camSpeed", nullptr, "free-fly movement per frame, world units",
                   kCamSpeedRange),
      camRotCvar(&camRot, "camRot", nullptr, "free-fly rotation per frame, degrees",
                 kCamRotRange),
      polygonModeCvar(&polygonMode, "polygonMode", nullptr,
                      "0 draws points, 1 lines, 2 filled polygons", kPolygonModeRange),
      cullFaceCvar(&cullFace, "cullFace", nullptr, "0 culls nothing, 1 back faces, 2 front faces",
                   kCullFaceRange),
      depthTestCvar(&depthTest, "depthTest", nullptr, "1 enables the depth test, 0 disables it",
                    kCvarSwitch),
      clearColorCvar(&clearColor.x, "clearColor", nullptr,
                     "background colour: red green blue alpha", kColourRange),
      listcmdsCommand("listcmds", RunListCmds,
                      "lists the command and setting names; 'listcmds PATTERN' with * "
                      "as a wildcard"),
      helpCommand("help", RunHelp,
                  "lists every name with its description; 'help NAME' describes one") {}

ConsoleCvars& ConsoleCvarsInstance() {
    // Constructing the members registers them, in member order.
    static ConsoleCvars instance;
    return instance;
}

void RegisterConsoleCvars() {
    ConsoleCvarsInstance();
}
