// The whole game, played: every level's script (app/scripts/levelN.lvs that
// exists) run headless one after the other in this one process, each from a
// fresh launch with fresh saved values, the way `lumaveil --headless
// --script` runs it (warm: what one level loaded the next finds). Reports
// simulated seconds per wall second and the process's peak memory. Beside
// it the cold figure: each script in a process of its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <ctime>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "Spawn.h"

namespace fs = std::filesystem;

namespace {

using played::LevelScript;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WholeGamePlayed(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::vector<LevelScript> levels = played::levelScripts();
    if (levels.empty()) {
        state.SkipWithError("no app/scripts/levelN.lvs");
        return;
    }
    const fs::path dataDir = played::scratchFolder("lumaveil-bench-playthrough");
    double simulated = 0, wall = 0, cpu = 0;
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    for (auto _ : state) {
        for (const LevelScript& level : levels) {
            std::string failure;
            auto t0 = std::chrono::steady_clock::now();
            double c0 = cpuNow();
            double s = played::play(level.script, dataDir, failure);
            cpu += cpuNow() - c0;
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (s < 0) {
                state.SkipWithError((level.name + ": " + failure).c_str());
                return;
            }
            simulated += s;
        }
    }
    std::string names;
    for (const LevelScript& level : levels) names += (names.empty() ? "" : " ") + level.name;
    state.SetLabel(names);
    state.counters["levels"] = double(levels.size());
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["cpu_times_real_time"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["peak_MB"] = peakMegabytes();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_WholeGamePlayed)->Unit(benchmark::kMillisecond);

// What a user who runs one level (or a test) gets: each level's script in a
// fresh `lumaveil --headless` process. Simulated seconds per wall second of
// the process (exec to exit) and its peak memory, per level; the worst level
// is the figure.
void BM_EachLevelInAFreshProcess(benchmark::State& state) {
    const std::vector<LevelScript> levels = played::levelScripts();
    if (levels.empty()) {
        state.SkipWithError("no app/scripts/levelN.lvs");
        return;
    }
    const fs::path scratch = played::scratchFolder("lumaveil-bench-cold");
    fs::create_directories(scratch);
    std::vector<double> simulated(levels.size(), 0), wall(levels.size(), 0), peak(levels.size(), 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const fs::path script = scratch / levels[i].name;
            std::ofstream(script) << levels[i].text;
            const fs::path data = scratch / "data";
            fs::remove_all(data);
            spawn::Run run = spawn::run(LUMAVEIL_EXE,
                                        {"--headless", "--script", script.string(), "--trace", "/dev/fd/3",
                                         "--data-dir", data.string()},
                                        false);
            // A trace line starts with its simulated time; the last is the run's end.
            std::size_t last = run.trace.rfind('\n', run.trace.size() >= 2 ? run.trace.size() - 2 : 0);
            double s = run.trace.empty() ? 0 : std::atof(run.trace.c_str() + (last == std::string::npos ? 0 : last + 1));
            if (run.exitCode != 0 || s <= 0) {
                state.SkipWithError((levels[i].name + ": lumaveil failed").c_str());
                return;
            }
            simulated[i] += s;
            wall[i] += run.seconds;
            peak[i] = std::max(peak[i], run.peakMB);
        }
    }
    double worstRatio = 0, worstPeak = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double ratio = simulated[i] / wall[i];
        state.counters[levels[i].name.substr(0, levels[i].name.size() - 4) + "_x"] = ratio;
        state.counters[levels[i].name.substr(0, levels[i].name.size() - 4) + "_MB"] = peak[i];
        worstRatio = i == 0 ? ratio : std::min(worstRatio, ratio);
        worstPeak = std::max(worstPeak, peak[i]);
    }
    state.counters["worst_times_real_time"] = worstRatio;
    state.counters["worst_peak_MB"] = worstPeak;
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_EachLevelInAFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
