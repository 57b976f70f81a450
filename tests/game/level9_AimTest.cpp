// Level 9's held tools: each in-hand picture, held away from its ring, puts
// its drawn working end on the drag marker the drop test uses, and brought
// onto the ring's centre it drops there.

#include "aim_Fixture.h"
#include "level9_Fixture.h"

namespace level9test {
namespace {

class Level9Aim : public Level9Test, public ::testing::WithParamInterface<int> {
protected:
    // Tool n live, picked and held still 200 below where its marker meets
    // its ring; that finger.
    Vec2 holdBelowItsRing(int n) {
        enterAndStart();
        playUpTo(n);
        if (n == 3) zoomTap();
        untilLive(n);
        const Vec2 finger = aimFor(n, s()->eyeSide, s()->gelPass).finger() + Vec2(0, -200);
        down(slot(n));
        aimtest::carryAndHold(*this, slot(n), finger, 6);
        return finger;
    }
};

TEST_P(Level9Aim, TheDrawnWorkingEndRidesOnTheDragMarker) {
    SKIP_WITHOUT_PICTURES();
    const int n = GetParam();
    // Held below its ring, where the marker meets nothing yet.
    const Vec2 finger = holdBelowItsRing(n);
    ASSERT_EQ(tool(n)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    EXPECT_TRUE(aimtest::onProbe({9, "tool " + std::to_string(n), tool(n), finger, aimtest::worldBox(s()->dragMarker)}));
}

// The drawn working end brought onto the centre of the ring: the drop counts.
TEST_P(Level9Aim, TheDrawnWorkingEndOnTheRingCounts) {
    SKIP_WITHOUT_PICTURES();
    const int n = GetParam();
    const Vec2 low = holdBelowItsRing(n);
    Vec2 end, ring;
    ASSERT_TRUE(aimtest::workingEndOf(tool(n), end));
    ASSERT_TRUE(aimtest::hintPoint(s()->hintLayer, ring));
    glide(low, low + (ring - end), 6);
    // Taken from the hand, held on where it works with the ring gone (the
    // liquids), or rubbing (the towel).
    Vec2 still;
    const bool counted = tool(n)->getTag() != Phase9EyeSurgery::TOOL_HELD_TAG ||
                         !aimtest::hintPoint(s()->hintLayer, still) || !inputOn() ||
                         (n == 2 && s()->redPart[s()->eyeSide]->getOpacity() < 255);
    EXPECT_TRUE(counted) << "tool " << n << ": ring at (" << ring.x << ", " << ring.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level9Aim, ::testing::Range(1, 17));

}  // namespace
}  // namespace level9test

namespace level9test {
namespace {

// The zoom's instruments show the in-hand pictures and hang from their
// anchors, where the scene puts them on the eye and along the passes: the
// drawn working end is there.
TEST_F(Level9Test, TheZoomInstrumentsHangFromTheirDrawnTips) {
    SKIP_WITHOUT_PICTURES();
    enterAndStart();
    Phase9EyeSurgery* v = s();
    Sprite* const instruments[] = {v->zoomPen, v->zoomTool8, v->zoomTool10, v->zoomTool11, v->zoomTool12, v->zoomTool13};
    for (Sprite* tool : instruments) {
        Vec2 end;
        ASSERT_TRUE(aimtest::workingEndOf(tool, end)) << tool->getTextureFileName();
        const Vec2 anchor = tool->getParent()->convertToWorldSpace(tool->getPosition());
        EXPECT_LT(end.distance(anchor), 6.f) << tool->getTextureFileName() << ": tip (" << end.x << ", " << end.y
                                             << "), anchor (" << anchor.x << ", " << anchor.y << ")";
    }
}

}  // namespace
}  // namespace level9test
