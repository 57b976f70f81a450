// Level 4's cut scene: the cotton's rub count, the knife's cut with its
// pause and resume, the hooks and the widening tap.

#include "level4_Fixture.h"

namespace level4test {
namespace {

class Level4Cut : public Level4Test {
protected:
    void SetUp() override {
        Level4Test::SetUp();
        view = enterCut();
        ASSERT_NE(view, nullptr);
    }
    Phase4_Nose2* view = nullptr;
};

// Eighty moves on the line raise the clean nose from 0 to 240; the next one
// finishes task 5. Moves that miss the line count nothing, and a cotton let
// go early keeps what it did.
TEST_F(Level4Cut, EightyOneRubsCleanTheNose) {
    down(cottonIcon);
    for (int i = 0; i < 5; ++i) move({650, 850});
    EXPECT_EQ(view->cleanNoseSprite->getOpacity(), 0);
    for (int i = 0; i < 30; ++i) move(i % 2 ? Vec2(400, 450) : Vec2(370, 450));
    EXPECT_EQ(view->cleanNoseSprite->getOpacity(), 90);
    up({400, 450});
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_EQ(view->cleanNoseSprite->getOpacity(), 90);

    down(cottonIcon);
    EXPECT_EQ(plays("WIPE THE NOSE PROPERLY .mp3"), 1);
    for (int i = 0; i < 50; ++i) move(i % 2 ? Vec2(400, 450) : Vec2(370, 450));
    EXPECT_EQ(view->cleanNoseSprite->getOpacity(), 240);
    EXPECT_FALSE(Nose_Finish_Tool[5]);
    move({370, 450});
    EXPECT_EQ(flagFrame[5], frame());
    EXPECT_EQ(view->cleanNoseSprite->getOpacity(), 255);
    EXPECT_EQ(view->nextTool, 1);
    EXPECT_EQ(hops(view->taskBoard), 1);
}

// "cotton rub.mp3" starts at most once per 0.5 s and is cut off by SetSound
// after 0.5 s; the knife's sound likewise every 0.2 s.
TEST_F(Level4Cut, RubAndCutSoundsArePaced) {
    down(cottonIcon);
    const int64_t first = frame() + 1;
    for (int i = 0; i < 70; ++i) move(i % 2 ? Vec2(400, 450) : Vec2(370, 450));
    EXPECT_EQ(effectFrames("cotton rub.mp3"), (std::vector<int64_t>{first, first + 31, first + 62}));
    EXPECT_FALSE(sound->effects().count(1000));
    up({400, 450});

    restart();
    view = enterCut();
    useCotton();
    // The knife shares the cotton's flag: its sound waits for the cotton's to end.
    wait(0.5);
    startCut();
    const int64_t cutFrom = frame() + 1;
    for (int i = 0; i < 30; ++i) move({441, 460.f - float(i)});
    EXPECT_EQ(effectFrames("knife cut.mp3"), (std::vector<int64_t>{cutFrom, cutFrom + 13, cutFrom + 26}));
}

// The knife follows the finger 105 left of it until its probe covers the
// cut's start; from then on it stays at x 355 and only follows the finger up
// and down, moves at y 464 or more do nothing, and going back up never
// shrinks the bar.
TEST_F(Level4Cut, TheKnifeCutsFromTheTopDown) {
    useCotton();
    down(knifeIcon);
    EXPECT_EQ(effectFrames("make a cut .mp3"), std::vector<int64_t>{frame()});
    move({350, 400});
    EXPECT_TRUE(near(view->toolInUse[1]->getPosition(), {245, 400}));
    EXPECT_TRUE(near(view->knifeProbe->getPosition(), {290, 445}));
    move(knifeStart);
    EXPECT_EQ(view->activeTool, Phase4_Nose2::CUTTING);
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), 1.f);
    EXPECT_TRUE(near(view->knifeProbe->getPosition(), {401, 598}));
    EXPECT_TRUE(near(view->toolInUse[1]->getPosition(), {355, 563}));
    EXPECT_TRUE(parked(view->hintLayer->roundHintSprite));

    move({500, 480});
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), 1.f);
    EXPECT_TRUE(near(view->toolInUse[1]->getPosition(), {355, 563}));
    move({500, 463});
    EXPECT_NEAR(view->cutBar->getPercentage(), 49.55, 0.01);
    EXPECT_TRUE(near(view->toolInUse[1]->getPosition(), {355, 473}));
    move({500, 400});
    const float deep = view->cutBar->getPercentage();
    move({500, 450});
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), deep);
    EXPECT_FALSE(Nose_Finish_Tool[6]);
    move({500, 352});
    EXPECT_EQ(flagFrame[6], frame());
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), 100.f);
    EXPECT_EQ(view->nextTool, 2);
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_EQ(view->handSprite->getPositionX(), 481.f);
}

// Lifting the finger during the cut leaves the knife on the nose with the
// two-way hint; touching the knife again goes on from the same bar.
TEST_F(Level4Cut, TheCutPausesAndGoesOn) {
    useCotton();
    startCut();
    move({441, 420});
    const float reached = view->cutBar->getPercentage();
    const Vec2 knifeAt = view->toolInUse[1]->getPosition();
    up({441, 420});
    EXPECT_EQ(view->activeTool, Phase4_Nose2::CUT_PAUSED);
    EXPECT_TRUE(view->toolInUse[1]->isVisible());
    EXPECT_EQ(view->toolInUse[1]->getPosition(), knifeAt);
    EXPECT_FALSE(parked(view->hintLayer->handSprite));
    EXPECT_TRUE(busy(view->hintLayer->handSprite));
    EXPECT_FALSE(panelShows(settingObj42));

    // A touch elsewhere does nothing.
    down({650, 850});
    move({441, 380});
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), reached);
    up({441, 380});
    EXPECT_EQ(view->activeTool, Phase4_Nose2::CUT_PAUSED);

    down(knifeAt + Vec2(60, 0));
    EXPECT_EQ(view->activeTool, Phase4_Nose2::CUTTING);
    move({441, 410});
    EXPECT_GT(view->cutBar->getPercentage(), reached);
    move({441, 340});
    EXPECT_TRUE(Nose_Finish_Tool[6]);
    EXPECT_EQ(plays("make a cut .mp3"), 1);
}

// The knife's panel place picks it again while the cut is paused: it must go
// back to the start point, which sets the bar to 1 %.
TEST_F(Level4Cut, TheKnifePickedAgainStartsTheCutAgain) {
    useCotton();
    startCut();
    move({441, 420});
    up({441, 420});
    ASSERT_EQ(view->activeTool, Phase4_Nose2::CUT_PAUSED);
    EXPECT_FALSE(view->toolIcons[1]->isVisible());
    down(knifeIcon);
    EXPECT_EQ(view->activeTool, 2);
    up({650, 850});
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_TRUE(view->toolIcons[1]->isVisible());
    startCut();
    EXPECT_FLOAT_EQ(view->cutBar->getPercentage(), 1.f);
}

// The first hook ticks nothing and leaves the panel; the second ticks task 7
// and blinks the hand 30 below it; only a tap on the second hook widens.
TEST_F(Level4Cut, TheHooksAndTheWideningTap) {
    playCutTasks(2);
    drag(firstHookIcon, {228, 491});
    EXPECT_EQ(plays("tap.mp3"), 1);
    EXPECT_TRUE(view->placedHookLeft->isVisible());
    EXPECT_FALSE(view->toolIcons[2]->isVisible());
    EXPECT_FALSE(Nose_Finish_Tool[7]);
    EXPECT_EQ(hops(view->taskBoard), 2);
    EXPECT_EQ(view->nextTool, 3);
    EXPECT_EQ(view->handSprite->getPositionX(), 650.f);

    down(secondHookIcon);
    glide(secondHookIcon, {538, 491}, 6);
    const int64_t placed = flagFrame[7];
    ASSERT_GE(placed, 0);
    EXPECT_EQ(effectFrames("bone fix.mp3"), std::vector<int64_t>{placed});
    EXPECT_EQ(effectFrames("WIDEN THE SCAR .mp3"), std::vector<int64_t>{placed});
    EXPECT_EQ(view->hintLayer->handSprite->getPosition(), Vec2(538, 461));
    EXPECT_FALSE(view->handSprite->isVisible());
    up({538, 491});
    EXPECT_EQ(view->activeTool, Phase4_Nose2::HOOKS_PLACED);

    tap({228, 491});
    EXPECT_FALSE(view->widenedScarSprite->isVisible());
    tap({538, 491});
    const int64_t widened = frame();
    EXPECT_EQ(view->activeTool, Phase4_Nose2::WIDENED);
    EXPECT_TRUE(view->widenedScarSprite->isVisible());
    EXPECT_EQ(view->placedHookLeft->getPositionX(), 223.f);
    EXPECT_EQ(view->placedHookRight->getPositionX(), 543.f);
    stepTo(after(widened, 1.0) - 1);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(after(widened, 1.0));
    EXPECT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
}

// Picked from its panel place again while the scar waits, the second hook
// placed again repeats its tick and prompt, and the scene waits as before.
TEST_F(Level4Cut, TheSecondHookPlacedAgainRepeatsItsTick) {
    playCutTasks(3);
    EXPECT_EQ(hops(view->taskBoard), 3);
    drag(secondHookIcon, {538, 491});
    EXPECT_EQ(view->activeTool, Phase4_Nose2::HOOKS_PLACED);
    EXPECT_EQ(plays("WIDEN THE SCAR .mp3"), 2);
    EXPECT_EQ(hops(view->taskBoard), 4);
    // Let go elsewhere, the hook's icon comes back and the tap waits for it.
    drag(secondHookIcon, {650, 850});
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_TRUE(view->toolIcons[3]->isVisible());
    tap({538, 491});
    EXPECT_FALSE(view->widenedScarSprite->isVisible());
}

}  // namespace
}  // namespace level4test
