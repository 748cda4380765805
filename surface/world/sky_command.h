#pragma once
// The sky cube map command "SkyTex" and its folder setting "SkyPrefix".
//
// "SkyTex" alone builds the built-in sky: the sun image on the +X face (the
// camera's start-up forward direction) and the star image on the five
// others. "SkyTex <name>" builds a named sky from the six TGA files
// <prefix><name>ft.tga, bk, dn, up, rt and lf, for the faces +X, -X, +Y, -Y,
// +Z and -Z in that order. Further words are ignored. A failed build prints
// "unable to create sky cubemap" and leaves no sky.
//
// "SkyPrefix" alone prints the folder in which named skies are looked for;
// "SkyPrefix <folder>" sets it. It is prepended to the sky name as it is, so
// it normally ends in '/'. Relative folders are relative to the working
// folder (the data folder).

#include "textures/texture.h"

// Bytes of each face path and of the display name, terminating zero
// included. A sky name whose longest face path would not fit is refused with
// a message, before anything is changed: the current sky stays.
constexpr int kSkyPathSize = 64;
// Bytes of the sky folder, terminating zero included. A longer folder is
// refused with a message and the current one stays.
constexpr int kSkyPrefixSize = kSkyPathSize;
// Entries of the face list: six faces and the display name.
constexpr int kSkyFaceNameCount = kCubeMapNames;

// The sky folder in effect when the program starts.
extern const char kDefaultSkyPrefix[];

// The face paths and display name of the last accepted "SkyTex", in cube
// face order; all empty before the first.
extern char skyFaceNames[kSkyFaceNameCount][kSkyPathSize];

// Fills skyFaceNames for the built-in sky (name null) or the named sky with
// the current folder. Returns false, writing nothing, when a path of the
// named sky would not fit in kSkyPathSize.
bool FormSkyFaceNames(const char* name);

// The current sky folder.
const char* SkyPrefix();
// Sets the sky folder; false (and no change) when `prefix` does not fit in
// kSkyPrefixSize.
bool SetSkyPrefix(const char* prefix);

// Handler of "SkyTex": argv[1], when present, names the sky.
void RunSkyTex(int argc, const char* const* argv);
// Handler of "SkyPrefix": sets the folder from argv[1] when present, then
// prints "SkyPrefix := <folder>".
void RunSkyPrefix(int argc, const char* const* argv);
