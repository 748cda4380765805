#pragma once
// Finds and opens the video module (see video_module_interface.h), once,
// the first time a video is written. The places it is looked for, in order:
//   - the file the environment variable "UZ_VIDEO_MODULE" names, when set
//     (then nowhere else);
//   - uzovar-video.so beside the executable (a build folder);
//   - the installed module, relative to the executable's folder
//     (<prefix>/bin/uzovar opens <prefix>/<libdir>/uzovar/uzovar-video.so),
//     so an installed or unpacked copy finds it wherever it lies.
// The first of those that exists is opened. The module stays loaded until
// the program ends.

#include <memory>
#include <string>
#include <vector>

#include "app/video_module_interface.h"

// The module's file name, and the variable that names another file.
extern const char kVideoModuleFileName[];
extern const char kVideoModuleVariable[];

// The places the module is looked for, in order, for an executable in
// `executableFolder` (empty: that place is left out) and the variable's
// value `named` (nullptr when unset).
std::vector<std::string> VideoModuleCandidates(const std::string& executableFolder,
                                               const char* named);

// Opens the module unless it is open already. False, with *error naming the
// module's file and the loader's reason, when it cannot be used; a later
// call tries again. Safe from any thread.
bool LoadVideoModule(std::string* error);

// A new stream from the module, loading it first; nullptr with *error set
// (as LoadVideoModule's) when it cannot be loaded.
std::unique_ptr<VideoStream> NewVideoStream(std::string* error);
