/*
 * Drives the timer with a counter the tests set by hand, so elapsed time can be checked exactly;
 * only the last test reads the platform's counter. The frequency fixes a right shift, and GetTime
 * adds up the seconds between shifted readings. The first call only sets the reference and returns
 * zero.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_box.h"

namespace {

// The counter the timer under test reads.
uint64_t fakeCounter = 0;
uint64_t ReadFakeCounter() {
    return fakeCounter;
}

std::vector<std::string> errors;
void CaptureError(const char* text) {
    errors.push_back(text);
}

class TimerTest : public ::testing::Test {
  protected:
    // The counter and error list are shared by the tests, so they are reset here. The capture is
    // set before a test builds its Timer, because construction already reports a bad frequency.
    void SetUp() override {
        fakeCounter = 0;
        errors.clear();
        SetErrorCapture(CaptureError);
    }
    void TearDown() override { SetErrorCapture(nullptr); }
};

TEST(TimerShift, SmallestShiftThatFitsTheLimit) {
    struct Case {
        uint64_t frequency;
        int shift;
    };
    // 4000002 needs two shifts because one leaves 2000001, still above the limit.
    const Case cases[] = {
        {1000, 0},
        {2000000, 0},  // the limit itself is not shifted
        {2000001, 1},  // one above it is halved once
        {4000000, 1},
        {4000002, 2},
        {1000000000, 9},          // 1e9 / 512 = 1953125
        {uint64_t(1) << 40, 20},  // high bits set: 2^40 / 2^20 = 1048576
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Timer::ShiftForFrequency(c.frequency), c.shift) << c.frequency;
    }
}

TEST_F(TimerTest, FirstCallIsZeroAndTimeFollowsTheShiftedCounter) {
    Timer t(ReadFakeCounter, 4000000);  // shift 1: 2,000,000 ticks per second
    EXPECT_EQ(t.Shift(), 1);
    fakeCounter = 123456788;
    EXPECT_EQ(t.GetTime(), 0.0);
    // 123456788 is even, so adding 1 changes only the bit that the shift drops.
    fakeCounter += 1;  // still the same shifted tick
    EXPECT_EQ(t.GetTime(), 0.0);
    fakeCounter += 4000000;  // one second
    EXPECT_DOUBLE_EQ(t.GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(t.GetTime(), 1.0);  // same tick, same time
    fakeCounter += 2000000;
    EXPECT_DOUBLE_EQ(t.GetTime(), 1.5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TimerTest, WrapAddsNothingAndBecomesTheNewReference) {
    Timer t(ReadFakeCounter, 1000000);  // shift 0
    fakeCounter = 0xFFFFFF00u;
    t.GetTime();
    fakeCounter = 0xFFFFFFF0u;
    double before = t.GetTime();
    EXPECT_DOUBLE_EQ(before, 0xF0 * 1e-6);
    fakeCounter = 0x100000010u;  // low 32 bits wrapped to 0x10
    // The reading fell from 0xFFFFFFF0 to 0x10, so this step is not counted and its 32 ticks are
    // lost.
    EXPECT_DOUBLE_EQ(t.GetTime(), before);
    fakeCounter = 0x100000010u + 500000;  // measured from the new reference
    EXPECT_DOUBLE_EQ(t.GetTime(), before + 0.5);
}

TEST_F(TimerTest, WithShiftZeroOnlyTheLow32BitsCount) {
    Timer t(ReadFakeCounter, 1000);
    fakeCounter = (uint64_t(7) << 32) | 100;
    t.GetTime();
    fakeCounter = (uint64_t(9) << 32) | 600;  // high bits changed too
    // Only 600 - 100 = 500 ticks count, which is 0.5 s at 1000 per second.
    EXPECT_DOUBLE_EQ(t.GetTime(), 0.5);
}

TEST_F(TimerTest, UnreadableFrequencyIsReportedAndTheClockStaysAtZero) {
    Timer t(ReadFakeCounter, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "unable to read Performance Counter Frequency");
    fakeCounter = 10;
    EXPECT_EQ(t.GetTime(), 0.0);
    fakeCounter = 1000000;
    // The first call is zero for any timer; this second one, with the counter advanced, shows that
    // the clock stands still.
    EXPECT_EQ(t.GetTime(), 0.0);
}

TEST_F(TimerTest, PlatformCounterNeverGoesBackwards) {
    Timer t;
    EXPECT_TRUE(errors.empty());
    double previous = t.GetTime();
    EXPECT_EQ(previous, 0.0);
    for (int i = 0; i < 1000; ++i) {
        double now = t.GetTime();
        // Two reads may fall on the same tick, so equal times are allowed.
        EXPECT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
