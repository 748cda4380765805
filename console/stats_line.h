#pragma once
// The on-screen statistics line ("showStats 1"): frame rate, frame time and
// the mesh figures of the last frame, drawn in a corner of the window rather
// than printed, so watching them does not fill the console text.
//
// The figures and their text are kept apart from their drawing by library:
// stats_line.cpp (uz_console, no GL) formats the line, measures the frame
// time and keeps the published mesh figures; stats_line_draw.cpp
// (uz_console_ui) holds the "showStats" setting and draws the line in the
// console's grid.

#include <cstdint>

class Console;

// Bytes of the formatted line, terminating NUL included; longer values are
// cut.
constexpr int kStatsLineSize = 96;
// Bytes of the names of the limits that bound, terminating NUL included;
// longer lists are cut.
constexpr int kBindingLimitsSize = 64;

// The mesh the world built in its last frame, as it publishes it.
struct MeshStats {
    int32_t vertices = 0;
    int32_t triangles = 0;  // triangles, not their indices
    int32_t cubes = 0;      // lattice cubes visited over all groups
    // Names of the limits that bound in the frame, separated by spaces; ""
    // when none did.
    const char* bindingLimits = "";
};

struct FrameStats {
    float framesPerSecond = 0.0f;
    double frameMilliseconds = 0.0;
    int32_t vertices = 0;
    int32_t triangles = 0;
    int32_t cubes = 0;
    // As in MeshStats; kept here, so it outlives the next publication.
    char bindingLimits[kBindingLimitsSize] = "";
};

// "FPS <rate>  <time> ms  vertices <n>  triangles <n>  cubes <n>" into
// `out` (kStatsLineSize bytes); returns its length.
int FormatStatsLine(const FrameStats& stats, char* out);
// "at the limit of: <names>" into `out` (kStatsLineSize bytes) while a
// limit binds, else ""; returns its length.
int FormatLimitLine(const FrameStats& stats, char* out);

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

// Replaces the mesh figures the statistics show (the names are copied).
// The world calls it once per frame, after building the mesh.
void PublishMeshStats(const MeshStats& mesh);

// The statistics as of now: the measured frame rate ("currentFPS"), the
// frame time from `meter`, and the mesh figures last published (all 0
// before the first).
FrameStats CurrentFrameStats(const FrameTimeMeter& meter);

// Drawing (stats_line_draw.cpp, console UI library).

// Non-zero shows the statistics line (the "showStats" setting, 0 at start).
extern int32_t showStats;

// Counts one drawn frame at `now` (seconds) for the frame-time figure; the
// console's Draw calls it every frame, whether the line is shown or not.
void CountConsoleFrame(double now);

// Draws the statistics line into the bottom row of the console's grid,
// right-aligned, and while a mesh limit binds the line naming it into the
// row above. The caller has set the projection and the overlay state.
void DrawConsoleStats(const Console& c);
