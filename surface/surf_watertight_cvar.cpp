// The "SurfWatertight" setting: which triangle table the crawl uses.

#include "console/console.h"
#include "console/cvar.h"
#include "surface/crawl_tables_watertight.h"

int32_t SurfWatertight = 0;

namespace {

// The value last accepted, put back when the console sets another.
int32_t acceptedWatertight = 0;

// Refuses anything but 0 and 1, keeping the value it had.
void CheckWatertight(int argc, const char* const* /*argv*/) {
    if (SurfWatertight == 0 || SurfWatertight == 1) {
        acceptedWatertight = SurfWatertight;
        return;
    }
    if (argc > 1) {
        Printf("SurfWatertight: %d is not 0 (default table) or 1 (crack-free); kept %d\n",
               SurfWatertight, acceptedWatertight);
    }
    SurfWatertight = acceptedWatertight;
}

CvarInt watertightCvar(&SurfWatertight, "SurfWatertight", CheckWatertight);

}  // namespace
