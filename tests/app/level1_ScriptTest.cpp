// app/scripts/level1.lvs through the executable: from the title through the
// level list, both scenes and their nine tasks, the board that opens by
// itself, and NEXT into level 2, checked in the trace.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;
using apptest::inOrder;

namespace {

TEST(Level1Script, PlaysFromTheTitleThroughBothScenesIntoLevelTwo) {
    AppRunner app("level1-script");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level1.lvs";
    // The script's screenshots land in the working folder: the run's own.
    const auto here = apptest::fs::current_path();
    apptest::fs::current_path(app.dir());
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script", script.string()});
    apptest::fs::current_path(here);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.count(" screenshot level1-"), 9);

    const std::vector<int> at = inOrder(
        r, {"scene Main_Screen", "transition round-fade -> Level_Screen", "9.750 transition fade -> phase1Eyeview1",
            "9.750 effect play LET'S BEGIN THE SURGERY.mp3",
            // first scene: tissue, syringe, pencil, towel, lamp
            "effect play TIME TO CLEAN THE EYE LID .mp3", "effect play tissue rub.mp3", "effect play AW THAT'S PAINFUL .mp3",
            "effect play injection.mp3", "effect play MARK IT PROPERLY .mp3", "effect play pencil mark .mp3",
            "effect play PUT THE CLOTH .mp3", "effect play cloth put on face.mp3", "effect play DRAG THE LIGHT .mp3",
            "effect play LIGHT.mp3", "host sendScreen lumaveil : phase1Eyeview2",
            "transition cross-fade -> phase1Eye_view2",
            // zoomed eye: cotton, laser, cream, scissors, mascara
            "effect play USE THE ANTISEPTIC SOLUTION .mp3", "effect play cotton rub.mp3", "effect play marker machine.mp3",
            "effect play USE THE LASER .mp3", "effect play APPLY THE CREAM .mp3", "effect play ointment.mp3",
            "effect play CUT IT CAREFULLY .mp3", "effect play scissor.mp3", "effect play PLACE THE MASCARA .mp3",
            "effect play eye lash select.mp3", "27.450 effect play WOW MY EYES LOOK BEAUTIFUL .mp3",
            // the board opens 3 s later and ticks the nine tasks 0.2 s apart
            "31.050 effect play TIC SOUND.mp3", "32.650 effect play TIC SOUND.mp3",
            // NEXT (grown into view once the board closed) leads to level 2
            "33.733 effect play Other button.mp3", "transition fade -> Phase2_Face",
            "state whichLevel=2 var_i=2 levelNo=1 music=1 effects=1 I5_Height=44 Eye_Finish_Tool=000000000"});
    ASSERT_EQ(at.size(), 32u);
    // One task-done burst per task, nine tics on the board.
    EXPECT_EQ(r.count("effect play particle ToolComplete.mp3", at[2]), 9);
    EXPECT_EQ(r.count("effect play TIC SOUND.mp3", at[2]), 9);
    // Input is off for the 2.1 s rub, the injection and the scissors' cut,
    // and back on in level 2.
    inOrder(r, {"11.750 effect play tissue rub.mp3", "11.750 input off", "13.850 input on",
                "14.633 effect play injection.mp3", "14.633 input off", "16.733 input on",
                "23.833 effect play scissor.mp3", "23.833 input off", "26.833 input on"});
    EXPECT_NE(r.find("input on", at[at.size() - 2]), -1);
    EXPECT_FALSE(r.hasLine("64 x 64 placeholder")) << "a picture of the level without a manifest size";
}

}  // namespace
