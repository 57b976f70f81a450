// Level 9's tool panel: only the current tool at full opacity can be
// picked; a tool let go early goes home the same way whichever it is; the
// ring is a drop target from the pick-up on, at size zero too; the pairs
// change seven times and no more.

#include "level9_Fixture.h"

namespace level9test {
namespace {

TEST_F(Level9Test, AtStartOnlyTheFirstPairShowsAndOnlyToolOneCanBePicked) {
    enterAndStart();
    EXPECT_TRUE(pulsing(tool(1)));
    EXPECT_FALSE(pulsing(tool(2)));
    for (int n = 3; n <= 16; ++n) EXPECT_EQ(tool(n)->getScaleX(), 0.f) << n;
    down(slot(2));
    EXPECT_NE(tool(2)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    EXPECT_FALSE(s()->toolHintBubble->isVisible());
    up(slot(2));
    // Not at full opacity: not available, even as the current tool.
    tool(1)->setOpacity(254);
    down(slot(1));
    EXPECT_NE(tool(1)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    up(slot(1));
    tool(1)->setOpacity(255);
    down(slot(1));
    EXPECT_EQ(tool(1)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    EXPECT_EQ(s()->toolHintBubble->getTextureFileName(), "P9_Tool_Hint_1.png");
    EXPECT_TRUE(s()->toolHintBubble->isVisible());
}

// Let go anywhere before its drop: the bubble hides, the panel's menu shows,
// the tool takes its panel picture back and eases home in 0.2 s, pulsing
// again at once; tools 7 and 15 come back turned as they rest.
struct EarlyRelease {
    int tool;
    float restingTurn;
};
class EarlyReleaseTest : public Level9Test, public ::testing::WithParamInterface<EarlyRelease> {};

TEST_P(EarlyReleaseTest, TheToolGoesHomeAndPulsesAgain) {
    const EarlyRelease c = GetParam();
    enterAndStart();
    playUpTo(c.tool);
    if (c.tool == 3) zoomTap();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(live(c.tool));
    const Vec2 away(650, 420);  // far from every ring
    down(slot(c.tool));
    glide(slot(c.tool), away, 5);
    EXPECT_FALSE(s()->settingsPanel->panelMenu->isVisible());
    EXPECT_TRUE(s()->toolHintBubble->isVisible());
    up(away);
    const int64_t released = frame();
    EXPECT_FALSE(s()->toolHintBubble->isVisible());
    EXPECT_TRUE(s()->settingsPanel->panelMenu->isVisible());
    EXPECT_EQ(tool(c.tool)->getTag(), 0);
    EXPECT_TRUE(pulsing(tool(c.tool)));
    EXPECT_EQ(tool(c.tool)->getRotation(), c.restingTurn);
    stepTo(released + 11);
    EXPECT_NE(tool(c.tool)->getPosition(), slot(c.tool));
    stepTo(released + 12);
    EXPECT_EQ(tool(c.tool)->getPosition(), slot(c.tool));
    EXPECT_EQ(tool(c.tool)->getTextureFileName(), "P9_PanelTool_" + std::to_string(c.tool) + ".png");
    // Nothing else changed: the same tool is picked again.
    EXPECT_EQ(s()->currentTool, c.tool);
    down(slot(c.tool));
    EXPECT_EQ(tool(c.tool)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
}

INSTANTIATE_TEST_SUITE_P(Tools, EarlyReleaseTest,
                         ::testing::Values(EarlyRelease{1, 0}, EarlyRelease{2, 0}, EarlyRelease{3, 0},
                                           EarlyRelease{6, 0}, EarlyRelease{7, 0}, EarlyRelease{12, 0},
                                           EarlyRelease{15, 10}, EarlyRelease{16, 0}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

// The ring is placed at the pick-up at scale 0 and grows after its delay:
// a marker on the ring's very centre hits the zero-size box, one beside it
// only once the ring has grown.
TEST_F(Level9Test, TheRingAtSizeZeroTakesAMarkerOnItsCentre) {
    enterAndStart();
    const Aim aim = aimFor(1);
    // Pick-up and move in one frame: the ring has not grown at all.
    runner.touchDown(slot(1));
    runner.touchMove(aim.finger() + Vec2(9, 0));
    stepFrames(1);
    EXPECT_EQ(ring()->getScaleX(), 0.f);
    EXPECT_EQ(ring()->getPosition(), aim.ring);
    EXPECT_FALSE(s()->dropper[1]->isVisible());
    runner.touchMove(aim.finger());
    stepFrames(1);
    EXPECT_TRUE(s()->dropper[1]->isVisible());  // dropped
    EXPECT_EQ(tool(1)->getTag(), 0);
}

TEST_F(Level9Test, ABesideTheCentreMarkerHitsOnceTheRingHasGrown) {
    enterAndStart();
    const Aim aim = aimFor(1);
    down(slot(1));
    move(aim.finger() + Vec2(9, 0));
    EXPECT_FALSE(s()->dropper[1]->isVisible());
    wait(0.3);
    move(aim.finger() + Vec2(10, 0));
    EXPECT_TRUE(s()->dropper[1]->isVisible());
}

TEST_F(Level9Test, ThePairsChangeSevenTimesAndAnEighthCallDoesNothing) {
    enterAndStart();
    playUpTo(16);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(s()->lastShownTool, 16);
    EXPECT_GT(tool(15)->getScaleX(), 0.f);
    EXPECT_GT(tool(16)->getScaleX(), 0.f);
    s()->TwoToolComplete();
    EXPECT_EQ(s()->lastShownTool, 16);
    EXPECT_GT(tool(16)->getScaleX(), 0.f);
    EXPECT_TRUE(logs.contains("TwoToolComplete: no pair after tool 16"));
    // And the level still ends.
    useBandage();
    wait(1.1);
    EXPECT_TRUE(s()->levelDone);
}

}  // namespace
}  // namespace level9test
