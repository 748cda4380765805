#pragma once
// The implicit surface world's hooks into the application: start-up, the
// per-frame step and drawing, and shutdown.

// Sets the start-up camera and free-fly values, runs the start-up console
// lines and then WorldSetUp. Always returns true.
bool WorldInit();

// Advances the SurfObjs, crawls the surface and draws it. Does nothing at all
// without a SurfObj array.
void WorldFrame();

// Frees the SurfObjs, releases the world's textures and disables the client
// arrays. Harmless after a failed or partial start-up (no SurfObjs, no
// textures, no GL context).
void WorldShutdown();

// Creates the SurfObjs, sets the GL state the drawing relies on, hands the
// vertex array to OpenGL, loads "texture.bmp" and registers the world's
// cvars. Run once, by WorldInit, with the GL context current.
void WorldSetUp();
