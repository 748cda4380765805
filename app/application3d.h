#pragma once
// The layer on top of the platform objects: the console, the camera and,
// through the world hooks, the implicit surface world.

// Math constants, interpreter buffers, the console (80 x 50) and the key
// binding callback, the GL extension flags, the camera and the world, in
// that order. False at the first failure (after reporting "Failed to init
// Application3D layer" when the world fails); what was created stays for
// Application3DShutdown.
bool Application3DInit();

// The application's part of one frame: frame-rate sample, camera, console
// keys, free-fly keys, world, restored keys, console drawing.
void Application3DFrame();

// World, camera, console and the cvar registry, each only if it exists.
// Safe after a partial start-up.
void Application3DShutdown();
