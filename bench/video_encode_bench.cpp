// How fast each video format takes the window's frames: 640 x 480 RGB
// pictures (shaded shapes that move every frame) handed to the encoder on
// one thread, as the recorder's writer thread hands them. The figure is
// frames a second; a recording at recordFPS keeps up while it is higher.
// The GIF's figure is its spooling: its palette and encoding come at Close,
// after the timed frames.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/video_encoder.h"
#include "app/video_module.h"

namespace {

// The video module as built, unless the environment names another: the
// bench does not lie beside it.
struct NamesTheVideoModule {
    NamesTheVideoModule() { setenv(kVideoModuleVariable, UZ_VIDEO_MODULE_PATH, 0); }
} namesTheVideoModule;

constexpr int kWidth = 640;  // the program's window
constexpr int kHeight = 480;
constexpr int kRate = 60;

std::vector<unsigned char> Picture(int frame) {
    std::vector<unsigned char> rgb(3 * kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgb[3 * (y * kWidth + x)];
            const int dx = x - kWidth / 2 - 3 * (frame % 50);
            const int dy = y - kHeight / 2;
            const bool inside = dx * dx + dy * dy < 150 * 150;
            p[0] = inside ? static_cast<unsigned char>(x / 3) : 0;
            p[1] = inside ? static_cast<unsigned char>(y / 2) : 0;
            p[2] = inside ? static_cast<unsigned char>(255 - x / 3) : 0;
        }
    }
    return rgb;
}

void EncodeFrames(benchmark::State& state) {
    const VideoFormat format = static_cast<VideoFormat>(state.range(0));
    const char* names[] = {"bench.mp4", "bench.webm", "bench.gif"};
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::to_string(getpid()) + names[state.range(0)]))
                                 .string();
    std::vector<std::vector<unsigned char>> pictures;
    for (int n = 0; n < 50; ++n) pictures.push_back(Picture(n));
    VideoEncoder encoder;
    std::string error;
    if (!encoder.Open(path, format, kWidth, kHeight, kRate, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        const std::vector<unsigned char>& rgb = pictures[frame++ % pictures.size()];
        if (!encoder.AddFrame(rgb.data(), kWidth, kHeight, true, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    // Outside the timed loop: the last frames, the index, and a GIF's
    // palette and encoding.
    encoder.Close(&error);
    std::filesystem::remove(path);
    state.SetLabel(encoder.CodecName());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(EncodeFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
