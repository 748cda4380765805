/*
 * Formats the statistics text, averages the frame time and keeps the latest mesh figures.
 * PublishMeshStats stores those figures in publishedMesh, and CurrentFrameStats joins a copy of
 * them with the frame rate and a meter's mean for the two formatters.
 */
#include "console/stats_line.h"

#include <cstdio>

#include "console/console_cvars.h"

namespace {

FrameStats publishedMesh;

// The length snprintf reports, limited to what fitted into kStatsLineSize.
int FittedLength(int written, char* out) {
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf reports the length the full text would have had: for 120 characters the buffer
    // holds 95 and the terminator, so 95 is returned.
    return written < kStatsLineSize ? written : kStatsLineSize - 1;
}

}  // namespace

int FormatStatsLine(const FrameStats& stats, char* out) {
    return FittedLength(
        std::snprintf(out, kStatsLineSize, "FPS %.1f  %.2f ms  vertices %d  triangles %d  cubes %d",
                      stats.framesPerSecond, stats.frameMilliseconds, stats.vertices,
                      stats.triangles, stats.cubes),
        out);
}

int FormatLimitLine(const FrameStats& stats, char* out) {
    if (stats.bindingLimits[0] == '\0') {
        out[0] = '\0';
        return 0;
    }
    return FittedLength(
        std::snprintf(out, kStatsLineSize, "at the limit of: %s", stats.bindingLimits), out);
}

void FrameTimeMeter::Frame(double now) {
    // The first call, or a clock that went back, only starts an interval; the last mean stays in
    // place.
    if (intervalStart_ < 0.0 || now < intervalStart_) {
        intervalStart_ = now;
        framesInInterval_ = 0;
        return;
    }
    ++framesInInterval_;
    const double elapsed = now - intervalStart_;
    if (elapsed >= kStatsRefreshSeconds) {
        // An interval started at 10.0 with frames at 10.25 and 10.5 gives 0.5 * 1000 / 2 = 250 ms.
        // The count is at least 1 here, having just been raised.
        milliseconds_ = elapsed * 1000.0 / framesInInterval_;
        intervalStart_ = now;
        framesInInterval_ = 0;
    }
}

void PublishMeshStats(const MeshStats& mesh) {
    publishedMesh.vertices = mesh.vertices;
    publishedMesh.triangles = mesh.triangles;
    publishedMesh.cubes = mesh.cubes;
    const char* names = mesh.bindingLimits != nullptr ? mesh.bindingLimits : "";
    std::snprintf(publishedMesh.bindingLimits, kBindingLimitsSize, "%s", names);
}

FrameStats CurrentFrameStats(const FrameTimeMeter& meter) {
    FrameStats stats = publishedMesh;
    stats.framesPerSecond = currentFPS;
    stats.frameMilliseconds = meter.Milliseconds();
    return stats;
}
