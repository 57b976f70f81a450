// lumaveil-monkey: a seeded stream of random taps, drags, rubs, back keys,
// background and foreground over every scene of the game's scene table, each
// run a headless lumaveil process playing a generated script. A run fails
// when the process crashes or a sanitizer reports (a non-zero exit), when the
// node count passes the bound, when input is still off a few seconds after
// the last lock, or when the back key no longer leaves the scene; a jump of
// its own that left input off is told apart as the monkey's lock. A failing
// run prints the script that reproduces it.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "App/SceneFactories.h"
#include "GameLink.h"
#include "MonkeyJudge.h"

namespace fs = std::filesystem;

namespace {

// Plans one run for each chosen scene and seed, plays them in child processes with a limit on how
// many go at once, and sums the results by scene. A Run record is filled in stages: main sets
// scene, seed and folder, start adds the process id and start time, and judge adds what the exit
// status and the trace show. Parent and child share only the files in the run's folder: the script
// goes in, the trace and error text come out. The generator keeps its own count of simulated time,
// which decides when a script is long enough.
constexpr double kWidth = 768, kHeight = 1024;
constexpr double kReenterEvery = 15.0;   // seconds: back keys and HOME do not take the scene away for long
constexpr double kLockLimit = 6.0;       // seconds input may stay off after the last lock
// Longer than kLockLimit, so input that is off when the stream ends has 8 seconds to pass the
// 6-second limit before the closing back keys are sent.
constexpr double kSettle = 8.0;          // seconds after the stream before the way out is tried
constexpr long kNodeBound = 5000;

struct Options {
    double minutes = 1.0;
    unsigned firstSeed = 1;
    int seeds = 1;
    int jobs = 4;
    std::vector<std::string> scenes;  // empty: all
    std::string exe;
    std::string outDir = "monkey-runs";
    bool list = false;
    bool hostThread = false;  // the host's thread keeps calling the scale callback
};

const char* kUsage =
    "usage: lumaveil-monkey [--minutes M] [--seed S] [--seeds K] [--scene NAME]... [--jobs J]\n"
    "                       [--exe PATH] [--out DIR] [--list]\n"
    "  --minutes M   simulated minutes of random input per scene and seed (1)\n"
    "  --seed S      first seed (1); --seeds K runs seeds S .. S+K-1 (1)\n"
    "  --scene NAME  only this scene (repeatable); --list shows the names\n"
    "  --jobs J      runs at once (JOBS, else 4)\n"
    "  --exe PATH    the lumaveil executable (the one beside this program)\n"
    "  --out DIR     where scripts and traces go (monkey-runs)\n"
    "  --host-thread the host's thread keeps calling the scale callback all along\n"
    "Exit code 0 when no run found a fault, 1 otherwise, 2 bad command line.\n";

// Every choice is drawn from the one rng, so adding, dropping or reordering a draw changes all
// later gestures for the same seed.
struct Generator {
    std::mt19937 rng;
    std::ostringstream out;
    // A running estimate added up from the lines written. It only paces makeScript; the reported
    // simulated time comes from the trace.
    double t = 0;  // simulated seconds so far

    bool backKeys = true;

    explicit Generator(unsigned seed) : rng(seed) {}
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Three back keys in a row leave the game, which ends the run: keep them rare.
    bool rareBack() { return backKeys && pick(2) == 0; }
    std::string pt() {
        char b[48];
        std::snprintf(b, sizeof b, "%.0f %.0f", uni(0, kWidth), uni(0, kHeight));
        return b;
    }
    // Rounds to the nearest frame at 60 a second and never gives less than one: 0.05 s makes 3
    // frames, and a wait of 0 s still makes 1, so t moves on.
    static long frames(double s) { return std::max(1L, std::lround(s * 60.0)); }

    // One draw from 0 to 99 picks the gesture by bands: 34 in 100 are taps, 32 drags, 14 rubs, 14
    // waits, 3 back keys before rareBack halves them, and 3 trips to the background. A branch that
    // writes lines must also add their length to t, or makeScript's loop runs longer than asked.
    void step() {
        int r = pick(100);
        if (r < 34) {
            out << "tap " << pt() << "\n";
            t += 2 / 60.0;
        } else if (r < 66) {
            double s = uni(0.05, 1.5);
            char b[24];
            std::snprintf(b, sizeof b, " %.2f", s);
            out << "drag " << pt() << " " << pt() << b << "\n";
            t += (frames(s) + 2) / 60.0;
        } else if (r < 80) {
            // A rub: back and forth around a point, one move a frame.
            double x = uni(40, kWidth - 40), y = uni(40, kHeight - 40), reach = uni(10, 80);
            // From 10 to 89 moves. With the down and the up counted as a frame each, a rub takes
            // 12 to 91 frames, about 0.2 to 1.5 seconds.
            int moves = 10 + pick(80);
            char b[48];
            std::snprintf(b, sizeof b, "down %.0f %.0f\n", x, y);
            out << b;
            for (int i = 0; i < moves; ++i) {
                // Odd moves go right and even ones left, with up to 8 units of jitter, while the
                // vertical swing stays within a third of the reach.
                double dx = (i % 2 ? reach : -reach) + uni(-8, 8), dy = uni(-reach, reach) / 3;
                // The centre keeps only 40 units from the edge but the reach goes up to 80, so
                // moves can overshoot: x 50 with dx -83 gives -33, which is clamped to 0.
                std::snprintf(b, sizeof b, "move %.0f %.0f\n", std::clamp(x + dx, 0.0, kWidth),
                              std::clamp(y + dy, 0.0, kHeight));
                out << b;
            }
            std::snprintf(b, sizeof b, "up %.0f %.0f\n", x, y);
            out << b;
            t += (moves + 2) / 60.0;
        } else if (r < 94) {
            double s = uni(0.05, 2.5);
            char b[24];
            std::snprintf(b, sizeof b, "wait %.2f\n", s);
            out << b;
            t += frames(s) / 60.0;
        } else if (r < 97) {
            // Writes nothing and leaves t alone when the back key is refused; makeScript's loop
            // simply draws another gesture.
            if (!rareBack()) return;
            out << "key back\n";
            t += 1 / 60.0;
        } else {
            double s = uni(0, 3);
            char b[24];
            std::snprintf(b, sizeof b, "wait %.2f\n", s);
            out << "background\n" << b << "foreground\n";
            t += frames(s) / 60.0;
        }
    }
};

std::string makeScript(const std::string& scene, unsigned seed, double minutes, bool hostThread) {
    // The scene's name is mixed into the seed so that one seed gives different scenes different
    // streams. The unsigned product may wrap, which is well defined.
    Generator g(seed * 2654435761u ^ unsigned(std::hash<std::string>{}(scene)));
    // On the menus the back key soon leaves the game, which ends the run.
    const NamedScene* named = findGameScene(scene);
    // A scene that is not found, or whose level is 0, gets no random back keys. The two at the end
    // of the script are written in any case.
    g.backKeys = named && named->level > 0;
    g.out << "# lumaveil-monkey: scene " << scene << ", seed " << seed << ", " << minutes << " simulated minutes\n";
    if (hostThread) g.out << "host-scale-repeat 2\n";
    g.out << "scene " << scene << "\nnodes\n";
    double nextEntry = kReenterEvery;
    while (g.t < minutes * 60.0) {
        // Checked between gestures, so a re-entry can come late by the length of one gesture, at
        // most about 3 seconds.
        if (g.t >= nextEntry) {
            g.out << "scene " << scene << "\n";
            g.t += 1 / 60.0;
            // Counts on from the last due time and not from t, so lateness does not add up: a
            // one-minute script re-enters after 15, 30 and 45 seconds.
            nextEntry += kReenterEvery;
        }
        g.step();
    }
    g.out << "# end of the random stream\nstate\nnodes\nwait " << kSettle << "\nstate\n";
    g.out << "# the way out\nkey back\nwait 3\nkey back\nwait 3\nstate\n";
    return g.out.str();
}

struct Run {
    std::string scene;
    unsigned seed = 0;
    fs::path dir;
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    double wallSeconds = 0;
    double simSeconds = 0;
    long peakNodes = 0;
    std::vector<std::string> faults;
    std::string ownLock;  // the monkey's, not the game's
};

// Prepares the run's folder, then forks. The parent returns at once with the child's pid in
// run.pid; the child never returns from here, as it either becomes the game or exits.
void start(Run& run, const Options& o) {
    fs::create_directories(run.dir);
    // A trace left by an earlier run in the same folder would otherwise be judged as this one's if
    // the child died before writing its own.
    fs::remove(run.dir / "trace.txt");
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the child exists to read it.
    std::ofstream(run.dir / "play.lvs") << makeScript(run.scene, run.seed, o.minutes, o.hostThread);
    run.started = std::chrono::steady_clock::now();
    run.pid = fork();
    if (run.pid == 0) {
        std::string err = (run.dir / "err.txt").string();
        std::freopen("/dev/null", "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        std::string data = (run.dir / "data").string(), script = (run.dir / "play.lvs").string(),
                    trace = (run.dir / "trace.txt").string(), seed = std::to_string(run.seed);
        // Saved values from an earlier run in this folder must not carry over, or the same script
        // could play differently.
        fs::remove_all(data);
        execl(o.exe.c_str(), o.exe.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", seed.c_str(),
              "--trace", trace.c_str(), "--script", script.c_str(), (char*)nullptr);
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and judge then reports exit code 127.
        std::perror("exec");
        _exit(127);
    }
}

// Expects the status wait gave for this run's process. The signal test comes first because
// WEXITSTATUS means something only after a normal exit.
void judge(Run& run, int status) {
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    if (WIFSIGNALED(status))
        run.faults.push_back("killed by signal " + std::to_string(WTERMSIG(status)));
    else if (WEXITSTATUS(status) != 0)
        run.faults.push_back("exit code " + std::to_string(WEXITSTATUS(status)) + " (see " +
                             (run.dir / "err.txt").string() + ")");
    // Read even after a crash, so faults found in the trace are added to the one from the exit
    // status. A missing file reads as empty text.
    std::ifstream in(run.dir / "trace.txt");
    desktop::MonkeyLimits limits;
    limits.lockSeconds = kLockLimit;
    limits.nodeBound = kNodeBound;
    desktop::MonkeyVerdict verdict =
        desktop::judgeMonkeyTrace(desktop::parseTrace(std::string(std::istreambuf_iterator<char>(in), {})), limits);
    run.faults.insert(run.faults.end(), verdict.faults.begin(), verdict.faults.end());
    run.ownLock = verdict.ownLock;
    run.simSeconds = verdict.simSeconds;
    run.peakNodes = verdict.peakNodes;
}

bool parse(int argc, char** argv, Options& o, std::string& error) {
    // Read before the arguments so that --jobs overrides it. Text that is not a number counts as 0
    // and is raised to 1.
    if (const char* j = std::getenv("JOBS")) o.jobs = std::max(1, std::atoi(j));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--list") {
            o.list = true;
        } else if (a == "--host-thread") {
            o.hostThread = true;
        } else if (a == "--minutes") {
            if (!value(v)) return false;
            o.minutes = std::atof(v.c_str());
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // along with 0 and text that is not a number.
            if (!(o.minutes > 0 && o.minutes <= 1440)) return error = "--minutes takes 0 to 1440", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            o.firstSeed = unsigned(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--seeds") {
            if (!value(v)) return false;
            o.seeds = std::atoi(v.c_str());
            if (o.seeds < 1) return error = "--seeds takes a count from 1", false;
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            o.jobs = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scenes.push_back(v);
        } else if (a == "--exe") {
            if (!value(o.exe)) return false;
        } else if (a == "--out") {
            if (!value(o.outDir)) return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "lumaveil-monkey: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::vector<std::string> all = desktop::gamelink::sceneNames();
    if (o.list) {
        for (const auto& n : all) std::printf("%s\n", n.c_str());
        return 0;
    }
    for (const auto& s : o.scenes)
        if (std::find(all.begin(), all.end(), s) == all.end()) {
            std::fprintf(stderr, "lumaveil-monkey: no scene \"%s\" (--list shows them)\n", s.c_str());
            return 2;
        }
    if (o.scenes.empty()) o.scenes = all;
    // /proc/self/exe is Linux's link to the running program, so the game is found beside it
    // whatever the working directory.
    if (o.exe.empty()) o.exe = (fs::path(fs::canonical("/proc/self/exe")).parent_path() / "lumaveil").string();

    // Filled completely before the first start and not resized afterwards, so the indexes in
    // running and the reference taken from it stay valid.
    std::vector<Run> runs;
    for (const auto& s : o.scenes)
        for (int k = 0; k < o.seeds; ++k) {
            Run r;
            r.scene = s;
            r.seed = o.firstSeed + unsigned(k);
            r.dir = fs::path(o.outDir) / (s + "-" + std::to_string(r.seed));
            runs.push_back(r);
        }
    auto t0 = std::chrono::steady_clock::now();
    std::map<pid_t, size_t> running;
    size_t next = 0, done = 0;
    while (done < runs.size()) {
        // Tops up the free slots, then waits for one child to end: with 4 jobs and 10 runs, 4
        // start at once and each finish lets one more in. Reports therefore come in order of
        // finishing.
        while (running.size() < size_t(o.jobs) && next < runs.size()) {
            start(runs[next], o);
            running[runs[next].pid] = next;
            ++next;
        }
        int status = 0;
        pid_t pid = wait(&status);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Run& r = runs[it->second];
        running.erase(it);
        judge(r, status);
        ++done;
        if (!r.faults.empty() || !r.ownLock.empty()) {
            // A lock of its own is the monkey's fault, told apart from the game's.
            if (!r.faults.empty()) std::printf("FAULT %s seed %u:\n", r.scene.c_str(), r.seed);
            for (const auto& f : r.faults) std::printf("  %s\n", f.c_str());
            if (!r.ownLock.empty()) std::printf("MONKEY LOCK %s seed %u:\n  %s\n", r.scene.c_str(), r.seed, r.ownLock.c_str());
            std::printf("  reproduce: lumaveil --headless --data-dir \"$(mktemp -d)\" --seed %u --script %s\n", r.seed,
                        (r.dir / "play.lvs").c_str());
            std::ifstream script(r.dir / "play.lvs");
            std::printf("----- %s\n%s----- end of script\n", (r.dir / "play.lvs").c_str(),
                        std::string(std::istreambuf_iterator<char>(script), {}).c_str());
        }
        // Must empty the buffer before the next fork. A child inherits unwritten text, and its
        // freopen of stdout would flush that text out a second time.
        std::fflush(stdout);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // One scene's totals over all its seeds: times and fault counts are added, while the peak is
    // the highest of any run.
    struct Row {
        double sim = 0, wall = 0;
        int faults = 0;
        long peak = 0;
    };
    std::map<std::string, Row> rows;
    int faults = 0, ownLocks = 0;
    for (const Run& r : runs) {
        ownLocks += !r.ownLock.empty();
        Row& row = rows[r.scene];
        row.sim += r.simSeconds;
        row.wall += r.wallSeconds;
        row.faults += int(r.faults.size());
        row.peak = std::max(row.peak, r.peakNodes);
        faults += int(r.faults.size());
    }
    std::printf("%-20s %12s %7s %10s %12s\n", "scene", "sim minutes", "faults", "peak nodes", "x real time");
    double totalSim = 0;
    // Goes through o.scenes to keep the order asked for; the map alone would sort the rows by
    // name.
    for (const auto& s : o.scenes) {
        const Row& row = rows[s];
        totalSim += row.sim;
        // Speed is simulated time over the summed time of the scene's own processes, so running
        // jobs in parallel does not raise it directly: two runs of 60 simulated seconds taking 4
        // and 6 seconds give 12.0. The test avoids dividing by zero.
        std::printf("%-20s %12.1f %7d %10ld %12.1f\n", s.c_str(), row.sim / 60, row.faults, row.peak,
                    row.wall > 0 ? row.sim / row.wall : 0.0);
    }
    std::printf("%zu runs, %.2f simulated hours in %.0f s (%d at once), %d faults, %d locks of the monkey's own\n",
                runs.size(), totalSim / 3600, wall, o.jobs, faults, ownLocks);
    // Locks of the monkey's own also give exit code 1, even with no fault counted against the
    // game.
    return faults == 0 && ownLocks == 0 ? 0 : 1;
}
