#include "support/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Counts {
    WorkerPool* pool;
    std::atomic<int> runs{0};
    std::atomic<int> inside{0};
    std::atomic<int> ranAfterClose{0};
    std::atomic<bool> closed{false};
    int seen[8] = {};
};

// Counts the run, then stays inside until the pool closes the task.
void RunUntilClosed(void* context, int worker) {
    Counts& c = *static_cast<Counts*>(context);
    c.inside.fetch_add(1);
    if (c.closed.load()) c.ranAfterClose.fetch_add(1);
    c.seen[worker] += 1;
    c.runs.fetch_add(1);
    while (!c.pool->Closing()) std::this_thread::yield();
    c.inside.fetch_sub(1);
}

void RunOnce(void* context, int worker) {
    Counts& c = *static_cast<Counts*>(context);
    c.seen[worker] += 1;
    c.runs.fetch_add(1);
}

}  // namespace

TEST(WorkerPool, CloseEndsTheTaskAndWaitsForEveryWorkerInIt) {
    WorkerPool pool;
    pool.Resize(3);
    for (int round = 0; round < 50; ++round) {
        Counts c;
        c.pool = &pool;
        pool.Open(RunUntilClosed, &c);
        // Whatever has started by now, Close leaves no worker inside; a
        // worker that wakes only afterwards skips the task.
        if (round % 2 == 0) {
            while (c.runs.load() == 0) std::this_thread::yield();
        }
        pool.Close();
        c.closed.store(true);
        EXPECT_EQ(c.inside.load(), 0) << "round " << round;
        EXPECT_LE(c.runs.load(), 3);
        // The next task must not find a worker of this one still running.
        Counts next;
        next.pool = &pool;
        pool.Open(RunOnce, &next);
        pool.Finish();
        pool.Close();
        EXPECT_EQ(c.ranAfterClose.load(), 0);
        EXPECT_EQ(c.inside.load(), 0);
        EXPECT_EQ(next.runs.load(), 3) << "round " << round;
        for (int w = 0; w < 3; ++w) EXPECT_EQ(next.seen[w], 1) << "worker " << w;
    }
}

TEST(WorkerPool, ResizeChangesTheWorkersAndZeroRunsNothing) {
    WorkerPool pool;
    for (const int workers : {2, 0, 5, 1}) {
        pool.Resize(workers);
        EXPECT_EQ(pool.Size(), workers);
        Counts c;
        c.pool = &pool;
        pool.Open(RunOnce, &c);
        pool.Finish();
        pool.Close();
        EXPECT_EQ(c.runs.load(), workers);
    }
}
