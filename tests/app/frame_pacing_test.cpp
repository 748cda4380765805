// The frame cap's waiting time.

#include "app/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod30 = 1.0 / 30.0;

TEST(FramePacer, WithoutACapNothingWaits) {
    FramePacer pacer;
    for (double now : {0.0, 0.001, 5.0}) {
        EXPECT_EQ(FrameWaitSeconds(pacer, now, 0), 0.0);
        FrameStarted(&pacer, now, 0);
    }
    // A cap switched off mid-run drops the schedule at once.
    FrameStarted(&pacer, 6.0, 30);
    EXPECT_GT(FrameWaitSeconds(pacer, 6.0, 30), 0.0);
    EXPECT_EQ(FrameWaitSeconds(pacer, 6.0, 0), 0.0);
}

TEST(FramePacer, WaitsOutTheRestOfThePeriod) {
    FramePacer pacer;
    EXPECT_EQ(FrameWaitSeconds(pacer, 10.0, 30), 0.0);  // the first frame runs at once
    FrameStarted(&pacer, 10.0, 30);
    EXPECT_NEAR(FrameWaitSeconds(pacer, 10.01, 30), kPeriod30 - 0.01, 1e-9);
    EXPECT_EQ(FrameWaitSeconds(pacer, 10.0 + kPeriod30, 30), 0.0);
}

TEST(FramePacer, KeepsTheAverageRateAndSkipsCatchUpBursts) {
    // Frames that start a little late keep the schedule: the lateness does
    // not add up, so 30 frames still span one second.
    FramePacer pacer;
    double now = 0.0;
    for (int frame = 0; frame < 31; ++frame) {
        now += FrameWaitSeconds(pacer, now, 30) + 0.002;  // each wake-up 2 ms late
        FrameStarted(&pacer, now, 30);
    }
    // Due one second after the first start (at 0.002), woken 2 ms late.
    EXPECT_NEAR(now, 0.002 + 1.0 + 0.002, 1e-9);

    // A hitch of half a second moves the schedule instead of running the
    // missed frames back to back.
    now += 0.5;
    FrameStarted(&pacer, now, 30);
    EXPECT_NEAR(FrameWaitSeconds(pacer, now, 30), kPeriod30, 1e-9);
}

}  // namespace
