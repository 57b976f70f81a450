#pragma once
// Runs the lumaveil executable in a scratch directory and collects what it
// wrote: exit code, standard error and the trace.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"

namespace apptest {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string err;
    std::vector<std::string> trace;

    bool hasLine(const std::string& text) const {
        for (const auto& l : trace)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Index of the first line of `kind` ("<time> <kind> ..."), or -1.
    int findKind(const std::string& kind) const {
        for (size_t i = 0; i < trace.size(); ++i) {
            size_t space = trace[i].find(' ');
            if (space != std::string::npos && trace[i].compare(space + 1, kind.size() + 1, kind + " ") == 0)
                return int(i);
        }
        return -1;
    }
    // Index of the first line containing `text` at or after `from`, or -1.
    int find(const std::string& text, int from = 0) const {
        for (size_t i = size_t(from); i < trace.size(); ++i)
            if (trace[i].find(text) != std::string::npos) return int(i);
        return -1;
    }
    // How many lines at or after `from` contain `text`.
    int count(const std::string& text, int from = 0) const {
        int n = 0;
        for (size_t i = size_t(from); i < trace.size(); ++i) n += trace[i].find(text) != std::string::npos;
        return n;
    }
};

// Each text found after the one before it; the trace index of each (a text
// not found fails the test and ends the list).
inline std::vector<int> inOrder(const RunResult& r, const std::vector<std::string>& texts) {
    std::vector<int> at;
    int from = 0;
    for (const auto& text : texts) {
        int i = r.find(text, from);
        EXPECT_GE(i, 0) << "not found in order: " << text;
        if (i < 0) break;
        at.push_back(i);
        from = i + 1;
    }
    return at;
}

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A PNG the run wrote (a failure to decode fails the test).
inline engine::Image readPng(const fs::path& p) {
    std::string bytes = readAll(p);
    engine::Image image;
    std::string error;
    EXPECT_TRUE(engine::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error))
        << p << ": " << error;
    return image;
}

// Sets environment variables for one scope (the executable inherits them);
// a null value unsets one.
class ScopedEnv {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

class AppRunner {
public:
    explicit AppRunner(const std::string& name) {
        _dir = fs::path(LUMAVEIL_BINARY_DIR) / "app-test-runs" / name;
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    const fs::path& dir() const { return _dir; }
    fs::path dataDir() const { return _dir / "data"; }

    fs::path writeScript(const std::string& text, const std::string& file = "play.lvs") const {
        fs::path p = _dir / file;
        std::ofstream(p) << text;
        return p;
    }

    // Runs with `args`; a trace is written unless the arguments name one.
    RunResult run(const std::vector<std::string>& args, bool withTrace = true) const {
        fs::path tracePath = _dir / "trace.txt", errPath = _dir / "err.txt";
        fs::remove(tracePath);
        std::string cmd = std::string("'") + LUMAVEIL_EXE + "'";
        for (const auto& a : args) cmd += " '" + a + "'";
        if (withTrace) cmd += " --trace '" + tracePath.string() + "'";
        cmd += " >/dev/null 2>'" + errPath.string() + "'";
        RunResult r;
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readAll(errPath);
        std::istringstream lines(readAll(tracePath));
        for (std::string l; std::getline(lines, l);) r.trace.push_back(l);
        return r;
    }

    // A headless run of `script` on this runner's data directory.
    RunResult play(const std::string& script, unsigned seed = 7) const {
        return run({"--headless", "--data-dir", dataDir().string(), "--seed", std::to_string(seed), "--script",
                    writeScript(script).string()});
    }

private:
    fs::path _dir;
};

}  // namespace apptest

