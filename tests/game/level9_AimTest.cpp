// Level 9's held tools: each in-hand picture, held away from its ring, puts
// its drawn working end on the drag marker the drop test uses.

#include "aim_Fixture.h"
#include "level9_Fixture.h"

namespace level9test {
namespace {

class Level9Aim : public Level9Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level9Aim, TheDrawnWorkingEndRidesOnTheDragMarker) {
    SKIP_WITHOUT_PICTURES();
    const int n = GetParam();
    enterAndStart();
    playUpTo(n);
    if (n == 3) zoomTap();
    untilLive(n);
    const Aim aim = aimFor(n, s()->eyeSide, s()->gelPass);
    // Held below its ring, where the marker meets nothing yet.
    const Vec2 finger = aim.finger() + Vec2(0, -200);
    down(slot(n));
    glide(slot(n), finger, 6);
    wait(0.6);  // the pick-up's jelly settles
    move(finger);
    ASSERT_EQ(tool(n)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    EXPECT_TRUE(aimtest::onProbe({9, "tool " + std::to_string(n), tool(n), finger, aimtest::worldBox(s()->dragMarker)}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level9Aim, ::testing::Range(1, 17));

}  // namespace
}  // namespace level9test
