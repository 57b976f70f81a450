// Level 5's script, played by the executable from the title to the pulsing
// NEXT into level 6: the scene switches and the sounds that mark each of the
// seven stages, in order, and the level's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

double timeOf(const std::string& line) { return std::atof(line.c_str()); }

TEST(Level5Script, PlaysTheSevenStagesToTheBoardAndIntoLevelSix) {
    AppRunner app("level5-script");
    const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level5.lvs";
    // The script's screenshots land in the working folder: the run's own.
    const auto here = apptest::fs::current_path();
    apptest::fs::current_path(app.dir());
    RunResult r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "1", "--script",
                           script.string()});
    apptest::fs::current_path(here);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count_if(r.trace.begin(), r.trace.end(),
                            [](const std::string& line) { return line.find(" screenshot level5-") != std::string::npos; }),
              9);

    // Each mark after the one before it.
    const std::vector<std::string> marks = {
        "transition fade -> PimpleView",
        "effects stop-all",  // the first prompt only silences what the list left playing
        "effect play Lets make her look better.mp3",
        "effect play Deep the swab into alchohol.mp3",  // the bottle is open
        "effect play Apply it on the pimples.mp3",      // the swab is wet
        "effect play Good .mp3",                        // seven spots dabbed
        "effect play Use the laser to remove the mask.mp3",
        "effect play Laser Gun.mp3",
        "effect play Laser Gun.mp3",
        "effect play Girl_Laugh.mp3",  // the second dot spot
        "effect play Remove the pimples.mp3",
        "effect play Be careful.mp3",
        "effect play pimple remove.mp3",
        "effect play pimple remove.mp3",
        "effect play pimple remove.mp3",
        "effect play pimple remove.mp3",
        "effect play Clean it with the swab.mp3",
        "effect play Nice.mp3",
        "effect play Feeling good.mp3",
        "effect play Apply the oinment.mp3",
        "effect play Rub it properly.mp3",
        "effect play Feeling good.mp3",  // the seventh spot rubbed in
        "effect play Lets give her a face treatment.mp3",
        "effect play Be  careful 2.mp3",
        "log DoneConter=4",
        "effect play Pick a face mask.mp3",
        "effect play Leave it for sometime.mp3",
        "effect play Clock Timer.mp3",
        "effect play particle LvlComplete.mp3",
        "transition fade -> phase2_Handview",
        "scene phase2_Handview",
    };
    int at = 0;
    std::vector<int> where;
    for (const std::string& mark : marks) {
        const int i = r.find(mark, at);
        ASSERT_GE(i, 0) << "no \"" << mark << "\" after line " << at;
        where.push_back(i);
        at = i + 1;
    }

    // Five pimples removed, four lines scanned, two dot spots lasered.
    int removals = 0, scans = 0;
    for (const auto& line : r.trace) {
        removals += line.find("effect play pimple remove.mp3") != std::string::npos;
        scans += line.find("effect play LAser.mp3") != std::string::npos;
    }
    EXPECT_EQ(removals, 5);
    EXPECT_EQ(scans, 4);

    // The mask stage: the clock ticks from 1.2 s after the pick for 1.64 s,
    // the level's burst comes 4.6 s after the pick (the end at 4.2 s, its
    // burst 0.4 s later), and nothing ticks on into level 6.
    const int pick = r.find("effect play Other button.mp3", where[25]);
    const int clock = where[27];
    ASSERT_GE(pick, 0);
    const std::string clockId = r.trace[size_t(clock)].substr(r.trace[size_t(clock)].find("id=") + 3);
    const int clockStop = r.find("effect stop " + clockId.substr(0, clockId.find(' ')), clock);
    ASSERT_GE(clockStop, 0);
    EXPECT_NEAR(timeOf(r.trace[size_t(clock)]) - timeOf(r.trace[size_t(pick)]), 1.2, 0.02);
    EXPECT_NEAR(timeOf(r.trace[size_t(clockStop)]) - timeOf(r.trace[size_t(clock)]), 1.64, 0.02);
    EXPECT_NEAR(timeOf(r.trace[size_t(where[28])]) - timeOf(r.trace[size_t(pick)]), 4.6, 0.02);
    EXPECT_LT(clockStop, where[29]);
}

}  // namespace
