// The data generators: each writes its files below the data folder given
// and returns false (after printing why) when a file cannot be written.
#pragma once

#include <string>

// "font.bmp" (white glyphs) and "ConsoleData/Font.bmp" (amber glyphs with a
// drop shadow): 128 x 128, a 16 x 16 grid of 8 x 8 cells.
bool MakeFonts(const std::string& dataDir);

// "texture.bmp": a 256 x 256 sphere map of a bright studio sky over a
// darker floor, for the shiny surface.
bool MakeSphereMap(const std::string& dataDir);

// "WorldData/Background/sun_512.bmp" and "stars_512.bmp", the built-in sky.
bool MakeBackground(const std::string& dataDir);

// The named sky "dusk": six 256 x 256 TGA faces in "WorldData/Sky/".
bool MakeDuskSky(const std::string& dataDir);
