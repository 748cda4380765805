#include "app/frame_rate.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(FrameRate, FirstFrameIsOneFrameOverOneSecond) { ExpectSamples({{0.0, true, 1.0f}}); }

TEST(FrameRate, OneSampleInEachNewWholeSecond) {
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

}  // namespace
