// Level 7's held tools on the zoomed eyebrow: each in-hand picture puts its
// drawn working end on the probe the tool carries (for the tools whose own
// box meets the target, on that box).

#include "aim_Fixture.h"
#include "level7_Fixture.h"

#include "Level7/Level7Tags.h"

namespace level7test {
namespace {

class Level7Aim : public Level7Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level7Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const int n = GetParam();
    enterZoomScene();
    waitForPlay();
    playZoomUpTo(n);
    settle(n);
    wait(0.3);
    // Low on the screen, away from the eyebrow.
    const Vec2 finger(300, 300);
    down(home(n));
    aimtest::carryAndHold(*this, home(n), finger);
    ASSERT_EQ(tool(n)->getTag(), TOOL_HELD_TAG);
    const bool probed = n == 3 || n == 6 || n == 8 || n == 9;
    EXPECT_TRUE(aimtest::onProbe({7, "tool " + std::to_string(n), tool(n), screenOf(finger),
                                  aimtest::worldBox(probed ? zoom()->probeSprite : tool(n))}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level7Aim, ::testing::Range(2, 10));

}  // namespace
}  // namespace level7test
