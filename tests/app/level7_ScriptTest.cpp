// app/scripts/level7.lvs through the executable: from the title through the
// level list's second page, the lamp onto the eyebrow, the zoom and the
// eight tasks of the zoomed scene to the level's end, checked in the trace.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;
using apptest::inOrder;

namespace {

TEST(Level7Script, PlaysFromTheTitleThroughTheSecondPageToTheLevelsEnd) {
    AppRunner app("level7-script");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level7.lvs";
    // The script's screenshots land in the working folder: the run's own.
    const auto here = apptest::fs::current_path();
    apptest::fs::current_path(app.dir());
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script", script.string()});
    apptest::fs::current_path(here);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.count(" screenshot level7-"), 9);

    const std::vector<int> at = inOrder(
        r, {"scene Main_Screen", "scene Level_Screen",
            "9.033 effect play Other button.mp3",  // the next page
            "11.267 effect play LET'S BEGIN THE SURGERY.mp3", "11.283 transition fade -> Phase7EyeBrow",
            // the lamp onto the eyebrow, then the zoom
            "effect play DRAG THE LIGHT.mp3", "13.317 effect play light On.mp3",
            "13.833 effect play particle ToolComplete.mp3", "14.317 effect play APPLY THE ANTISEPTIC SOLUTION.mp3",
            "14.333 transition fade -> Phase7ZoomView",
            // 1 cotton, 2 scissors (three cuts), 3 inside view, 4 crack closer
            "effect play cotton rub.mp3",
            "effect play REMOVE THE UNWANTED HAIR.mp3", "18.267 effect play scissor.mp3",
            "21.350 effect play scissor.mp3", "24.433 effect play scissor.mp3",
            "effect play Lets see whats wrong inside.mp3", "27.067 effect play Stitch.mp3",
            "effect play TAKE THE STITCHES.mp3",
            // 5 eight staples, 6 four stitches, 7 cream, 8 patch
            "36.750 effect play Stapler Use.mp3", "39.200 effect play Stapler Use.mp3",
            "53.317 effect play Stitch.mp3", "53.317 effect play APPLY THE CREAM.mp3",
            "54.433 effect play cream apply.mp3", "54.433 effect play PUT ON THE BANDADES.mp3",
            "54.750 effect play wow the surgery was successfull.mp3", "55.250 effect play particle LvlComplete.mp3",
            "eyebrow_Finish_Tool=111111110"});
    ASSERT_EQ(at.size(), 27u);
    const int zoomed = at[9];
    EXPECT_EQ(r.count("effect play Stapler Use.mp3", zoomed), 8);
    EXPECT_EQ(r.count("effect play TAKE THE STITCHES.mp3", zoomed), 3);
    // The level ends in the zoomed scene: nothing switches after the patch.
    EXPECT_EQ(r.find(" scene ", at[24]), -1);
    EXPECT_EQ(r.find(" transition ", at[24]), -1);
    EXPECT_EQ(r.count("effects stop-all", zoomed), 0);
}

}  // namespace
