// Play scripts against the real launch: the trace they produce, the store
// they leave behind, and the expectations that end a run.

#include <gtest/gtest.h>

#include "AppRun.h"
#include "Script.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

// The store writes of every launch, in order, and the tracker call after them.
void expectLaunchWrites(const RunResult& r, bool firstRun) {
    std::vector<std::string> order = {"store SpineIndex = 1", "store IsAppOpenFirsTime_Spine = false",
                                      "store SpineResetData = 1000", "store AdScaleRatio = 1"};
    if (firstRun) {
        for (const char* k : {"store isFirstTime = true", "store stickerNo1 = 1", "store PositionX1 = 324",
                              "store PositionY1 = 155", "store TagNo1 = 1"})
            order.push_back(k);
    }
    for (const char* k : {"store Scale_Ratio = 1", "store Ad_Gravity_Bottom = true", "host setTrackerWithTrackingId "})
        order.push_back(k);
    int at = 0;
    for (const auto& text : order) {
        int found = r.find(text, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << text;
        EXPECT_EQ(r.trace[size_t(found)].rfind("0.000 ", 0), 0u) << r.trace[size_t(found)];
        at = found + 1;
    }
    EXPECT_EQ(r.hasLine("store isFirstTime"), firstRun);
}

TEST(AppScript, LaunchWritesItsDefaultsAndStartsTheFirstScene) {
    AppRunner app("launch");
    const char* script = "frames 1\nexpect scene \nstate\nexpect state whichLevel=1 var_i=0 levelNo=1 music=1 effects=1\n";
    RunResult first = app.play(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    expectLaunchWrites(first, true);
    // The first scene starts running in the first frame.
    int scene = first.findKind("scene");
    ASSERT_GE(scene, 0);
    EXPECT_EQ(first.trace[size_t(scene)].rfind("0.000 scene ", 0), 0u) << first.trace[size_t(scene)];
    EXPECT_TRUE(first.hasLine("host setTrackerWithTrackingId UA-"));
    EXPECT_NE(apptest::readAll(app.dataDir() / "store.json").find("\"SpineResetData\""), std::string::npos);

    RunResult later = app.play(script);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    expectLaunchWrites(later, false);
}

TEST(AppScript, BackgroundMutesAndForegroundRestoresInTheirOrder) {
    AppRunner app("background");
    RunResult r = app.play("wait 0.5\nbackground\nwait 2\nforeground\nframes 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int pause = r.find("0.483 effects pause-all");
    ASSERT_GE(pause, 0);
    EXPECT_EQ(r.trace[size_t(pause + 1)], "0.483 volume effects 0");
    EXPECT_EQ(r.trace[size_t(pause + 2)], "0.483 music volume 0");
    // Frame 29 of the 30 waited; the clock stood still in the background.
    int resume = r.find("effects resume-all", pause);
    ASSERT_GE(resume, 0);
    EXPECT_EQ(r.trace[size_t(resume)], "0.483 effects resume-all");
    EXPECT_EQ(r.trace[size_t(resume + 1)], "0.483 music volume 1");
    EXPECT_EQ(r.trace[size_t(resume + 2)], "0.483 volume effects 1");
}

TEST(AppScript, HostScaleFromAnotherThreadReachesTheGame) {
    AppRunner app("host-scale");
    RunResult r = app.play("frames 2\nhost-scale 89\nexpect log 89 View Scale\nframes 1\nexpect Scale : 0.900000\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int scaleLog = r.find("log 89 View Scale");
    ASSERT_GE(scaleLog, 0);
    EXPECT_EQ(r.trace[size_t(scaleLog)].rfind("0.017 ", 0), 0u);
}

TEST(AppScript, FailedExpectationNamesItsLineAndEndsTheRun) {
    AppRunner app("expect");
    // The second expect looks only at what came after the first one.
    RunResult r = app.play("frames 1\nexpect scene\nexpect scene\nstate\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("play.lvs:3: expect \"scene\" failed"), std::string::npos) << r.err;
    EXPECT_FALSE(r.hasLine(" state "));
    // What the game wrote is kept all the same.
    EXPECT_TRUE(apptest::fs::exists(app.dataDir() / "store.json"));
}

TEST(AppScript, OneSeedGivesOneTrace) {
    const char* script =
        "wait 1.5\ntap 384 512\ndrag 100 100 600 700 0.25\nkey back\nhost-scale 89\nwait 0.5\nstate\n"
        "background\nforeground\nwait 1\n";
    AppRunner a("same-seed-a"), b("same-seed-b");
    RunResult ra = a.play(script, 42), rb = b.play(script, 42);
    ASSERT_EQ(ra.exitCode, 0) << ra.err;
    ASSERT_EQ(rb.exitCode, 0) << rb.err;
    ASSERT_GT(ra.trace.size(), 10u);
    // The data directories differ; their paths must not reach the trace.
    EXPECT_EQ(ra.trace, rb.trace);
}

}  // namespace

namespace {

TEST(AppScript, SampleScriptsRunToTheEnd) {
    for (const char* name : {"launch.lvs"}) {
        SCOPED_TRACE(name);
        AppRunner app(std::string("sample-") + name);
        RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script",
                               (apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / name).string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

TEST(AppScript, EveryLevelScriptChecksItselfThroughToItsEnd) {
    using Kind = desktop::ScriptCommand::Kind;
    for (int level = 1; level <= 9; ++level) {
        const std::string name = "level" + std::to_string(level) + ".lvs";
        SCOPED_TRACE(name);
        desktop::Script script;
        std::string error;
        ASSERT_TRUE(desktop::Script::parse(
            apptest::readAll(apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / name), name, script, error))
            << error;
        int expects = 0, lastExpect = -1;
        for (size_t i = 0; i < script.commands.size(); ++i) {
            if (script.commands[i].kind == Kind::Expect) {
                ++expects;
                lastExpect = int(i);
            }
        }
        // Checks along the way and near the end: a replay that passes has
        // played the level through.
        EXPECT_GE(expects, 8);
        EXPECT_GE(lastExpect * 4, int(script.commands.size()) * 3);
    }
}

}  // namespace
