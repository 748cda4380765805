/*
 * Checks the frame-rate sampler on made-up frame times, then the wrapper that publishes its
 * result. A sample is due on the first frame and whenever a frame falls in a new whole second; its
 * rate is the frames since the last sample over the time since then. The fixture's tests share the
 * global console pointer and the two FPS variables, which SetUp resets.
 */
#include "app/frame_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_cvars.h"

namespace {

struct Sample {
    double time;
    bool taken;
    float rate;  // when taken
};

// Feeds frames at the given times into a fresh sampler and checks each.
void ExpectSamples(const std::vector<Sample>& frames) {
    FrameRateSampler sampler;
    for (const Sample& f : frames) {
        // No real rate is negative, so a -1 still there afterwards shows the sampler left the
        // output alone.
        float rate = -1.0f;
        bool taken = SampleFrameRate(&sampler, f.time, &rate);
        EXPECT_EQ(taken, f.taken) << "frame at " << f.time;
        if (taken && f.taken) {
            EXPECT_FLOAT_EQ(rate, f.rate) << "frame at " << f.time;
        }
        if (!taken) {
            EXPECT_EQ(rate, -1.0f) << "rate written without a sample";
        }
    }
}

TEST(FrameRate, FirstFrameIsOneFrameOverOneSecond) {
    ExpectSamples({{0.0, true, 1.0f}});
}

TEST(FrameRate, OneSampleInEachNewWholeSecond) {
    // The frame at 2.0 is sampled only 0.9 seconds after the one at 1.1, because the whole second
    // changed from 1 to 2.
    ExpectSamples({
        {0.0, true, 1.0f},
        {0.4, false, 0.0f},
        {0.9, false, 0.0f},
        {1.1, true, static_cast<float>(3.0 / 1.1)},  // frames at 0.4, 0.9, 1.1
        {1.5, false, 0.0f},
        {2.0, true, static_cast<float>(2.0 / 0.9)},
    });
}

TEST(FrameRate, ALongFrameGivesFramesOverSeconds) {
    ExpectSamples({{0.0, true, 1.0f}, {2.5, true, 0.4f}});
}

class FrameRateOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        console = &printed;
        displayFPS = 0;
        currentFPS = 0.0f;
    }
    void TearDown() override {
        // The pointer must not outlive the fixture's own console.
        console = nullptr;
        displayFPS = 0;
    }
    Console printed;
    FrameRateSampler sampler;
};

TEST_F(FrameRateOutput, PrintsEachSampleOnlyWhileDisplayFpsIsSet) {
    displayFPS = 1;
    MeasureFrameRate(&sampler, 0.0);
    MeasureFrameRate(&sampler, 0.5);
    EXPECT_STREQ(printed.text, "FPS: 1.000000\n");
    EXPECT_FLOAT_EQ(currentFPS, 1.0f);

    displayFPS = 0;
    MeasureFrameRate(&sampler, 1.25);  // two frames over 1.25 seconds
    EXPECT_STREQ(printed.text, "FPS: 1.000000\n");
    EXPECT_FLOAT_EQ(currentFPS, 1.6f);
}

}  // namespace
