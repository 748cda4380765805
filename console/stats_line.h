#pragma once
// The on-screen statistics line ("showStats 1"): frame rate, frame time and
// the mesh counts of the last frame, drawn in a corner of the window rather
// than printed, so watching them does not fill the console text.

#include <cstdint>

// Bytes of the formatted line, terminating NUL included; longer values are
// cut.
constexpr int kStatsLineSize = 96;

struct FrameStats {
    float framesPerSecond = 0.0f;
    double frameMilliseconds = 0.0;
    int32_t vertices = 0;
    int32_t triangles = 0;
    int32_t cubes = 0;
};

// "FPS <rate>  <time> ms  VtxCount <n>  TriCount <n>  CubeCount <n>" into
// `out` (kStatsLineSize bytes); returns its length.
int FormatStatsLine(const FrameStats& stats, char* out);

// Mean frame time over about kStatsRefreshSeconds, so the shown number is
// steady enough to read.
constexpr double kStatsRefreshSeconds = 0.5;
class FrameTimeMeter {
  public:
    // One frame at time `now` (seconds, non-decreasing).
    void Frame(double now);
    // The mean of the last completed interval; 0 before the first.
    double Milliseconds() const { return milliseconds_; }

  private:
    double intervalStart_ = -1.0;
    int framesInInterval_ = 0;
    double milliseconds_ = 0.0;
};

// The statistics as of now: the measured frame rate ("currentFPS"), the
// frame time from `meter`, and the mesh counts from the settings
// "VtxCount", "TriCount" and "CubeCount" (0 while a count is not
// registered).
FrameStats CurrentFrameStats(const FrameTimeMeter& meter);
