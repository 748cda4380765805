// The statistics line's drawing and its "showStats" setting.

#include "console/stats_line.h"

#include "console/console.h"
#include "console/console_draw_batch.h"
#include "console/cvar.h"

// Passes each counted frame's time to one shared meter, whose current figures are formatted as
// text and drawn right-aligned at the console's bottom.
int32_t showStats = 0;

namespace {

CvarInt showStatsCvar(&showStats, "showStats", nullptr,
                      "1: frame rate, frame time and mesh counts drawn in the bottom right "
                      "corner instead of printed",
                      {0, 1});

FrameTimeMeter frameTimes;

}  // namespace

void CountConsoleFrame(double now) {
    frameTimes.Frame(now);
}

void DrawConsoleStats(const Console& c) {
    const FrameStats stats = CurrentFrameStats(frameTimes);
    char line[kStatsLineSize];
    const GlyphStyle plain = {static_cast<float>(c.width), false, 0.0f};
    ConsoleDrawBatch batch(plain);
    int length = FormatStatsLine(stats, line);
    // Starting at width minus length ends the text in the last column: 30 characters in 80 columns
    // start at 50 and end at 79.
    batch.AddRow(line, length, c.width - length, static_cast<float>(c.height - 1));
    length = FormatLimitLine(stats, line);
    // A length of zero adds no second row.
    if (length > 0) batch.AddRow(line, length, c.width - length, static_cast<float>(c.height - 2));
}
