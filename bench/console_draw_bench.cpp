// Time to draw an open, full console (80 x 50 grid, the text buffer full of
// 79-character lines) in a 640 x 480 window, four ways in one run:
//   Baseline   the character-by-character drawing the console used to do
//              (bench/console_draw_baseline.h);
//   Kept       the console's drawing when nothing changed since the last
//              frame: the rows come from the kept picture;
//   Changing   the console's drawing when a visible character changes every
//              frame: the rows are drawn directly, as one batch of the
//              visible rows, the way the console drew before it kept a
//              picture;
//   Settling   a visible character changes every other frame: a frame drawn
//              directly, then one that paints the new picture (the batch
//              into the offscreen canvas, its copy) and draws it, by turns;
//   Typing     the edit line changes every frame, as while keys come: the
//              text rows come from the kept picture, the prompt line is
//              drawn beside it;
//   EmptyFrame the lower bound: the same frame without a console.
// Argument 0: each iteration ends with glFinish inside the timed part, so
// the rasterising is counted; argument 1: only the GL calls are timed and
// the finish runs with the clock paused, which is what the frame's own
// thread pays before the swap. The last lines printed are the ratios of the
// baseline's times (wall and drawing-thread CPU) to the others' for each
// argument, and the drawing thread's time per open-console frame. Without a
// display the benchmark says so and does nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/console_draw_baseline.h"
#include "console/builtin_font.h"
#include "console/console.h"
#include "platform/gl_test_context.h"
#include "textures/texture.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kColumns = 80;
constexpr int kRows = 50;
constexpr int kLineCharacters = 79;

const char kBaselineName[] = "OpenFullConsole/Baseline";
const char kKeptName[] = "OpenFullConsole/Kept";
const char kChangingName[] = "OpenFullConsole/Changing";
const char kSettlingName[] = "OpenFullConsole/Settling";
const char kTypingName[] = "OpenFullConsole/Typing";
const char kEmptyName[] = "EmptyFrame";
// The ways compared with the baseline.
const char* const kComparedNames[] = {kKeptName, kChangingName, kSettlingName, kTypingName,
                                      kEmptyName};
// The runs' names with their argument, as the library reports them.
const char* const kArgumentSuffixes[] = {"/0", "/1"};
const char* const kArgumentMeanings[] = {"with the rasterising", "GL calls only"};
// What the open console's drawing should cost the frame's own thread.
constexpr double kFrameThreadAimMs = 0.3;

// The console every benchmark draws: open, settled, text buffer full.
Console* BenchConsole() {
    static Console* c = [] {
        Console* made = new Console;
        console = made;
        made->width = kColumns;
        made->height = kRows;
        made->open = true;
        made->dropType = 3;
        made->dropTime = 0.5;
        made->dropStart = kConsoleDropStartLongPast;
        made->font = new Texture;
        const std::vector<unsigned char> pixels = BuiltInFontPixels();
        made->font->CreateFromMemory(kBuiltInFontTexels, kBuiltInFontTexels, GL_RGB,
                                     GL_UNSIGNED_BYTE, pixels.data(), 3, kBuiltInFontTexels * 3);
        std::string line;
        for (int i = 0; i < kLineCharacters; ++i) line += static_cast<char>('!' + i % 94);
        line += '\n';
        while (std::strlen(made->text) + line.size() < kConsoleTextSize - 1) {
            made->AppendText(line.c_str());
        }
        std::strcpy(made->lines[0], "SurfObjCount 25");
        made->inputLength = 15;
        made->cursor = 15;
        return made;
    }();
    return c;
}

// Times `draw` with the rasterising it causes (glFinish inside the timed
// part), or, with `submissionOnly`, only the GL calls themselves: the
// finish then runs with the clock paused, as a frame leaves it to the swap.
template <typename Draw>
void Measure(benchmark::State& state, Draw draw) {
    const bool submissionOnly = state.range(0) != 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        if (submissionOnly) state.PauseTiming();
        glFinish();
        if (submissionOnly) state.ResumeTiming();
    }
}

void Baseline(benchmark::State& state) {
    Console* c = BenchConsole();
    Measure(state, [c] { console_baseline::Draw(*c, 1.0f); });
}

void Kept(benchmark::State& state) {
    Console* c = BenchConsole();
    Measure(state, [c] { c->Draw(); });
}

// Flips the last character of the newest text row, which the view shows,
// every `period` frames.
void ChangeEvery(benchmark::State& state, int period) {
    Console* c = BenchConsole();
    char* shown = &c->text[std::strlen(c->text) - 2];
    const char original = *shown;
    int frame = 0;
    Measure(state, [c, shown, period, &frame] {
        if (frame++ % period == 0) *shown = *shown == 'x' ? 'y' : 'x';
        c->Draw();
    });
    *shown = original;
}

void Changing(benchmark::State& state) {
    ChangeEvery(state, 1);
}

void Settling(benchmark::State& state) {
    ChangeEvery(state, 2);
}

// Types a character and takes it back, by turns, one a frame.
void Typing(benchmark::State& state) {
    Console* c = BenchConsole();
    const int length = c->inputLength;
    int frame = 0;
    Measure(state, [c, length, &frame] {
        const bool typed = frame++ % 2 == 0;
        c->lines[0][length] = typed ? 'x' : '\0';
        c->inputLength = typed ? length + 1 : length;
        c->cursor = c->inputLength;
        c->Draw();
    });
    c->lines[0][length] = '\0';
    c->inputLength = length;
    c->cursor = length;
}

void EmptyFrame(benchmark::State& state) {
    Measure(state, [] {});
}

// The console reporter, which also prints how many times faster the other
// ways draw than the baseline, and the figure the console's drawing aims
// at: the drawing thread's CPU time for an open, unchanged console.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                realTimes_[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int i = 0; i < 2; ++i) {
            for (const char* name : kComparedNames) {
                PrintRatio(name, kArgumentSuffixes[i], kArgumentMeanings[i], "wall time",
                           realTimes_);
                PrintRatio(name, kArgumentSuffixes[i], kArgumentMeanings[i], "drawing-thread CPU",
                           cpuTimes_);
            }
        }
        for (int i = 0; i < 2; ++i) {
            const auto kept = cpuTimes_.find(kKeptName + std::string(kArgumentSuffixes[i]));
            if (kept == cpuTimes_.end()) continue;
            // Adjusted times are in the benchmarks' unit, microseconds.
            std::printf(
                "open full console, drawing thread per frame, %s: %.3f ms (aim: under %.1f ms)\n",
                kArgumentMeanings[i], kept->second / 1000.0, kFrameThreadAimMs);
        }
    }

  private:
    static void PrintRatio(const char* name, const std::string& suffix, const char* meaning,
                           const char* what, const std::map<std::string, double>& times) {
        const auto baseline = times.find(kBaselineName + suffix);
        const auto other = times.find(name + suffix);
        if (baseline == times.end() || other == times.end() || other->second <= 0.0) return;
        std::printf("baseline / %s, %s, %s: %.2f\n", name, meaning, what,
                    baseline->second / other->second);
    }

    std::map<std::string, double> realTimes_;
    std::map<std::string, double> cpuTimes_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GLTestContext gl;
    if (!gl.Create(kWindowWidth, kWindowHeight)) {
        std::printf("console_draw_bench: no display or GL context, nothing measured\n");
        return 0;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    benchmark::RegisterBenchmark(kBaselineName, Baseline)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kKeptName, Kept)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kChangingName, Changing)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kSettlingName, Settling)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kTypingName, Typing)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kEmptyName, EmptyFrame)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
