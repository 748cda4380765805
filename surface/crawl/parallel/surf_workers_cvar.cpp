// The "SurfWorkers" setting: how many threads sample the surface beside the
// crawl (surface/crawl/parallel/cube_prefetch.h); the polygonising worker comes on top of
// them (surface/crawl/parallel/polygonise_worker.h).

#include "console/cvar.h"
#include "surface/crawl/parallel/cube_prefetch.h"

int32_t SurfWorkers = kAutomaticPrefetchWorkers;

namespace {

CvarInt workersCvar(&SurfWorkers, "SurfWorkers", nullptr,
                    "threads that sample the surface beside the crawl (the same mesh either "
                    "way): -1 one fewer than the processors, at most 4 (up to 6 with 8 processors "
                    "or more), with one more that makes the vertices when three or more sample and "
                    "a processor is left; 0 none",
                    {kAutomaticPrefetchWorkers, kMaxPrefetchWorkers});

}  // namespace
