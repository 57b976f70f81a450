// Level 5's held tools: each in-hand picture puts its drawn working end on
// the small probe the stage tests.

#include "aim_Fixture.h"
#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Aim : public Level5Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level5Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const int k = GetParam();
    enterAndWait();
    playUpTo(k - 1);
    if (k == 3) {  // the swab's probe rides with it once it is wet
        openBottle();
        dipSwab();
    }
    pick(k);
    // Over the chin, where no spot is.
    const Vec2 finger(560, 330);
    glide(home(k), finger, 6);
    wait(0.6);
    move(finger);
    ASSERT_TRUE(view()->toolHeld);
    EXPECT_TRUE(aimtest::onProbe({5, "tool " + std::to_string(k), view()->movingTools[k], screenOf(finger),
                                  aimtest::worldBox(view()->probeSmall)}));
}

// Not here yet: the laser (4) and the scanner (8) hang from (0.9, 0.9) of
// their pictures, 170 and 190 below their probes, which no picture of a
// sensible size reaches; their probes need places of their own.
INSTANTIATE_TEST_SUITE_P(EveryTool, Level5Aim, ::testing::Values(3, 5, 6, 7));

}  // namespace
}  // namespace level5test
