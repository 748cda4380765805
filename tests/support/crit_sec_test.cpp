/*
 * Checks that a critical section can be entered repeatedly by the thread that holds it, keeps
 * other threads out, and is released whenever a CritSecLock goes out of scope.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/crit_sec.h"

namespace {

TEST(CritSec, TheHoldingThreadMayEnterAgain) {
    CritSec section;
    {
        CritSecLock outer(&section);
        CritSecLock inner(&section);
        section.Enter();
        section.Leave();
        EXPECT_EQ(inner.cs, &section);
    }
    // Fully released: another thread can take it (a leaked entry would hang
    // this join).
    std::thread other([&section] { CritSecLock lock(&section); });
    other.join();
}

// Holds the lock, leaving early on the first call.
void IncrementUnderLock(CritSec* section, int* counter, bool leaveEarly) {
    // The destructor releases the section on the early return as well; without that the other
    // thread would wait forever.
    CritSecLock lock(section);
    if (leaveEarly) {
        return;
    }
    ++*counter;
}

TEST(CritSec, ExcludesOtherThreadsAndReleasesOnEveryPath) {
    CritSec section;
    int counter = 0;
    constexpr int Rounds = 20000;
    auto work = [&] {
        for (int i = 0; i < Rounds; ++i) {
            IncrementUnderLock(&section, &counter, i % 7 == 0);
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    // Early returns happen at i = 0, 7, ..., 19999, which is 20006 / 7 = 2858 times, leaving 17142
    // increments per thread and 34284 in all. The counter is a plain int, so lost updates would
    // lower the total.
    const int perThread = Rounds - (Rounds + 6) / 7;
    EXPECT_EQ(counter, 2 * perThread);
}

TEST(CritSecDeathTest, LockOnNullNamesTheCondition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CritSecLock lock(nullptr), "Assertion failed: cs, file .*crit_sec\\.cpp");
}

}  // namespace
