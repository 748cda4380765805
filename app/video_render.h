#pragma once
// "--render": the program with no window. The '+' lines run as at a
// normal start, then the frames are drawn one after another into an
// offscreen GL context and written as a video or as numbered PNG files. A
// frame is the same as the window's frame of the same number for the same
// lines and size: the world steps once a frame, whatever the time.

#include "app/command_line.h"

// Exit codes beyond success and kMisuseExitCode: a render that could not
// start (no GL) or did not write every frame.
constexpr int kRenderFailedExitCode = 1;

// Whether the render's output can be written where the output rules put
// it (its folder exists and takes files); says why not on standard error.
// Checked before anything starts, so that such a misuse answers at once.
bool RenderOutputUsable(const CommandLine& commandLine, const char* program);

// Runs the render the command line asks for and returns the exit code: 0
// when every frame was written, kRenderFailedExitCode otherwise. Prints the path, a progress line on standard error and the
// outcome. `program` is argv[0], for messages.
int RunRender(const CommandLine& commandLine, const char* program);
