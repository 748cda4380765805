/*
 * Chooses processors for worker threads and reads or sets the calling thread's affinity.
 * PlaceWorkers only computes: it needs its list in rising order, as ProcessorsOfThisThread yields
 * it, and each thread has to apply its own placement through KeepThisThreadOn.
 */
#include "support/worker_placement.h"

#include <sched.h>

#include <algorithm>
#include <thread>

std::vector<int> PlaceWorkers(const std::vector<int>& allowed, int caller, int workers) {
    std::vector<int> placed;
    const int count = static_cast<int>(allowed.size());
    if (workers <= 0 || count < workers + kProcessorsBesideWorkers) return placed;
    // The first processor after the caller's (the first of all when the
    // caller's is past the end), so that the caller's is the last reached.
    const int after = static_cast<int>(std::upper_bound(allowed.begin(), allowed.end(), caller) -
                                       allowed.begin());
    // The modulo wraps past the end: with 0, 2, 4, 6 allowed and the caller on 2, after is 2 and
    // the order is 4, 6, 0, then 2.
    for (int i = 0; i < workers; ++i) placed.push_back(allowed[(after + i) % count]);
    return placed;
}

std::vector<int> ProcessorsOfThisThread() {
    std::vector<int> processors;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return processors;
    for (int p = 0; p < CPU_SETSIZE; ++p) {
        if (CPU_ISSET(p, &set)) processors.push_back(p);
    }
    return processors;
}

int ProcessorCountOfThisThread() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    // hardware_concurrency may return 0 when the number is unknown, so the result can be 0.
    return static_cast<int>(std::thread::hardware_concurrency());
}

int ProcessorOfThisThread() {
    return sched_getcpu();
}

bool KeepThisThreadOn(int processor) {
    // Keeps the index inside the fixed-size set, and turns away the -1 that sched_getcpu gives on
    // failure.
    if (processor < 0 || processor >= CPU_SETSIZE) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}
