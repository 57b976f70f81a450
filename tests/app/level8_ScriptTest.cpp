// Level 8's script through the executable: from the title and the level
// list's second page into the hip scene, every task's prompt and burst in
// order, the input-off windows of the needle, the calendar and the cream,
// the completed board and NEXT into level 9.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

double timeOf(const std::string& line) { return std::atof(line.c_str()); }

TEST(Level8Script, PlaysTheHipSurgeryToNext) {
    AppRunner app("level8-script");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level8.lvs";
    // The script's screenshots land in the working folder: the run's own.
    const auto here = apptest::fs::current_path();
    apptest::fs::current_path(app.dir());
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "7", "--script",
                           script.string()});
    apptest::fs::current_path(here);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.count(" screenshot level8-"), 9);

    const int list = r.find("scene Level_Screen");
    ASSERT_GE(list, 0);
    const int start = r.find("transition fade -> Phase8HipSurgery", list);
    ASSERT_GE(start, 0);
    EXPECT_GE(r.find("state whichLevel=8 var_i=8 levelNo=2", start), 0);

    // The prompts of the tasks, in order.
    const std::vector<std::string> prompts = {
        "LET'S BEGIN THE SURGERY.mp3", "Clean it with the swab.mp3",  "GIVE AN INJECTION.mp3",
        "injection.mp3",               "PLACE A SUPPORT.mp3",         "put the screw.mp3",
        "TAKE THE STITCHES.mp3",       "PUT ON THE BANDADES.mp3",     "bandage apply.mp3",
        "remove the bandage.mp3",      "bandage  remove.mp3",         "remove the stitches.mp3",
        "APPLY THE CREAM.mp3",         "effect play cream.mp3",       "hey the surgery is done successfully.mp3",
        "particle LvlComplete.mp3",    "transition fade -> Phase9EyeSurgery",
    };
    int at = list;
    for (const auto& p : prompts) {
        const int next = r.find(p, at);
        EXPECT_GE(next, 0) << p;
        if (next >= 0) at = next;
    }
    const int end = r.find("transition fade -> Phase9EyeSurgery", start);
    ASSERT_GE(end, 0);

    // One task burst per task, the rub sound every 0.55 s, seven needle
    // steps and six pulled stitches, two screws, eight ticks on the board.
    const std::string play = "effect play ";
    EXPECT_EQ(r.count(play + "particle ToolComplete.mp3", start) - r.count(play + "particle ToolComplete.mp3", end), 8);
    EXPECT_EQ(r.count(play + "cotton rub.mp3", start), 3);
    EXPECT_EQ(r.count(play + "Stitch.mp3", start), 13);
    EXPECT_EQ(r.count(play + "screw.mp3", start), 2);
    EXPECT_EQ(r.count(play + "TIC SOUND.mp3", start), 8);

    // Input off and on again: seven needle drops (1.5 s), the calendar
    // (10 s), the cream until the level end (4 s).
    std::vector<double> offs;
    double off = -1;
    for (size_t i = size_t(r.find("input on", start)) + 1; i < size_t(end); ++i) {
        const std::string& l = r.trace[i];
        if (l.find(" input off") != std::string::npos) off = timeOf(l);
        if (l.find(" input on") != std::string::npos && off >= 0) {
            offs.push_back(timeOf(l) - off);
            off = -1;
        }
    }
    const std::vector<double> expected = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 10.0, 4.0};
    ASSERT_EQ(offs.size(), expected.size());
    for (size_t i = 0; i < offs.size(); ++i) EXPECT_NEAR(offs[i], expected[i], 0.001) << i;

    // The calendar closes 10 s after the bandage is laid on.
    const int laid = r.find("bandage apply.mp3", start);
    const int closed = r.find("remove the bandage.mp3", start);
    ASSERT_GE(laid, 0);
    ASSERT_GE(closed, 0);
    EXPECT_NEAR(timeOf(r.trace[size_t(closed)]) - timeOf(r.trace[size_t(laid)]), 10.0, 0.001);

    // The level's flags when NEXT is pressed, and level 9 comes in.
    EXPECT_GE(r.find("but_Finish_Tool=11111111000000", start), 0);
    EXPECT_GE(r.find("scene Phase9EyeSurgery", end), 0);
}

}  // namespace
