#pragma once
// The console's own commands and variables, and the application settings
// behind them. They are always the first entries of the registry, in the
// order of the members of ConsoleCvars.
//
// Each member is declared with its description and, for a variable, its
// range (console_cvars.cpp); adding one is that one declaration plus its member.
//
// Commands whose work needs the display, GL or the CD player (everything but
// "log", "listcmds" and "help") are declared here without a handler, since
// this library has none of those; the console UI library installs them
// (InstallConsoleCommands), which the application does before it creates the
// console, so they work from the moment the console exists. The same goes
// for the change callbacks of polygonMode, cullFace, depthTest and
// clearColor.

#include <cstdint>

#include "console/cvar.h"
#include "math/vec4.h"

// Variables behind the cvars of the same names, with their defaults before
// start-up.
extern int32_t displayFPS;   // 0; 1 prints the frame rate once per second
extern float currentFPS;     // 0.0; last measured frame rate (read-only)
extern int32_t cameraKeys;   // 0; 1 enables the free-fly camera keys
extern float camSpeed;       // 0.5; free-fly movement per frame
extern float camRot;         // 1.0; free-fly rotation per frame, degrees
extern int32_t polygonMode;  // 2; 0 points, 1 lines, 2 fill
extern int32_t cullFace;     // 0; 0 off, 1 back, 2 front
extern int32_t depthTest;    // 0; 1 enables depth testing
extern Vec4 clearColor;      // 0 0 0 1; frame-buffer clear colour, RGBA

// Registration order is the order of these members.
struct ConsoleCvars {
    ConsoleCvars();

    Cvar consoleCommand;       // "Console": geometry and drop settings (no handler here)
    Cvar consoleFontCommand;   // "ConsoleFont": reloads the font (no handler here)
    CvarArray logCommand;      // "log": toggles the log file, optionally renaming it
    Cvar quitCommand;          // "quit" (no handler here)
    Cvar exitCommand;          // "exit" (no handler here)
    Cvar setModeCommand;       // "setMode" (no handler here)
    Cvar cdAudioCommand;       // "cdAudio" (no handler here)
    Cvar errorCommand;         // "error" (no handler here)
    Cvar bindCommand;          // "bind" (no handler here)
    CvarInt displayFPSCvar;    // "displayFPS"
    CvarFloat currentFPSCvar;  // "currentFPS"
    CvarInt cameraKeysCvar;    // "cameraKeys"
    CvarFloat camSpeedCvar;    // "camSpeed"
    CvarFloat camRotCvar;      // "camRot"
    CvarInt polygonModeCvar;   // "polygonMode" (change callback installed by the GL module)
    CvarInt cullFaceCvar;      // "cullFace" (change callback installed by the GL module)
    CvarInt depthTestCvar;     // "depthTest" (change callback installed by the GL module)
    CvarVec4 clearColorCvar;   // "clearColor" (change callback installed by the GL module)
    Cvar listcmdsCommand;      // "listcmds": lists the registered names
    Cvar helpCommand;          // "help": names with descriptions, or one cvar in full
};

// The console's cvars, registered. Safe to call at any time, also from static
// initialisers of other sources.
ConsoleCvars& consoleCvars();

// Used by the registry only: constructs the console's cvars, which registers
// them, in member order, into the empty registry it has just created. Does
// nothing after the first call (the registry keeps the list itself).
void RegisterConsoleCvars();
// Used by the registry only: the one instance, constructed on first use.
ConsoleCvars& ConsoleCvarsInstance();
