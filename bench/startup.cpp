// Start-up: from exec of `lumaveil` to its first frame presented, and to
// the end of the run (exit included). Headless (no SDL at all) and in a
// window on SDL's offscreen driver (the frame drawn and presented). A play
// script of one frame and a state line marks the first frame: the trace
// goes down a pipe, flushed line by line, and the line's arrival is timed.
// Each run has fresh saved values.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Times {
    double firstFrame = -1;  // seconds from spawn to the state line after the first frame
    double exit = -1;        // seconds from spawn to exit; negative when the run failed
};

Times runOnce(const std::vector<std::string>& args, bool offscreenWindow) {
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

    Times times;
    int trace[2];
    if (pipe(trace) != 0) return times;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, trace[0]);  // before the dup: it may be fd 3
    posix_spawn_file_actions_adddup2(&actions, trace[1], 3);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, LUMAVEIL_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(trace[1]);
    if (rc != 0) {
        close(trace[0]);
        return times;
    }
    // The trace's lines as they come; the state line follows the first frame.
    std::string pending;
    char buf[4096];
    ssize_t n;
    while ((n = read(trace[0], buf, sizeof buf)) > 0) {
        pending.append(buf, std::size_t(n));
        if (times.firstFrame < 0 && pending.find(" state ") != std::string::npos)
            times.firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    close(trace[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) times.exit = s;
    return times;
}

void startUp(benchmark::State& state, bool window) {
    fs::path data = fs::temp_directory_path() / "lumaveil-bench-startup";
    fs::path script = fs::temp_directory_path() / "lumaveil-bench-startup.lvs";
    std::ofstream(script) << "frames 1\nstate\n";
    std::vector<std::string> args = {"--script", script.string(), "--trace", "/dev/fd/3", "--data-dir", data.string()};
    if (!window) args.insert(args.begin(), "--headless");
    double toExit = 0, toFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        Times t = runOnce(args, window);
        if (t.exit < 0 || t.firstFrame < 0) {
            state.SkipWithError("lumaveil failed");
            return;
        }
        toExit += t.exit;
        toFrame += t.firstFrame;
    }
    state.counters["exec_to_first_frame_ms"] = toFrame / double(state.iterations()) * 1e3;
    state.counters["exec_to_exit_ms"] = toExit / double(state.iterations()) * 1e3;
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(script, ec);
}

void BM_StartUpHeadless(benchmark::State& state) { startUp(state, false); }
void BM_StartUpOffscreenWindow(benchmark::State& state) { startUp(state, true); }

}  // namespace

BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpOffscreenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
