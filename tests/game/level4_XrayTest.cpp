// Level 4's X-ray scene: the bone set by a tap on its arrow in the bone's
// own turned space, the delayed unlocks, the goals that are not the rings,
// and the support.

#include "level4_Fixture.h"

namespace level4test {
namespace {

class Level4Xray : public Level4Test {
protected:
    void SetUp() override {
        Level4Test::SetUp();
        view = enterXray();
        ASSERT_NE(view, nullptr);
    }
    Phase4_Nose3* view = nullptr;
};

// The arrow sits in the bone's space: a tap where the turned arrow shows sets
// the bone, a tap where the arrow would be unturned does not. Two turns:
// the bone's own -10 degrees and a steeper -40.
TEST_F(Level4Xray, TheBoneTapIsTestedInTheBonesSpace) {
    for (float turn : {-10.f, -40.f}) {
        SCOPED_TRACE(turn);
        restart();
        view = enterXray();
        view->boneSprite->setRotation(turn);
        useTweezers();
        EXPECT_EQ(view->arrowDown->getTag(), Phase4_Nose3::ARROW_WAITING);
        EXPECT_TRUE(view->arrowDown->isVisible());
        EXPECT_TRUE(view->arrowUp->isVisible());
        EXPECT_FALSE(view->toolInUse[0]->isVisible());

        // Where the arrow's middle would be on a bone that is not turned.
        const Vec2 unturned = view->boneSprite->getPosition() +
                              (view->arrowDown->getPosition() - view->boneSprite->getAnchorPointInPoints());
        const Vec2 shown = HeadlessRunner::centreOf(view->arrowDown);
        ASSERT_GT(shown.distance(HeadlessRunner::worldPoint(view, unturned)), 20.f);
        tapScreen(HeadlessRunner::worldPoint(view, unturned) + Vec2(turn < -20 ? -25.f : -40.f, -40.f));
        EXPECT_FALSE(Nose_Finish_Tool[8]);
        tapArrow();
        const int64_t set = frame();
        EXPECT_EQ(flagFrame[8], set);
        EXPECT_EQ(view->arrowDown->getTag(), Phase4_Nose3::ARROW_USED);
        EXPECT_EQ(effectFrames("bone fix.mp3"), std::vector<int64_t>{set});
        stepTo(after(set, 0.5));
        EXPECT_FLOAT_EQ(view->boneSprite->getRotation(), turn + 10.f);
        EXPECT_FALSE(view->arrowDown->isVisible());
        EXPECT_FALSE(view->arrowUp->isVisible());
    }
}

// Only once; the up arrow is never a target; while the arrow waits no tool
// can be picked and a release changes nothing.
TEST_F(Level4Xray, TheArrowWaitsAndSetsTheBoneOnce) {
    useTweezers();
    // On the up arrow, clear of the down arrow's box (both in the bone's space).
    const Vec2 onUpOnly(5, 64);
    ASSERT_TRUE(view->arrowUp->getBoundingBox().containsPoint(onUpOnly));
    ASSERT_FALSE(view->arrowDown->getBoundingBox().containsPoint(onUpOnly));
    tapScreen(HeadlessRunner::worldPoint(view->boneSprite, onUpOnly));
    EXPECT_FALSE(Nose_Finish_Tool[8]);
    tap(ointmentIcon);
    EXPECT_EQ(view->activeTool, Phase4_Nose3::ARROW_ARMED);
    EXPECT_EQ(plays("Other button.mp3"), 2);  // the pick and the tweezers' arrival
    tapArrow();
    ASSERT_TRUE(Nose_Finish_Tool[8]);
    const int64_t set = frame();
    EXPECT_EQ(view->handSprite->getPositionX(), 372.f);
    EXPECT_TRUE(view->handSprite->isVisible());
    // The ointment unlocks 1.0 s after the tap.
    stepTo(after(set, 1.0) - 2);
    tap(ointmentIcon);
    EXPECT_EQ(view->activeTool, Phase4_Nose3::ARROW_ARMED);
    EXPECT_EQ(view->nextTool, 0);
    stepTo(after(set, 1.0));
    EXPECT_EQ(view->nextTool, 1);
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_EQ(view->handSprite->getPositionX(), 372.f);
    EXPECT_EQ(hops(view->taskBoard), 1);
    tapScreen(HeadlessRunner::centreOf(view->arrowDown));
    EXPECT_EQ(hops(view->taskBoard), 1);
    EXPECT_EQ(plays("bone fix.mp3"), 1);
}

// The tube's box, 40 left of and 35 below the finger, must hold (390, 640)
// though the ring shows at (390, 680); then the crack fills in 0.7 s and the
// support unlocks 1.0 s later, the hand moving to it.
TEST_F(Level4Xray, TheOintmentAimsAtItsGoalNotTheRing) {
    setBone();
    down(ointmentIcon);
    EXPECT_EQ(view->hintLayer->roundHintSprite->getPosition(), Vec2(390, 680));
    EXPECT_EQ(effectFrames("APPLY THE ANTISEPTIC SOLUTION .mp3"), std::vector<int64_t>{frame()});
    // With the finger 5 above the ring the tube's box misses the goal.
    move({390, 685});
    EXPECT_FALSE(Nose_Finish_Tool[9]);
    move({390, 660});
    const int64_t landed = frame();
    EXPECT_EQ(flagFrame[9], landed);
    EXPECT_EQ(view->activeTool, 0);
    up({390, 660});
    stepTo(after(landed, 0.7));
    EXPECT_FLOAT_EQ(view->ointmentBar->getPercentage(), 100.f);
    EXPECT_EQ(view->nextTool, 1);
    stepTo(after(landed, 1.0));
    EXPECT_EQ(view->nextTool, 2);
    EXPECT_FALSE(view->toolInUse[1]->isVisible());
    EXPECT_FALSE(view->cornerHints[1]->isVisible());
    EXPECT_TRUE(bobsAt(view->handSprite, Vec2(638, 256)));
    EXPECT_EQ(lastPlay("particle ToolComplete.mp3"), after(landed, 1.0));
}

// The support lands at scale 1.15, still turned 90 degrees, and the scene
// fades into the stitching scene 1.0 s later.
TEST_F(Level4Xray, TheSupportLandsAndTheSceneMovesOn) {
    setBone();
    useOintment();
    // Past the pick's 0.3 s squash, which would otherwise end at scale 1.
    down(supportIcon);
    wait(0.3);
    glide(supportIcon, {390, 640}, 6);
    up({390, 640});
    ASSERT_TRUE(Nose_Finish_Tool[10]);
    const int64_t landed = flagFrame[10];
    Sprite* support = view->toolInUse[2];
    EXPECT_EQ(support->getPosition(), Vec2(390, 665));
    EXPECT_FLOAT_EQ(support->getScaleX(), 1.15f);
    EXPECT_FLOAT_EQ(support->getScaleY(), 1.15f);
    EXPECT_EQ(support->getRotation(), 90.f);
    EXPECT_TRUE(support->isVisible());
    EXPECT_FALSE(view->toolIcons[2]->isVisible());
    stepTo(after(landed, 1.0));
    auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
}

}  // namespace
}  // namespace level4test
