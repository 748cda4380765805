/*
 * Gathers the frame rate, mean frame time and mesh counts into one record and formats it as text.
 * The meter must be fed each frame through Frame, as CurrentFrameStats only reads its last result.
 */
#include "console/stats_line.h"

#include <cstdio>

#include "console/app_cvars.h"
#include "console/cvar.h"

namespace {

int32_t CountSetting(const char* name) {
    const CvarInt* setting = dynamic_cast<const CvarInt*>(cvarFind(name));
    // A failed cast also gives null, so an unknown name and a setting of another type both count
    // as 0.
    if (setting == nullptr || setting->Variable() == nullptr) return 0;
    return *setting->Variable();
}

}  // namespace

int FormatStatsLine(const FrameStats& stats, char* out) {
    const int written =
        std::snprintf(out, kStatsLineSize, "FPS %.1f  %.2f ms  VtxCount %d  TriCount %d  CubeCount %d",
                      stats.framesPerSecond, stats.frameMilliseconds, stats.vertices,
                      stats.triangles, stats.cubes);
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf reports the uncut length, so a cut line returns 95, the characters actually stored.
    return written < kStatsLineSize ? written : kStatsLineSize - 1;
}

void FrameTimeMeter::Frame(double now) {
    if (intervalStart_ < 0.0 || now < intervalStart_) {
        intervalStart_ = now;
        framesInInterval_ = 0;
        return;
    }
    ++framesInInterval_;
    const double elapsed = now - intervalStart_;
    if (elapsed >= kStatsRefreshSeconds) {
        // Calls at 0.0, 0.25 and 0.5 s count two frames, giving 250 ms.
        milliseconds_ = elapsed * 1000.0 / framesInInterval_;
        intervalStart_ = now;
        framesInInterval_ = 0;
    }
}

FrameStats CurrentFrameStats(const FrameTimeMeter& meter) {
    FrameStats stats;
    stats.framesPerSecond = currentFPS;
    stats.frameMilliseconds = meter.Milliseconds();
    stats.vertices = CountSetting("VtxCount");
    stats.triangles = CountSetting("TriCount");
    stats.cubes = CountSetting("CubeCount");
    return stats;
}
