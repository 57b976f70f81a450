// Start-up: from exec of `lumaveil` to the end of a run of one frame, so an
// upper bound of exec to the first frame presented (exit included).
// Headless (no SDL at all) and in a window on SDL's offscreen driver (the
// frame drawn and presented). Each run has fresh saved values.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Wall seconds from spawn to exit; negative when the run failed.
double runOnce(const std::vector<std::string>& args, bool offscreenWindow) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
    }
    if (offscreenWindow) {
        env.push_back("SDL_VIDEODRIVER=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
    }
    std::vector<char*> argv, envp;
    argv.push_back(const_cast<char*>(LUMAVEIL_EXE));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, LUMAVEIL_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void startUp(benchmark::State& state, bool window) {
    fs::path data = fs::temp_directory_path() / "lumaveil-bench-startup";
    std::vector<std::string> args = {"--seconds", "0.017", "--data-dir", data.string()};
    if (!window) args.insert(args.begin(), "--headless");
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        double s = runOnce(args, window);
        if (s < 0) {
            state.SkipWithError("lumaveil failed");
            return;
        }
        total += s;
    }
    state.counters["exec_to_exit_ms"] = total / double(state.iterations()) * 1e3;
    std::error_code ec;
    fs::remove_all(data, ec);
}

void BM_StartUpHeadless(benchmark::State& state) { startUp(state, false); }
void BM_StartUpOffscreenWindow(benchmark::State& state) { startUp(state, true); }

}  // namespace

BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpOffscreenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
