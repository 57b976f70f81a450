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
    aimtest::carryAndHold(*this, home(k), finger, 6);
    ASSERT_TRUE(view()->toolHeld);
    EXPECT_TRUE(aimtest::onProbe({5, "tool " + std::to_string(k), view()->movingTools[k], screenOf(finger),
                                  aimtest::worldBox(view()->probeSmall)}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level5Aim, ::testing::Range(3, 9));

}  // namespace
}  // namespace level5test
