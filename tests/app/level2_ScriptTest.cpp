// Level 2's script, played by the executable from the title screen to NEXT:
// the scene switches, the prompt of every tool once and in order, the
// injections, the end and the way into level 3, read back from the trace.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

double timeOf(const std::string& line) { return std::strtod(line.c_str(), nullptr); }

TEST(Level2Script, FromTheLevelListToLevelThree) {
    AppRunner app("level2-script");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level2.lvs";
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "7", "--script",
                           script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The road: the level list, the face, level 3.
    const int list = r.find("scene Level_Screen");
    const int in = r.find("transition fade -> Phase2_Face", list);
    ASSERT_GE(list, 0);
    ASSERT_GE(in, 0);
    EXPECT_GE(r.find("sendScreen lumaveil : Phase2_Face", list), 0);
    const int out = r.find("transition fade -> Phase3_Lips1", in);
    ASSERT_GE(out, 0);

    // Every tool's prompt once, in the order of the tools.
    int at = in;
    for (const char* prompt : {"GIVE THE INJECTION .mp3", "USE THE LASER .mp3", "APPLY THE CREAM .mp3",
                               "REMOVE THE PIMPLES .mp3", "CLEAN IT WITH THE EAR BUDS .mp3", "BE CAREFUL .mp3"}) {
        SCOPED_TRACE(prompt);
        const std::string play = std::string("effect play ") + prompt;
        EXPECT_EQ(r.count(play), 1);
        const int next = r.find(play, at);
        ASSERT_GT(next, at);
        at = next;
    }
    EXPECT_EQ(r.count("effect play aw that was terrible it hurts .mp3"), 1);

    // The laser's loop stops in the frame of the second spot's hit.
    const int loop = r.find("effect play laser.mp3", in);
    ASSERT_GE(loop, 0);
    ASSERT_NE(r.trace[size_t(loop)].find("loop=1"), std::string::npos);
    const std::string id = r.trace[size_t(loop)].substr(r.trace[size_t(loop)].find("id=") + 3);
    const int stopped = r.find("effect stop " + id.substr(0, id.find(' ')), loop);
    ASSERT_GE(stopped, 0);
    EXPECT_EQ(r.count("effect play laser.mp3 id="), 3);  // the loop and one per hit
    const int firstHit = r.find("effect play laser.mp3", loop + 1);
    const int secondHit = r.find("effect play laser.mp3", firstHit + 1);
    ASSERT_GE(secondHit, 0);
    EXPECT_DOUBLE_EQ(timeOf(r.trace[size_t(stopped)]), timeOf(r.trace[size_t(secondHit)]));

    // Five injections, then the level burst at 0.2 s, the voice at 1.0 s
    // and the board's five ticks from 3.5 s on.
    EXPECT_EQ(r.count("effect play injection.mp3"), 1 + 5);
    const int fifth = r.find("log botox=5", in);
    ASSERT_GE(fifth, 0);
    const double done = timeOf(r.trace[size_t(fifth)]);
    const int burst = r.find("effect play particle LvlComplete.mp3", fifth);
    const int voice = r.find("effect play WOW MY FACE IS GLOWING NOW .mp3", fifth);
    ASSERT_GE(burst, 0);
    ASSERT_GE(voice, 0);
    EXPECT_NEAR(timeOf(r.trace[size_t(burst)]) - done, 0.2, 1e-3);
    EXPECT_NEAR(timeOf(r.trace[size_t(voice)]) - done, 1.0, 1e-3);
    const int firstTick = r.find("effect play TIC SOUND.mp3", fifth);
    ASSERT_GE(firstTick, 0);
    EXPECT_GE(timeOf(r.trace[size_t(firstTick)]) - done, 3.5 - 1e-3);
    EXPECT_EQ(r.count("effect play TIC SOUND.mp3"), 5);

    // All five ticks before NEXT; NEXT clears them and leads into level 3.
    const int before = r.find("state whichLevel=2", fifth);
    ASSERT_GE(before, 0);
    EXPECT_NE(r.trace[size_t(before)].find("Face_Finish_Tool=111110000"), std::string::npos);
    EXPECT_LT(before, out);
    const int after = r.find("state whichLevel=3", out);
    ASSERT_GE(after, 0);
    EXPECT_NE(r.trace[size_t(after)].find("Face_Finish_Tool=000000000"), std::string::npos);

    // Every picture of the level has its size in the manifest.
    for (int i = in; i < out; ++i) EXPECT_EQ(r.trace[size_t(i)].find("placeholder"), std::string::npos) << r.trace[size_t(i)];
}

}  // namespace
