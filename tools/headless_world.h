#pragma once
// The program's console, cvars, camera and world without a window: what the
// command-line fuzzer and the soak drive. Commands that open files named by
// their words (the log, scripts, saved settings, fonts, skies, pictures) and
// the blocking error box are silenced, so that random lines cannot touch the
// machine's files.

#include <string>

// Creates the console, installs every handler, binds the camera and registers
// every cvar the program registers at start-up. Runs once; later calls do
// nothing.
void HeadlessWorldInit();

// Back to the program's start-up state: the world's settings, the camera,
// the random generator and fresh SurfObjs.
void HeadlessWorldReset();

// One command line through the interpreter, as if typed.
void HeadlessRunLine(const char* line);

// True when every SurfObj's position is finite and inside the world; else
// false with *problem saying which one and where.
bool HeadlessSurfObjsInside(std::string* problem);

// One world frame: the motion step, then the crawl when `crawl` is true.
// Returns its duration in seconds.
double HeadlessWorldFrame(bool crawl);

// Empties the console text (it is a ring of fixed size; this only keeps
// what a failure prints readable).
void HeadlessClearText();
