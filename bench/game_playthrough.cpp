// The whole game, played: every level's script (app/scripts/levelN.lvs that
// exists) run headless one after the other in this one process, each from a
// fresh launch with fresh saved values, the way `lumaveil --headless
// --script` runs it. Reports simulated seconds per wall second and the
// process's peak memory.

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

#include "App/Globals.h"
#include "DesktopHost.h"
#include "GameLink.h"
#include "SceneWatcher.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "Trace.h"
#include "TracingSoundBackend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "headless/RecordingSoundBackend.h"

namespace fs = std::filesystem;

namespace {

struct LevelScript {
    std::string name;
    desktop::Script script;
};

std::vector<LevelScript> levelScripts() {
    std::vector<LevelScript> out;
    for (int n = 1; n <= 9; ++n) {
        fs::path p = fs::path(LUMAVEIL_SCRIPTS) / ("level" + std::to_string(n) + ".lvs");
        std::ifstream in(p);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        LevelScript s;
        s.name = p.filename().string();
        std::string error;
        if (desktop::Script::parse(text.str(), s.name, s.script, error)) out.push_back(std::move(s));
    }
    return out;
}

// One script from launch to its end; returns the simulated seconds, or -1
// when it failed.
double play(const LevelScript& level, const fs::path& dataDir, std::string& failure) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setApplicationName("lumaveil");
    files.setWritablePath(dataDir.string() + "/");
    engine::Random::seedAll(0);
    resetGlobals();

    engine::HeadlessRunner runner(nullptr);
    engine::Director::getInstance()->setDrawingEnabled(false);  // as lumaveil --headless
    auto clock = [] { return engine::Director::getInstance()->getTotalTime(); };
    desktop::Trace trace;
    trace.setClock(clock);
    trace.setKeepLines(true);
    int sink = engine::addLogSink([&trace](const std::string& line) { trace.write("log", line); });
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setWriteObserver(
        [&trace](const std::string& key, const std::string& value) { trace.write("store", key + " = " + value); });
    auto sound = std::make_unique<desktop::TracingSoundBackend>(std::make_unique<engine::RecordingSoundBackend>(clock),
                                                                nullptr);
    sound->setTrace(&trace);
    engine::SoundEngine::getInstance().setBackend(std::move(sound));
    double seconds = -1;
    {
        desktop::DesktopHost host(files.getWritablePath(), clock, &trace);
        host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());
        desktop::SceneWatcher watcher(trace);
        desktop::ScriptRunner player(runner, trace, watcher, [&host] { return host.quitRequested(); });
        if (desktop::gamelink::launch()) {
            watcher.check();
            if (player.run(level.script, failure) == 0) seconds = engine::Director::getInstance()->getTotalTime();
        } else {
            failure = "the game did not launch";
        }
        store.flush();
        watcher.forget();
        desktop::gamelink::clearHostMethods();
    }
    store.setWriteObserver({});
    engine::SoundEngine::getInstance().setBackend(nullptr);
    engine::removeLogSink(sink);
    engine::Director::getInstance()->setDrawingEnabled(true);
    return seconds;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WholeGamePlayed(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::vector<LevelScript> levels = levelScripts();
    if (levels.empty()) {
        state.SkipWithError("no app/scripts/levelN.lvs");
        return;
    }
    // The saved values are flushed (and synced) as the game writes them; in
    // memory where the machine has it, so a busy disk does not set the pace.
    std::error_code ec;
    const fs::path scratch = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dataDir = scratch / ("lumaveil-bench-playthrough-" + std::to_string(::getpid()));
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
            double s = play(level, dataDir, failure);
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
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_WholeGamePlayed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
