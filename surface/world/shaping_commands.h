#pragma once
// The console's shaping commands: "surfObj" (show and set one SurfObj's
// position, velocity, radius, strength, sign and colour), "select",
// "addSurfObj", "removeSurfObj", "undo", "redo", "saveScene", "loadScene"
// and "scenes". Every edit they make is one undo step.

#include "math/vec3.h"

// Registers the commands (again, after the registry was emptied). Safe to
// call more than once.
void InstallShapingCommands();

// Where "addSurfObj" without coordinates puts a SurfObj: on the camera's
// line of sight, at the mean depth of the SurfObjs in front of it (at the
// depth of the world's centre when there are none), kept inside the world.
Vec3 AddedSurfObjPlace();

// The edits behind the commands and the mouse, each recorded as one undo
// step and reported on the console: adding at `position` (selecting the
// new SurfObj), removing SurfObj `index`.
int AddSurfObjEdit(const Vec3& position);
bool RemoveSurfObjEdit(int index);
