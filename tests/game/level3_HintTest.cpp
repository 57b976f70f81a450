// Level 3's rings: with the held tool's drawn working end brought onto the
// ring's centre, the drop counts (the ring goes, or moves on to the next
// step).

#include "aim_Fixture.h"
#include "level3_Fixture.h"

namespace level3test {
namespace {

struct HintCase {
    const char* name;
    // How many of the scene's tasks are played first, in order; both task lists hold four, so a
    // value above 4 would run past their end.
    int scene, tasksBefore;
    Vec2 pick;
    Sprite* (*held)(Level3Test&);
};
// The two syringe rows share one sprite: after three zoomed tasks it is picked up empty, after the
// fourth, the filling, it is full.
const HintCase kHintCases[] = {
    {"tissue", 1, 0, at::tissueIcon, [](Level3Test& t) { return t.first()->tissueInHand; }},
    {"syringe", 1, 1, at::injectionIcon, [](Level3Test& t) { return t.first()->syringeInHand; }},
    {"marker", 1, 2, at::markerIcon, [](Level3Test& t) { return t.first()->markerInHand; }},
    {"towel", 1, 3, at::towelIcon, [](Level3Test& t) { return t.first()->towelInHand; }},
    {"knife", 2, 2, at::knifeIcon, [](Level3Test& t) { return t.zoomed()->knifeInHand; }},
    {"empty syringe", 2, 3, at::injectionIcon2, [](Level3Test& t) { return t.zoomed()->syringeInHand; }},
    {"filled syringe", 2, 4, at::filledIcon, [](Level3Test& t) { return t.zoomed()->syringeInHand; }},
};

class Level3Hint : public Level3Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level3Hint, TheDrawnWorkingEndOnTheRingCounts) {
    SKIP_WITHOUT_PICTURES();
    const HintCase& c = GetParam();
    startScene(c.scene);
    if (c.scene == 1) playFirstSceneTasks(c.tasksBefore);
    if (c.scene == 2) playZoomedSceneTasks(c.tasksBefore);
    stepUntil([] { return inputOn(); });
    wait(0.5);
    const Vec2 low(450, 250);
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, low);
    // Both points are in screen space, so their difference is how far the finger must still
    // travel.
    Vec2 end, ring;
    ASSERT_TRUE(aimtest::workingEndOf(c.held(*this), end));
    HintAnimation* hints = c.scene == 1 ? first()->hintLayer : zoomed()->hintLayer;
    ASSERT_TRUE(aimtest::hintPoint(hints, ring)) << c.name << " shows no ring";
    // The tool is taken to keep its offset from the finger. The shift is added in screen space,
    // then converted because glide takes layer coordinates: 400 up on screen becomes 500 in the
    // layer at the 0.8 squeeze.
    glide(low, level()->convertToNodeSpace(screenOf(low) + (ring - end)), 8);
    Vec2 now;
    // The finger is still down here, so the moves alone must trigger the drop. A ring shifted by 1
    // or less counts as unmoved.
    const bool counted = !aimtest::hintPoint(hints, now) || now.distance(ring) > 1.f;
    EXPECT_TRUE(counted) << c.name << ": ring at (" << ring.x << ", " << ring.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryRing, Level3Hint, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return aimtest::caseName(info.param.name); });

}  // namespace
}  // namespace level3test
