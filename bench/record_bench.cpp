// What recording costs a frame: reading a 640 x 480 frame back and handing
// it to the recorder (whose thread compresses and writes it), beside the
// bare glReadPixels of the same frame (the least any recording pays) and
// beside writing the PNG on the frame's own thread. Each iteration does all
// three, so the ratios come from one run; frames follow each other as fast
// as they can, so the recorder's figure includes any wait for its writer
// thread. Needs a display (run under Xvfb without one).

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_recorder.h"
#include "platform/frame_read_back.h"
#include "platform/gl_test_context.h"
#include "textures/png_writer.h"

namespace {

constexpr int kWidth = 640;  // the program's window
constexpr int kHeight = 480;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Something to compress: a few shaded shapes, moving per frame; drawn to the
// end, so that no figure includes the drawing.
void DrawFinishedFrame(int frame) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 8; ++i) {
        const float x = -0.9f + 0.2f * i + 0.01f * static_cast<float>(frame % 10);
        glColor3f(0.1f * i, 1.0f - 0.1f * i, 0.5f);
        glVertex2f(x, -0.5f);
        glColor3f(1.0f, 0.2f, 0.1f * i);
        glVertex2f(x + 0.3f, -0.4f);
        glVertex2f(x + 0.1f, 0.6f);
    }
    glEnd();
    glFinish();
}

void RecordFrame(benchmark::State& state) {
    GLTestContext context;
    if (!context.Create(kWidth, kHeight)) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("uz_record_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    FrameRecorder recorder;
    recorder.Start(folder.string());
    std::vector<unsigned char> rgb;
    const std::string inlinePath = (folder / "inline.png").string();
    double readSeconds = 0.0, recordSeconds = 0.0, inlineSeconds = 0.0;
    int width = 0, height = 0, frame = 0;
    for (auto _ : state) {
        // Each figure starts from a freshly drawn, finished frame.
        DrawFinishedFrame(++frame);
        Clock::time_point start = Clock::now();
        ReadFramePixels(&rgb, &width, &height);
        readSeconds += Seconds(start);

        DrawFinishedFrame(frame);
        start = Clock::now();
        ReadFramePixels(&rgb, &width, &height);
        recorder.AddFrame(&rgb, width, height);
        recordSeconds += Seconds(start);

        DrawFinishedFrame(frame);
        start = Clock::now();
        ReadFramePixels(&rgb, &width, &height);
        WritePng(inlinePath, width, height, rgb.data(), true, PngCompression::Fast, nullptr);
        inlineSeconds += Seconds(start);
    }
    recorder.Stop();
    std::filesystem::remove_all(folder);
    const double frames = static_cast<double>(state.iterations());
    state.counters["read_back_ms"] = 1000.0 * readSeconds / frames;
    state.counters["recording_ms"] = 1000.0 * recordSeconds / frames;
    state.counters["png_on_frame_thread_ms"] = 1000.0 * inlineSeconds / frames;
    state.counters["recording_per_read_back"] = recordSeconds / readSeconds;
    state.counters["png_on_frame_thread_per_read_back"] = inlineSeconds / readSeconds;
}

}  // namespace

BENCHMARK(RecordFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
