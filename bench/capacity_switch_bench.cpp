// The frame that takes a change of "SurfMeshCapacity": an exec of a script
// of capacity lines, then one world frame (motion step and crawl) of the
// start-up scene, timed together, beside the same frame with no change.
// Scripts:
//   to_largest   the largest capacity, from the default
//   back         the default again, from the largest
//   pairs        the largest and the default, twice, in one script
// Each iteration runs the four in turn, from the default capacity; the
// counters are the medians in ms and the iteration's time their sum.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "console/exec_command.h"
#include "tools/headless_world.h"

namespace {

// A script in a folder of its own under the system's temporary folder.
class Script {
  public:
    explicit Script(const std::vector<std::string>& lines) {
        char folder[] = "/tmp/uz-capacity-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr) folder_ = folder;
        path_ = folder_ + "/switch.cfg";
        if (FILE* f = std::fopen(path_.c_str(), "w")) {
            for (const std::string& line : lines) std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
    ~Script() {
        std::remove(path_.c_str());
        rmdir(folder_.c_str());
    }
    const std::string& Path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
};

// The exec and the frame after it, in seconds.
double ExecAndFrame(const Script* script) {
    const auto start = BenchClock::now();
    if (script != nullptr) ExecScriptFile(script->Path());
    HeadlessWorldFrame(true);
    return Seconds(start, BenchClock::now());
}

void CapacitySwitch(benchmark::State& state) {
    HeadlessWorldInit();
    HeadlessWorldReset();
    const Script toLargest({"SurfMeshCapacity 2097152"});
    const Script back({"SurfMeshCapacity 65536"});
    const Script pairs({"SurfMeshCapacity 2097152", "SurfMeshCapacity 65536",
                        "SurfMeshCapacity 2097152", "SurfMeshCapacity 65536"});
    ExecAndFrame(&back);
    for (int warm = 0; warm < 3; ++warm) ExecAndFrame(nullptr);
    std::vector<double> plain, largest, returned, paired;
    for (auto _ : state) {
        plain.push_back(ExecAndFrame(nullptr));
        largest.push_back(ExecAndFrame(&toLargest));
        returned.push_back(ExecAndFrame(&back));
        paired.push_back(ExecAndFrame(&pairs));
        state.SetIterationTime(plain.back() + largest.back() + returned.back() + paired.back());
        HeadlessClearText();
    }
    state.counters["frame_ms"] = 1e3 * Median(plain);
    state.counters["to_largest_ms"] = 1e3 * Median(largest);
    state.counters["back_ms"] = 1e3 * Median(returned);
    state.counters["pairs_ms"] = 1e3 * Median(paired);
}

BENCHMARK(CapacitySwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
