/*
 * Counts frames and turns the count into a rate when the clock enters another whole second.
 */
#include "app/frame_rate.h"

#include <cmath>

#include "console/console.h"
#include "console/console_cvars.h"

bool SampleFrameRate(FrameRateSampler* sampler, double now, float* rate) {
    sampler->framesSinceSample += 1.0;
    // After a sample at 2.9 a frame at 3.0 samples again, which is why the real gap is the
    // divisor.
    if (std::trunc(sampler->lastSampleTime) == std::trunc(now)) return false;
    *rate = static_cast<float>(sampler->framesSinceSample / (now - sampler->lastSampleTime));
    sampler->lastSampleTime = now;
    sampler->framesSinceSample = 0.0;
    return true;
}

void MeasureFrameRate(FrameRateSampler* sampler, double now) {
    float rate = 0.0f;
    if (!SampleFrameRate(sampler, now, &rate)) return;
    currentFPS = rate;
    if (displayFPS != 0) Printf("FPS: %f\n", static_cast<double>(currentFPS));
}
