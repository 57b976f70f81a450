// Level 3's script through the executable: from the title screen through
// the level list, the three lips scenes and their nine tasks, the completed
// board and NEXT into level 4, each at its moment in the trace.

#include <gtest/gtest.h>

#include <sstream>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

// The script as it stands, without its pictures (a watcher's extra).
std::string level3Script() {
    std::istringstream in(apptest::readAll(apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level3.lvs"));
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot", 0) != 0) out += line + "\n";
    return out;
}

TEST(Level3Script, PlaysTheLevelFromTheTitleIntoLevelFour) {
    AppRunner app("level3-script");
    const std::string script = level3Script();
    ASSERT_NE(script.find("tap 227 544"), std::string::npos);
    RunResult r = app.play(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // In this order, each at its time.
    const std::vector<std::string> road = {
        "9.750 transition fade -> Phase3_Lips1",
        "9.750 effect play TIME FOR THE LIP SURGERY.mp3",
        "10.783 input on",
        // Task 1: the tissue rubs the lips for 2 s.
        "12.067 effect play CLEAN IT .mp3",
        "12.417 effect play tissue rub.mp3",
        "14.433 effect play particle ToolComplete.mp3",
        // Task 2: the syringe tapped on the lips.
        "15.433 effect play injection.mp3",
        "17.533 effect play IT'S PAINFUL .mp3",
        // Task 3: the marker line; task 4: the towel.
        "17.767 effect play MARK IT PROPERLY .mp3",
        "18.317 effect play pencil.mp3",
        "18.733 effect play particle ToolComplete.mp3",
        "19.167 effect play cloth put on face.mp3",
        "19.167 effect play DRAG THE LIGHT .mp3",
        // The light on the lips; a second later the cross-fade.
        "20.367 effect play LIGHT.mp3",
        "21.733 transition cross-fade -> Ps_lips_File",
        "22.267 input on",
        // Task 5: two strips, one "wax.mp3" a second after the second.
        "23.400 effect play REMOVE THE UNWANTED HAIR .mp3",
        "25.383 effect play wax.mp3",
        // Task 6: the antiseptic; task 7: the cut.
        "25.967 effect play APPLY THE ANTISEPTIC SOLUTION .mp3",
        "28.750 effect play cotton rub.mp3",
        "30.433 effect play particle ToolComplete.mp3",
        "31.000 effect play MAKE THE SCAR CAREFULLY .mp3",
        "31.550 effect play knife cut.mp3",
        "32.000 effect play particle ToolComplete.mp3",
        // Task 2 once more: filled at the bottle, injected into the cut.
        "33.300 effect play injection.mp3",
        "34.733 effect play TIME FOR THE INJECTION .mp3",
        "35.267 effect play injection.mp3",
        "36.667 effect play AW THAT'S PAINFUL .mp3",
        "37.183 transition cross-fade -> PS_File_2",
        "37.717 input on",
        // Task 8: four stitches; task 9: the bandage.
        "38.300 effect play TAKE THE STITCHES .mp3",
        "38.833 effect play stitch down.mp3",
        "40.733 effect play stitch down.mp3",
        "41.367 effect play PUT ON THE BANDADE .mp3",
        "41.767 effect play bandage.mp3",
        // 2.4 s later the level burst and the board's nine ticks.
        "44.367 effect play particle LvlComplete.mp3",
        "44.767 effect play TIC SOUND.mp3",
        "46.367 effect play TIC SOUND.mp3",
        "47.883 state whichLevel=3 var_i=3",
        // NEXT.
        "47.933 transition fade -> Phase4_Nose1",
        "49.417 state whichLevel=4 var_i=4",
    };
    int at = 0;
    for (const auto& text : road) {
        const int found = r.find(text, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << text;
        at = found + 1;
    }
    // Every task's flag is up at the end, and the next level starts with none.
    EXPECT_TRUE(r.hasLine("47.883 state whichLevel=3 var_i=3 levelNo=1 music=1 effects=1 I5_Height=44 "
                          "Eye_Finish_Tool=000000000 Face_Finish_Tool=000000000 Lip_Finish_Tool=111111111"));
    EXPECT_TRUE(r.hasLine("Lip_Finish_Tool=000000000"));
    int ticks = 0;
    for (const auto& line : r.trace) ticks += line.find("effect play TIC SOUND.mp3") != std::string::npos;
    EXPECT_EQ(ticks, 9);
    for (const char* screen : {"sendScreen lumaveil : Phase3_Lips1", "sendScreen lumaveil : Ps_lips_File",
                               "sendScreen lumaveil : PS_File_2"})
        EXPECT_TRUE(r.hasLine(screen)) << screen;
}

}  // namespace
