// The level's own board, the back key, the input-off windows and the popup
// flags against the settings panel.

#include "Layers/SettingPanel.h"
#include "Menus/LoadingScene.h"
#include "Menus/Level_Screen.h"
#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Board : public Level5Test {
protected:
    const Vec2 smallBoardAt{719, 976};
    // Inside the close button's box, off its centre (a closed, zero-size
    // box still holds its own centre).
    const Vec2 closeAt{640, 830};
    bool leaving() const { return dynamic_cast<TransitionRoundFade*>(director()->getRunningScene()) != nullptr; }
};

TEST_F(Level5Board, StartsClosedWithOnlyTheSmallButtonPulsing) {
    enter();
    PimpleView* v = view();
    EXPECT_EQ(v->smallBoard->getPosition(), smallBoardAt);
    EXPECT_GT(v->smallBoard->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(v->treatmentBoard->getScaleX(), 0.f);
    EXPECT_EQ(v->boardShade->getScaleX(), 0.f);
    EXPECT_EQ(v->boardCloseButton->getScaleX(), 0.f);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_FALSE(v->boardTicks[k]->isVisible());
        EXPECT_EQ(v->boardTicks[k]->getOpacity(), 0);
    }
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(v->stage, 2);
    EXPECT_FALSE(v->keyListener->isEnabled());
    EXPECT_FALSE(v->touchListener->isEnabled());
}

TEST_F(Level5Board, OpensWithTheTicksDoneSoFarAndItsCloseStopsThePulseForGood) {
    enterAndWait();
    PimpleView* v = view();
    openBottle();  // task 7 done
    waitForTouch();
    tap(smallBoardAt);
    const int64_t open = frame();
    EXPECT_EQ(v->treatmentBoard->getScaleX(), 1.f);
    EXPECT_TRUE(Yes_Open_popup);
    EXPECT_FALSE(v->touchListener->isEnabled());  // 0.3 s
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 1u);
    EXPECT_TRUE(v->boardTicks[7]->isVisible());
    EXPECT_EQ(v->boardTicks[7]->getOpacity(), 255);
    EXPECT_EQ(ticksShown(), 1);
    stepUntil([&] { return v->touchListener->isEnabled(); });
    EXPECT_EQ(frame(), open - 1 + frameOf(0.3));

    // While it is open nothing else answers: no pick, no move.
    tap(home(3));
    EXPECT_TRUE(v->panelTools[3]->isVisible());
    EXPECT_EQ(v->heldTool, 0);

    // A panel press while the board is open only silences the effects.
    const int stops = gametest::stopAllCount(*sound);
    Scene* running = director()->getRunningScene();
    v->settingPanel->ActionOnSettingPanel(v->settingPanel->homeItem);
    step(2);
    EXPECT_EQ(gametest::stopAllCount(*sound), stops + 1);
    EXPECT_EQ(director()->getRunningScene(), running);
    EXPECT_EQ(director()->getNextScene(), nullptr);

    tap(closeAt);
    EXPECT_EQ(v->treatmentBoard->getScaleX(), 0.f);
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(v->boardTicks[7]->getOpacity(), 0);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 2u);
    wait(0.6);
    EXPECT_EQ(v->smallBoard->getNumberOfRunningActions(), 0u);
    // It still opens the board.
    tap(smallBoardAt);
    EXPECT_TRUE(Yes_Open_popup);
}

TEST_F(Level5Board, BackKeyClosesTheOpenBoardSilentlyThenWaitsASecondThenLeaves) {
    enterAndWait();
    PimpleView* v = view();
    tap(smallBoardAt);
    ASSERT_TRUE(Yes_Open_popup);
    const size_t sounds = sound->events().size();
    key();
    const int64_t closed = frame();
    EXPECT_EQ(v->treatmentBoard->getScaleX(), 0.f);
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(sound->events().size(), sounds);
    EXPECT_GT(v->smallBoard->getNumberOfRunningActions(), 0u);  // still pulsing
    stepTo(closed + frameOf(1.0) - 2);
    key();
    step();
    EXPECT_FALSE(leaving());
    stepTo(closed + frameOf(1.0) + 1);
    key();
    step();
    EXPECT_TRUE(leaving());
    EXPECT_FALSE(v->touchListener->isEnabled());
    EXPECT_FALSE(v->keyListener->isEnabled());
    // No effect is stopped (the new level list starts its music).
    for (size_t i = sounds; i < sound->events().size(); ++i) {
        EXPECT_NE(sound->events()[i].kind, RecordingSoundBackend::Kind::StopAll);
        EXPECT_NE(sound->events()[i].kind, RecordingSoundBackend::Kind::StopEffect);
    }
    stepUntil([] { return shown<Level_Screen>() != nullptr; });
    EXPECT_NE(shown<Level_Screen>(), nullptr);
}

TEST_F(Level5Board, BackKeyWorksFromOneSecondOnAndTouchFromThree) {
    enter();
    PimpleView* v = view();
    stepTo(at(1.0) - 1);
    key();
    step();
    EXPECT_FALSE(leaving());
    EXPECT_TRUE(v->keyListener->isEnabled());
    // Touches before 3.0 s reach nothing.
    stepTo(at(2.9));
    tap(home(2));
    EXPECT_EQ(v->boardTicks[7]->isVisible(), false);
    stepTo(at(3.0));
    tap(home(2));
    EXPECT_TRUE(v->boardTicks[7]->isVisible());
    key();
    step();
    EXPECT_TRUE(leaving());
}

TEST_F(Level5Board, TheLevelEndFlashesTheBoardAndPanelPressesThenOnlySilence) {
    enterAndWait();
    playUpTo(8);
    PimpleView* v = view();
    const int64_t pick = pickAMask(2);
    EXPECT_TRUE(ispopupopen);
    EXPECT_EQ(v->faceMask->getTextureFileName(), "PV_Mask2.png");
    // HOME while the mask waits: the effects stop, nothing else.
    const int stops = gametest::stopAllCount(*sound);
    Scene* running = director()->getRunningScene();
    v->settingPanel->ActionOnSettingPanel(v->settingPanel->homeItem);
    step(2);
    EXPECT_EQ(gametest::stopAllCount(*sound), stops + 1);
    EXPECT_EQ(director()->getRunningScene(), running);

    // Play ends at 3.2 s, the level at 4.2 s: the board is open for 0.3 s.
    std::vector<int64_t> openFrames;
    for (int64_t f = frame(); f < pick + frameOf(5.0); f = frame()) {
        step();
        if (Yes_Open_popup) openFrames.push_back(frame());
    }
    ASSERT_FALSE(openFrames.empty());
    // It opens on the first step after the level end and closes 0.3 s after it.
    EXPECT_EQ(openFrames.front(), pick + frameOf(4.2) + 1);
    EXPECT_EQ(openFrames.back(), pick + frameOf(4.5) - 1);
    EXPECT_EQ(openFrames.size(), size_t(frameOf(0.3) - 1));
    EXPECT_FALSE(ispopupopen);
    EXPECT_EQ(ticksShown(), 7);
    EXPECT_EQ(v->treatmentBoard->getScaleX(), 0.f);
    EXPECT_TRUE(pulsing(v->settingPanel->nextItem));

    // NEXT now leads into level 6.
    v->settingPanel->ActionOnSettingPanel(v->settingPanel->nextItem);
    EXPECT_EQ(whichLevel, 6);
}

TEST_F(Level5Board, HomeLeavesThroughTheLoadingScreenMidLevel) {
    enterAndWait();
    playUpTo(4);
    PimpleView* v = view();
    // HOME stands in the panel's top-left corner: (100, 1200) in the panel,
    // which the tall-screen layout moves 44 left and 120 down.
    const Vec2 homeAt = v->settingPanel->homeItem->getPosition() + v->settingPanel->getPosition();
    EXPECT_EQ(homeAt, Vec2(56, 1080));
    tap(homeAt);
    stepUntil([] { return layerIn<LoadingScene>(shownScene()) != nullptr; }, 120);
    EXPECT_NE(layerIn<LoadingScene>(shownScene()), nullptr);
}

// Touch comes back when the latest request says: each later request
// replaces the pending switch-on.
TEST_F(Level5Board, TouchLocksAreReArmedByTheLatestRequest) {
    enterAndWait();
    PimpleView* v = view();
    openBottle();
    dipSwab();
    pick(3);
    for (int i = 1; i <= 7; ++i) {
        move(fingerFor(3, spot(i)) + Vec2(0, -40));
        rubAlcohol(i, i == 7 ? 30 : 31);
    }
    move(fingerFor(3, spot(7)));
    const int64_t last = frame();
    ASSERT_EQ(v->spotsDone, -1);
    EXPECT_FALSE(v->touchListener->isEnabled());
    // 5 s asked at the seventh spot, 0.6 s asked 0.2 s later: back at 0.8 s.
    const int64_t back = stepUntil([&] { return v->touchListener->isEnabled(); });
    EXPECT_EQ(back, last + frameOf(0.2) + frameOf(0.6));

    // A release with a tool locks 0.6 s; a board open inside it 0.3 s from then.
    playUpTo(4);
    pick(5);
    up(Vec2(600, 300));
    const int64_t release = frame();
    EXPECT_FALSE(v->touchListener->isEnabled());
    EXPECT_EQ(stepUntil([&] { return v->touchListener->isEnabled(); }), release + frameOf(0.6));
}

}  // namespace
}  // namespace level5test
