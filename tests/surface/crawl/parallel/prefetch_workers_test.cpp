#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

#include "support/worker_placement.h"
#include "surface/crawl/parallel/cube_prefetch.h"
#include "surface/crawl/testing.h"

namespace {

// Keeps the calling thread on the first `count` of `allowed`.
bool RunOnFirst(const std::vector<int>& allowed, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < count; ++i) CPU_SET(allowed[i], &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Gives the thread back all its processors when the test ends, however it
// ends, so that the tests after it see the machine as it is.
struct AllProcessorsAfterwards {
    const std::vector<int>& allowed;
    ~AllProcessorsAfterwards() { RunOnFirst(allowed, static_cast<int>(allowed.size())); }
};

}  // namespace

TEST(PrefetchWorkers, TheAutomaticCountGrowsOnlyWhereEveryWorkerCanBePlaced) {
    // One fewer than the processors, at most four; beyond that more, up to
    // six, only while the sampling workers, the polygonising worker, the
    // crawl and one more processor each have their own.
    struct Case {
        int processors;
        int workers;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {4, 3}, {5, 4}, {7, 4}, {8, 5}, {9, 6}, {15, 6}};
    const std::vector<int> allowed = ProcessorsOfThisThread();
    const AllProcessorsAfterwards restore{allowed};
    SetCubePrefetchWorkers(kAutomaticPrefetchWorkers);
    int tried = 0;
    for (const Case& c : cases) {
        if (c.processors > static_cast<int>(allowed.size())) continue;
        ASSERT_TRUE(RunOnFirst(allowed, c.processors));
        EXPECT_EQ(CubePrefetchWorkers(), c.workers) << c.processors << " processors";
        ++tried;
    }
    EXPECT_GT(tried, 0);
}
