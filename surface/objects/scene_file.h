#pragma once
// Scenes kept as scripts: "saveScene FILE" writes the scene settings and
// every SurfObj (position, velocity, radius, strength, sign, colour) as
// console lines that "exec" or "loadScene" read back to the same scene.

#include <string>

// The lines of the scene as it is now: the settings of kSceneSettingNames,
// "SurfObjCount 0" to empty the array, then per SurfObj one "addSurfObj" and
// its "surfObj N ..." lines, and last "select" (none). Every number is
// written with the digits that read back to the same float.
std::string SceneScript();

// Writes SceneScript() to OutputPath(name), whole or not at all (the file
// is replaced atomically). Prints the full path, or why nothing was written.
bool SaveScene(const std::string& name);

// Runs the scene script `name` as one undo step. A relative name is looked
// for first where SaveScene writes it, then in the working folder (the data
// folder, which holds the example scenes). False when nothing of it ran.
bool LoadScene(const std::string& name);

// What "help scenes" prints: the example scenes that ship with the data.
extern const char kExampleScenesText[];
