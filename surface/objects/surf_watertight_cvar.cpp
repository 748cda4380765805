// The "SurfWatertight" setting: which triangle table the crawl uses.

#include "console/cvar.h"
#include "surface/objects/surface_settings.h"

int32_t SurfWatertight = 0;

namespace {

CvarInt watertightCvar(&SurfWatertight, "SurfWatertight", nullptr,
                       "1: crack-free triangle table, every closed piece a closed surface; "
                       "0: the default table",
                       {0, 1});

}  // namespace
