// Level 8's held tools: each in-hand picture puts its drawn working end on
// the probe the tool carries (for the tools that carry none, on their own
// box, which meets the target).

#include "aim_Fixture.h"
#include "level8_Fixture.h"

namespace level8test {
namespace {

class Level8Aim : public Level8Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level8Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const int k = GetParam();
    startPlaying();
    playUpTo(k);
    pick(k);
    // Low on the screen, away from the hip.
    const Vec2 finger(560, 250);
    aimtest::carryAndHold(*this, home(k), finger);
    ASSERT_EQ(tool(k)->getTag(), HELD);
    Sprite* probe = parked(hip()->probe) ? tool(k) : hip()->probe;
    EXPECT_TRUE(
        aimtest::onProbe({8, "tool " + std::to_string(k), tool(k), screenOf(finger), aimtest::worldBox(probe)}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level8Aim, ::testing::Range(1, 9));

}  // namespace
}  // namespace level8test
