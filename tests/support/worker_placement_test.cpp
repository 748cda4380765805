#include "support/worker_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/worker_pool.h"

TEST(WorkerPlacement, EachWorkerGetsItsOwnProcessorAfterTheCallersOrNoneWhenTooFew) {
    struct Case {
        std::vector<int> allowed;
        int caller;
        int workers;
        std::vector<int> placed;
    };
    const Case cases[] = {
        // From the processor after the caller's, round the list, never the
        // caller's own.
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0, 3, {1, 2, 3}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 6, 3, {7, 0, 1}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 7, 6, {0, 1, 2, 3, 4, 5}},
        // A sparse set (a process started under taskset), and a caller
        // outside it.
        {{2, 5, 9, 11}, 5, 2, {9, 11}},
        {{2, 5, 9, 11}, 7, 2, {9, 11}},
        {{2, 5, 9, 11}, 30, 2, {2, 5}},
        {{2, 5, 9, 11}, -1, 2, {2, 5}},
        // Fewer than workers + 2 processors: left to the scheduler.
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0, 7, {}},
        {{0, 1}, 0, 1, {}},
        {{}, -1, 1, {}},
        {{0, 1, 2, 3}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceWorkers(c.allowed, c.caller, c.workers), c.placed)
            << "caller " << c.caller << ", " << c.workers << " workers of " << c.allowed.size();
    }
}

namespace {

struct Seen {
    int processor[4] = {-1, -1, -1, -1};
};

void NoteProcessor(void* context, int worker) {
    static_cast<Seen*>(context)->processor[worker] = ProcessorOfThisThread();
}

}  // namespace

TEST(WorkerPlacement, APoolsWorkersStayOnProcessorsOfTheirOwnWhateverTheLoad) {
    constexpr int kWorkers = 2;
    if (PlaceWorkers(ProcessorsOfThisThread(), ProcessorOfThisThread(), kWorkers).empty()) {
        GTEST_SKIP() << "too few processors to keep workers apart";
    }
    WorkerPool pool;
    pool.Resize(kWorkers);
    Seen first;
    for (int round = 0; round < 3; ++round) {
        Seen seen;
        pool.Open(NoteProcessor, &seen);
        pool.Finish();
        pool.Close();
        if (round == 0) first = seen;
        // The placement follows the caller's processor at Resize, which the
        // scheduler may change at any time, so only this is fixed: two
        // processors, the same every round.
        EXPECT_NE(seen.processor[0], -1);
        EXPECT_NE(seen.processor[0], seen.processor[1]);
        EXPECT_EQ(seen.processor[0], first.processor[0]) << "round " << round;
        EXPECT_EQ(seen.processor[1], first.processor[1]) << "round " << round;
    }
}
