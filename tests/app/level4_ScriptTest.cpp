// The level-4 script played by the executable: from the title through the
// level list into the nose, across its four scenes to the thirteen ticks
// and NEXT into level 5, with the trace lines that mark each step in order.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

class Level4Script : public ::testing::Test {
protected:
    static RunResult play() {
        AppRunner app("level4-script");
        const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level4.lvs";
        // The script's screenshots land in the working folder: the run's own.
        const auto here = apptest::fs::current_path();
        apptest::fs::current_path(app.dir());
        RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "7", "--script",
                               script.string()});
        apptest::fs::current_path(here);
        return r;
    }
    // The texts in this order, each after the one before; the index of the last.
    static int inOrder(const RunResult& r, const std::vector<std::string>& texts, int from = 0) {
        int at = from;
        for (const std::string& text : texts) {
            const int found = r.find(text, at);
            EXPECT_GE(found, 0) << "missing, or out of order: " << text;
            if (found < 0) return at;
            at = found + 1;
        }
        return at - 1;
    }
};

TEST_F(Level4Script, PlaysTheNoseToItsEndAndOnIntoLevelFive) {
    const RunResult r = play();
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The scene switches: the list's fade into the face, level 4's own 0.5 s
    // fades between its scenes, NEXT's fade into level 5.
    inOrder(r, {"transition fade -> Phase4_Nose1", "transition fade -> Phase4_Nose2", "transition fade -> Phase4_Nose3",
                "transition fade -> Phase4_Nose4", "transition fade -> PimpleView"});
    for (const char* screen : {"Phase4_Nose1", "Phase4_Nose2", "Phase4_Nose3", "Phase4_Nose4"})
        EXPECT_EQ(r.count(std::string("host sendScreen lumaveil : ") + screen), 1) << screen;

    // The face: each tool's prompt, its result and the input-off windows.
    const int face = inOrder(r, {"TIME FOR THE NOSE SURGERY.mp3", "scene Phase4_Nose1", "WIPE THE NOSE PROPERLY .mp3",
                                 "tissue rubNew.mp3 id=8 loop=1", "input off", "effects stop-all", "input on",
                                 "particle ToolComplete.mp3", "GIVE AN INJECTION.mp3", "injection put on eye.mp3",
                                 "injection.mp3", "input off", "that hurts .mp3", "input on",
                                 "particle ToolComplete.mp3", "MARK IT WELL .mp3", "pencil.mp3", "pencil.mp3",
                                 "pencil.mp3", "pencil.mp3", "pencil.mp3", "particle ToolComplete.mp3",
                                 "PUT ON THE CLOTH .mp3", "cloth put on face.mp3", "DRAG THE LIGHT .mp3",
                                 "light On.mp3", "input off", "transition fade -> Phase4_Nose2"});
    // The cut.
    const int cut = inOrder(r, {"cotton rub.mp3", "particle ToolComplete.mp3", "make a cut .mp3", "knife cut.mp3",
                                "particle ToolComplete.mp3", "tap.mp3", "particle ToolComplete.mp3", "bone fix.mp3",
                                "WIDEN THE SCAR .mp3", "tong stretch.mp3", "transition fade -> Phase4_Nose3"},
                            face);
    // The X-ray.
    const int xray = inOrder(r, {"PLACE THE BONE PERFECTLY .mp3", "bone fix.mp3", "particle ToolComplete.mp3",
                                 "APPLY THE ANTISEPTIC SOLUTION .mp3", "ointment.mp3", "particle ToolComplete.mp3",
                                 "PLACE A SUPPORT .mp3", "bandage.mp3", "particle ToolComplete.mp3",
                                 "transition fade -> Phase4_Nose4"},
                             cut);
    // The stitches, the level's end and NEXT.
    const int end = inOrder(r, {"STITCH THE SCAR .mp3", "stick place.mp3", "stitch down.mp3", "stitch down.mp3",
                                "stitch down.mp3", "stitch down.mp3", "stitch down.mp3", "particle ToolComplete.mp3",
                                "APPLY THE CREAM.mp3", "ointment.mp3", "particle ToolComplete.mp3",
                                "cover it with the cotton piece .mp3", "cloth put on face.mp3",
                                "PUT ON THE BANDADES.mp3", "bandage.mp3", "bandage.mp3",
                                "WOW MY NOSE IS MUCH BETTER NOW.mp3", "particle LvlComplete.mp3", "TIC SOUND.mp3"},
                            xray);
    EXPECT_EQ(r.count("effect play TIC SOUND.mp3"), 13);
    // Sixteen task bursts: every task's but the cloth's, and those of the
    // first hook, the widening, the cream and the second bandage.
    EXPECT_EQ(r.count("effect play particle ToolComplete.mp3", r.find("scene Phase4_Nose1")), 16);
    inOrder(r, {"state whichLevel=4 var_i=4", "log which Level iss =5", "transition fade -> PimpleView"}, end);
    EXPECT_GE(r.find("Nose_Finish_Tool=11111111111110", end), 0);
    EXPECT_EQ(r.count(" screenshot level4-"), 5);
}

}  // namespace
