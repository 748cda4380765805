// Writes every data file the program reads into the data folder named on the
// command line. Usage: uz_make_data <data folder>
#include <cstdio>
#include <string>

#include "tools/generators.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1];
    bool ok = MakeFonts(dataDir);
    ok = MakeSphereMap(dataDir) && ok;
    ok = MakeBackground(dataDir) && ok;
    ok = MakeDuskSky(dataDir) && ok;
    return ok ? 0 : 1;
}
