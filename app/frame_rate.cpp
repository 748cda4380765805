#include "app/frame_rate.h"

#include <cmath>

bool SampleFrameRate(FrameRateSampler* sampler, double now, float* rate) {
  sampler->framesSinceSample += 1.0;
  if (std::trunc(sampler->lastSampleTime) == std::trunc(now)) return false;
  *rate = static_cast<float>(sampler->framesSinceSample / (now - sampler->lastSampleTime));
  sampler->lastSampleTime = now;
  sampler->framesSinceSample = 0.0;
  return true;
}
