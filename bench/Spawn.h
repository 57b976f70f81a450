#pragma once
// A program run as a child process: its standard output and error to
// /dev/null, what it writes to fd 3 (lumaveil's `--trace /dev/fd/3`) read as
// it comes, optionally on SDL's offscreen video driver and dummy audio.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace spawn {

struct Run {
    int exitCode = -1;        // -1: not started, or ended by a signal
    double firstMark = -1;    // seconds from spawn to the first fd 3 text holding `mark`
    double seconds = -1;      // seconds from spawn to exit
    double peakMB = 0;        // the child's peak resident memory
    std::string trace;        // all it wrote to fd 3
};

inline Run run(const char* exe, const std::vector<std::string>& args, bool offscreenWindow,
               const char* mark = nullptr) {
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
    argv.push_back(const_cast<char*>(exe));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    Run out;
    int trace[2];
    if (pipe(trace) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, trace[0]);  // before the dup: it may be fd 3
    posix_spawn_file_actions_adddup2(&actions, trace[1], 3);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(trace[1]);
    if (rc != 0) {
        close(trace[0]);
        return out;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(trace[0], buf, sizeof buf)) > 0) {
        out.trace.append(buf, std::size_t(n));
        if (mark && out.firstMark < 0 && out.trace.find(mark) != std::string::npos)
            out.firstMark = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    close(trace[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.peakMB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
}

}  // namespace spawn
