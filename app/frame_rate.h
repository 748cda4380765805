#pragma once
// The frame-rate measurement: a sample about once per second, taken in the
// first frame whose time falls into a new whole second, dividing the frames
// counted since the previous sample by the exact time elapsed since it.
struct FrameRateSampler {
    // Frames counted since the last sample, the current frame included.
    double framesSinceSample = 0.0;
    // Time (seconds) of the last sample; -1.0 makes the first frame a sample.
    double lastSampleTime = -1.0;
};

// Counts one frame at time `now` (seconds). When the whole-second part of
// `now` differs from that of the last sample (both truncated toward zero),
// takes a sample: stores the rate in *rate, restarts the count at `now` and
// returns true. Otherwise returns false and leaves *rate alone.
bool SampleFrameRate(FrameRateSampler* sampler, double now, float* rate);

// The frame's measurement: samples at `now` and, when a sample is taken,
// stores it in currentFPS and, while displayFPS is non-zero, prints
// "FPS: <rate>\n" to the console.
void MeasureFrameRate(FrameRateSampler* sampler, double now);
