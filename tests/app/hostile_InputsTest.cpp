// Every input the executable reads, handed over as a careless user or a
// hostile folder would: relative paths, planted links, a missing home,
// absurd numbers, a trace that cannot be written, a host thread that logs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "AppRun.h"
#include "Trace.h"

using apptest::AppRunner;
using apptest::ScopedEnv;
namespace fs = std::filesystem;

namespace {

// Starts the game's executable with awkward arguments, folders, environments and scripts, and
// judges each run by its exit code, error text and trace. These tests have an AppRunner whose
// folders hold what they plant; run() takes arguments and play() the text of a script. The codes
// expected are 2 when input is refused before play, 1 when a run fails on the way and 0 otherwise.
// The failing saves need a shell with a size limit, so runWithoutRoomToWrite starts the program
// itself. The last test starts no program and drives desktop::Trace in this process.
TEST(AppHostileInputs, RealPicturesAndTheManifestAreReadThroughARelativeOrAbsoluteAssetsFolder) {
    AppRunner app("relative-assets");
    const fs::path old = fs::current_path();
    // The two relative names resolve against the working folder, so the run must start in the
    // source folder for all three spellings to mean the same assets.
    fs::current_path(LUMAVEIL_SOURCE_DIR);
    for (const std::string& assets : {std::string("assets"), std::string("./assets/"),
                                      (fs::path(LUMAVEIL_SOURCE_DIR) / "assets").string()}) {
        SCOPED_TRACE(assets);
        auto r = app.run({"--headless", "--assets", assets, "--data-dir", app.dataDir().string(), "--seconds", "4"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_GE(r.find(" scene "), 0);
        EXPECT_EQ(r.find("cannot read image manifest"), -1);
        EXPECT_EQ(r.find("cannot be decoded"), -1);
        EXPECT_EQ(r.find("not found; drawing a 64 x 64 placeholder"), -1);
    }
    fs::current_path(old);
}

TEST(AppHostileInputs, TheDataFolderProbeNeverOpensAPlantedLink) {
    AppRunner app("probe-link");
    fs::create_directories(app.dataDir());
    const fs::path victim = app.dir() / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, app.dataDir() / ".lumaveil-write-test");
    auto r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seconds", "0.1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(apptest::readAll(victim), "keep me");
    // The planted link lacks the trailing dash and does not match; what this catches is a probe
    // file with a suffix after that dash, left behind.
    for (const auto& e : fs::directory_iterator(app.dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".lumaveil-write-test-"), std::string::npos) << e.path();
}

TEST(AppHostileInputs, WithoutAHomeTheDataGoesToAFolderOfTheUsersAloneOrTheRunIsRefused) {
    AppRunner app("no-home");
    ScopedEnv env;
    env.set("HOME", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    env.set("TMPDIR", app.dir().c_str());
    const fs::path own = app.dir() / ("lumaveil-" + std::to_string(::getuid()));

    auto r = app.run({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    struct stat st {};
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check below.
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::exists(own / "store.json"));

    // Someone else's folder, or one anybody may write in: refused.
    fs::permissions(own, fs::perms::all);
    // The folder is the one the first run made and still has the same owner; opening its mode to
    // 0777 is enough to turn exit code 0 into 2.
    r = app.run({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no private folder for the saved values"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos);
}

TEST(AppHostileInputs, AbsurdSecondsAndCoordinatesAreRefused) {
    AppRunner app("absurd-numbers");
    for (const char* seconds : {"1e17", "1e300", "86400.5"}) {
        SCOPED_TRACE(seconds);
        auto r = app.run({"--headless", "--seconds", seconds}, false);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("--seconds needs a number of seconds from 0 to 86400"), std::string::npos) << r.err;
    }
    struct Case {
        const char *line, *refusal;
    };
    const char* point = "a coordinate must be a finite number";
    // The steps of a drag are floats as well: a span past their range
    // would move the touch to infinity.
    const char* steps = "a drag's steps must be finite numbers of points";
    // The largest float is about 3.4028e38. The first four lines hold a number beyond it, such as
    // 3.5e38. In the last three each end fits but the span does not: from -2e38 to 2e38 is 4e38.
    const Case cases[] = {
        {"tap 1e39 0", point},          {"down 0 -1e39", point},
        {"drag 0 0 1e300 0", point},    {"move 3.5e38 1", point},
        {"drag -3.4e38 -3.4e38 3.4e38 3.4e38 0.1", steps},
        {"drag 3.4e38 0 -3.4e38 0", steps},
        {"drag 0 -2e38 0 2e38 1", steps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = app.play(std::string("state\n") + c.line + "\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(std::string("play.lvs:2: ") + c.refusal), std::string::npos) << r.err;
        EXPECT_TRUE(r.trace.empty());
    }
    // The largest floats still pass as points (they are simply off screen),
    // and a drag whose span stays within a float's range as well.
    auto r = app.play("tap 3.4e38 -3.4e38\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The level list logs where each touch ends: no position is infinite.
    r = app.play("scene Level_Screen\nwait 1\ndrag -1.7e38 0 1.7e38 0 0.1\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int logged = 0;
    for (const std::string& line : r.trace)
        if (line.find("POSX") != std::string::npos) {
            ++logged;
            EXPECT_TRUE(line.find("inf") == std::string::npos && line.find("nan") == std::string::npos) << line;
        }
    // Without this the loop would pass on a trace that has no POSX line at all.
    EXPECT_GT(logged, 0);
}

TEST(AppHostileInputs, ADefaultDataFolderThatCannotBeMadeIsRefusedAtLaunch) {
    AppRunner app("no-data-folder");
    fs::create_directories(app.dir() / "work");
    const fs::path old = fs::current_path();
    fs::current_path(app.dir() / "work");
    struct Case {
        const char *home, *xdg, *tmpdir;
        std::string line;
    };
    // A named string, because the last case keeps only its c_str() pointer, which must stay valid
    // through the loop.
    const std::string missing = (app.dir() / "missing").string();
    // /dev/null is a file, so no folder can be made below it; /proc takes no new folders, even
    // from root; the last TMPDIR names a folder that does not exist. A null leaves the variable
    // unset.
    const Case cases[] = {
        {"/dev/null", nullptr, nullptr,
         "lumaveil: no private folder for the saved values: cannot create the data directory "
         "\"/dev/null/.local/share/lumaveil/\"; give one with --data-dir"},
        {nullptr, "/proc", nullptr, "cannot create the data directory \"/proc/lumaveil/\""},
        {nullptr, nullptr, missing.c_str(), "HOME is not set and there is no temp folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScopedEnv env;
        env.set("HOME", c.home);
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("TMPDIR", c.tmpdir);
        auto r = app.run({"--headless", "--seconds", "0.5"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        // One line says it (and one more where the options are listed).
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_TRUE(r.trace.empty());
    }
    // Nothing was left in the working folder instead.
    EXPECT_TRUE(fs::is_empty(app.dir() / "work"));
    fs::current_path(old);
}

// Runs the game with no file allowed to grow (ulimit -f 0): every save fails.
apptest::RunResult runWithoutRoomToWrite(const std::vector<std::string>& args) {
    // Going over the limit raises SIGXFSZ, which would kill the game. Ignored, and it stays
    // ignored across exec, the write fails with an error instead. exec puts the game in the
    // shell's place, so the exit status is its own.
    std::string cmd = "trap '' XFSZ; ulimit -f 0; exec '" + std::string(LUMAVEIL_EXE) + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    // The order counts: standard error is joined to the pipe first, and only then is standard
    // output thrown away. The other way round both would go to /dev/null.
    cmd += " 2>&1 >/dev/null";  // the log, with no trace, comes on standard error
    apptest::RunResult r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.err.append(buffer, n);
    int status = ::pclose(pipe);
    // A game killed by a signal has no exit code and gives -1, which matches none of the codes the
    // tests expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AppHostileInputs, SavesThatAllFailEndAHeadlessRunWithOneSummaryWhileAWindowPlaysOnAndSaysSoOnce) {
    AppRunner app("saves-fail");
    const std::string data = app.dataDir().string();
    auto headless = runWithoutRoomToWrite({"--headless", "--data-dir", data, "--seconds", "3"});
    EXPECT_EQ(headless.exitCode, 1) << headless.err;
    EXPECT_NE(headless.err.find("lumaveil: "), std::string::npos);
    EXPECT_NE(headless.err.find(" saves failed (the last: key-value store: flush to \""), std::string::npos)
        << headless.err;
    EXPECT_NE(headless.err.find("File too large); the saved values are not up to date"), std::string::npos)
        << headless.err;
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(headless.err, "saves failed"), 1);
    EXPECT_EQ(count(headless.err, "the game plays on"), 1) << headless.err;
    // Through a script as well.
    auto script = app.writeScript("wait 2\nstate\n");
    auto scripted = runWithoutRoomToWrite({"--headless", "--data-dir", data, "--script", script.string()});
    EXPECT_EQ(scripted.exitCode, 1) << scripted.err;
    EXPECT_EQ(count(scripted.err, "saves failed"), 1) << scripted.err;

    // A window (SDL's offscreen one here) plays on and has said so once.
    auto window = runWithoutRoomToWrite({"--data-dir", data, "--seconds", "3"});
    EXPECT_EQ(window.exitCode, 0) << window.err;
    EXPECT_EQ(count(window.err, "the game plays on"), 1) << window.err;
    EXPECT_EQ(count(window.err, "saves failed"), 0) << window.err;
}

TEST(AppHostileInputs, AScriptScreenshotThatCannotBeWrittenFailsTheRun) {
    AppRunner app("script-screenshot-nowhere");
    const std::string shot = (app.dir() / "no-such-folder" / "x").string();
    auto r = app.play("wait 0.5\nscreenshot " + shot + "\nstate\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("play.lvs:2: screenshot \"" + shot + ".png\" cannot be written"), std::string::npos) << r.err;
    EXPECT_EQ(r.findKind("state"), -1);  // the run ended there
}

TEST(AppHostileInputs, OversizedAssetsAndAStoreThatIsNotAFileNeitherEndNorHangTheLaunch) {
    AppRunner app("oversized-assets");
    const fs::path assets = app.dir() / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(LUMAVEIL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // Makes a file that reports its size but, on file systems with holes, takes up almost no disk.
    // resize_file needs an existing file, hence the empty one first.
    auto sparse = [](const fs::path& p, std::uintmax_t size) {
        fs::remove(p);
        std::ofstream(p).close();
        fs::resize_file(p, size);
    };
    // One byte over each limit. Sizes are reported rounded up, so 16 MiB and one byte reads as 17
    // MiB, and 64 MiB and one byte as 65 MiB.
    sparse(assets / "Nurse.json", (std::uintmax_t(16) << 20) + 1);
    sparse(assets / "Main_bg.png", (std::uintmax_t(64) << 20) + 1);
    fs::create_directories(app.dataDir());
    // Opening a fifo for reading waits for a writer, and none comes here, so a launch that opened
    // store.json unchecked would hang.
    ASSERT_EQ(::mkfifo((app.dataDir() / "store.json").c_str(), 0600), 0);

    const auto start = std::chrono::steady_clock::now();
    auto r = app.run({"--headless", "--assets", assets.string(), "--data-dir", app.dataDir().string(), "--seconds", "4"});
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(r.find("Nurse.json could not be read: it is 17 MiB, larger than a skeleton may be (16 MiB)"), 0);
    EXPECT_GE(r.find("image \"Main_bg.png\" cannot be decoded (is 65 MiB, larger than a picture may be (64 MiB))"), 0);
    EXPECT_GE(r.find("store.json\" is not a regular file; moved aside"), 0);
    EXPECT_TRUE(fs::is_regular_file(app.dataDir() / "store.json"));
}

TEST(AppHostileInputs, ATraceThatCannotBeWrittenEndsTheRunWithAnError) {
    // /dev/full opens normally and fails writes with ENOSPC, the error text expected below;
    // systems without it skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    AppRunner app("trace-full");
    const auto start = std::chrono::steady_clock::now();
    auto r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seconds", "600", "--trace", "/dev/full"},
                     false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write the trace \"/dev/full\": No space left on device"), std::string::npos)
        << r.err;
    // Ended at once, not after ten minutes of game time.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
}

// A line logged on the host's thread is stamped on the main thread: the
// game clock is never read beside the frames.
TEST(AppTrace, LinesFromAnotherThreadAreStampedOnTheMainThread) {
    desktop::Trace trace;
    std::mutex m;
    std::vector<std::thread::id> readers;
    double now = 1.5;
    // The clock notes which thread reads it. The mutex is there because a read from the host
    // thread could touch readers and now at the same time as this one.
    trace.setClock([&] {
        std::lock_guard<std::mutex> lock(m);
        readers.push_back(std::this_thread::get_id());
        return now;
    });
    trace.setKeepLines(true);
    std::thread host([&] { trace.write("log", "89 View Scale"); });
    host.join();
    {
        // The lock must be released before flushPending(), which calls the clock, and the clock
        // takes this same mutex; held here, it would deadlock.
        std::lock_guard<std::mutex> lock(m);
        EXPECT_TRUE(readers.empty());
        // Moved on from 1.5 so the stamp tells when it was taken: 2.000 is the flush, 1.500 would
        // be the moment of writing.
        now = 2.0;
    }
    trace.flushPending();
    EXPECT_TRUE(trace.containsSinceMark("2.000 log 89 View Scale"));
    for (auto id : readers) EXPECT_EQ(id, std::this_thread::get_id());

    // A main-thread line first writes what waits, in order.
    std::thread again([&] { trace.write("log", "from the host"); });
    again.join();
    trace.write("state", "after");
    // flushPending() is not called again, so the host's line can only have been written by the
    // main thread's own write().
    EXPECT_TRUE(trace.containsSinceMark("log from the host"));
    for (auto id : readers) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
