// The main road through the executable's trace: every host call, screen
// view, music and input switch from launch to the first scene of level 1,
// in order and at its frame.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

bool isNoise(const std::string& line) {
    return line.find(" log ") != std::string::npos || line.find(" store ") != std::string::npos;
}

TEST(Road, LaunchToTheFirstSceneOfLevelOne) {
    AppRunner app("road-main");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "tests" / "app" / "scripts" / "road_main.lvs";
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "7", "--script",
                           script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<std::string> seen;
    for (const auto& line : r.trace)
        if (!isNoise(line)) seen.push_back(line);

    const std::vector<std::string> road = {
        // Launch runs the splash as the first scene.
        "0.000 host setTrackerWithTrackingId UA-00000000-1",
        "0.000 host hideMore",
        "0.000 scene SplashScreen",
        // 1.0 s: the title screen, without a transition.
        "1.000 host sendScreen lumaveil : Main_screen",
        "1.000 host hideMore",
        "1.000 host mainScreenFalse",
        "1.000 music play music.mp3 loop=1",
        "1.000 music volume 1",
        "1.000 volume effects 1",
        "1.017 scene Main_Screen",
        "1.517 effect play lumaveil.mp3 id=1 loop=0",
        "2.017 host mainScreenTrue",
        "2.017 host showMore",
        // Play: input off at once, the burst, the round fade 0.5 s later.
        "3.000 effect play particle 1.mp3 id=2 loop=0",
        "3.000 input off",
        "3.017 effect play particle ToolComplete.mp3 id=3 loop=0",
        "3.500 host mainScreenFalse",
        "3.500 host hideMore",
        // The loading screen's initialiser switches input on; the fade's
        // entry switches it off again before any input is delivered.
        "3.500 input on",
        "3.517 transition round-fade -> LoadingScene",
        "3.517 scene LoadingScene",
        "3.517 input off",
        // The title screen does nothing more under the fade: its spoken
        // title plays out on its own.
        "4.517 host showInterstitialAd",
        "4.550 input on",
        // 2.2 s after the loading screen started: the level list.
        "5.717 host sendScreen lumaveil : Main_screen",
        "5.717 host mainScreenFalse",
        "5.717 host hideMore",
        "5.717 music play level music.mp3 loop=1",
        "5.733 transition round-fade -> Level_Screen",
        "5.733 scene Level_Screen",
        "5.733 input off",
        "6.733 host showMore",
        "6.767 input on",
        // Level 1's icon: sparkle, then the fade 0.7 s later.
        "9.033 host hideMore",
        "9.033 effect play Sparkle 2.mp3 id=4 loop=0",
    };
    ASSERT_GE(seen.size(), road.size());
    for (size_t i = 0; i < road.size(); ++i) EXPECT_EQ(seen[i], road[i]) << "line " << i;

    // The level's own initialiser may add lines; the fade and the input
    // switches come at their frames all the same.
    const int fade = r.find("transition fade -> phase1Eyeview1");
    ASSERT_GE(fade, 0);
    EXPECT_EQ(r.trace[size_t(fade)].rfind("9.750 ", 0), 0u) << r.trace[size_t(fade)];
    EXPECT_GE(r.find("9.750 scene phase1Eyeview1", fade), 0);
    EXPECT_GE(r.find("9.750 input off", fade), 0);
    EXPECT_GE(r.find("10.783 input on", fade), 0);
    EXPECT_GE(r.find("state whichLevel=1 var_i=1 levelNo=1 music=1 effects=1", fade), 0);
    EXPECT_EQ(r.find("music play", fade), -1);  // the level music plays on
}

}  // namespace
