// Every input the executable reads, handed over as a careless user or a
// hostile folder would: relative paths, planted links, a missing home,
// absurd numbers, a trace that cannot be written, a host thread that logs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(AppHostileInputs, RealPicturesAndTheManifestAreReadThroughARelativeOrAbsoluteAssetsFolder) {
    AppRunner app("relative-assets");
    const fs::path old = fs::current_path();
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
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::exists(own / "store.json"));

    // Someone else's folder, or one anybody may write in: refused.
    fs::permissions(own, fs::perms::all);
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
    for (const char* line : {"tap 1e39 0", "down 0 -1e39", "drag 0 0 1e300 0", "move 3.5e38 1"}) {
        SCOPED_TRACE(line);
        auto r = app.play(std::string("state\n") + line + "\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("play.lvs:2: a coordinate must be a finite number"), std::string::npos) << r.err;
        EXPECT_TRUE(r.trace.empty());
    }
    // The largest floats still pass as points (they are simply off screen).
    auto r = app.play("tap 3.4e38 -3.4e38\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(AppHostileInputs, ATraceThatCannotBeWrittenEndsTheRunWithAnError) {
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
    trace.setClock([&] {
        std::lock_guard<std::mutex> lock(m);
        readers.push_back(std::this_thread::get_id());
        return now;
    });
    trace.setKeepLines(true);
    std::thread host([&] { trace.write("log", "89 View Scale"); });
    host.join();
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_TRUE(readers.empty());
        now = 2.0;
    }
    trace.flushPending();
    EXPECT_TRUE(trace.containsSinceMark("2.000 log 89 View Scale"));
    for (auto id : readers) EXPECT_EQ(id, std::this_thread::get_id());

    // A main-thread line first writes what waits, in order.
    std::thread again([&] { trace.write("log", "from the host"); });
    again.join();
    trace.write("state", "after");
    EXPECT_TRUE(trace.containsSinceMark("log from the host"));
    for (auto id : readers) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
