// Level 6's own board and back key: the start lock against the key, the
// board opened and closed by its button, its close button and the key, the
// second of busy after the key, presses on the panel while it is open.

#include "level6_Fixture.h"

#include "Menus/Level_Screen.h"
#include "Menus/LoadingScene.h"
#include "engine/MenuItemImage.h"

namespace level6test {
namespace {

// These tests drive the level's pop-up board and its ways out, by button, back key and panel, and
// read the result from the global Yes_Open_popup, the board's scale and the director's scenes. The
// helpers here only look or open: a test first enters the scene and waits out the start lock, then
// opens the board, then acts. Leaving is judged by the scene inside the round fade, so a fade to
// some other screen does not count as the level list.
class Level6Board : public Level6Test {
protected:
    // A fade just asked for is still the director's next scene and becomes the running one a frame
    // later, so both places are looked at.
    bool leftForTheLevelList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        if (!fade) fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
        return fade && layerIn<Level_Screen>(fade->getInScene());
    }
    // Opening switches the scene's touch listener off for 18 frames, hence the second wait. A
    // failed ASSERT returns from this helper only; the calling test runs on.
    void openBoard() {
        waitForTouch();
        tap(Vec2(208, 841));
        ASSERT_TRUE(Yes_Open_popup);
        waitForTouch();
    }
    // Opacity is apart from visibility: a tick can be opaque here and still be hidden, which
    // shownTicks() counts.
    bool ticksOpaque(uint8_t opacity) const {
        for (int k = 1; k <= 11; ++k)
            if (hv()->ticks[k]->getOpacity() != opacity) return false;
        return true;
    }
};

TEST_F(Level6Board, TheBackKeyDoesNotLeaveDuringTheStartLock) {
    enter();
    // Input comes on two frames after the 1.0 s fade, so this is the first frame past it, still
    // well inside the 8 s lock.
    stepTo(at(1.0) + 3);
    ASSERT_TRUE(hv()->key_listener->isEnabled());
    // key() is true even when the scene ignores the press, so the effect has to be checked
    // separately.
    EXPECT_TRUE(key());
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(at(8.0) - 2);
    EXPECT_TRUE(key());
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(at(8.0));
    const int stops = stopAllCount();
    EXPECT_TRUE(key());
    EXPECT_TRUE(leftForTheLevelList());
    // Levels 5 and 6 leave without switching input or sounds off first.
    EXPECT_EQ(stopAllCount(), stops);
    EXPECT_TRUE(hv()->touch_listener->isEnabled());
}

TEST_F(Level6Board, TheSmallBoardOpensTheBoardWithTheShownTicks) {
    enterAndWaitForPlay();
    useTube();
    waitForTouch();
    openBoard();
    EXPECT_EQ(hv()->board->getScale(), 1.f);
    EXPECT_EQ(hv()->board_backdrop->getScale(), 1.f);
    EXPECT_EQ(hv()->board_close->getScale(), 1.f);
    EXPECT_TRUE(ticksOpaque(255));
    // All eleven ticks are opaque, but only the finished tube task has made its own visible.
    EXPECT_EQ(shownTicks(), 1);
    EXPECT_TRUE(hv()->ticks[1]->isVisible());
}

TEST_F(Level6Board, TheBackKeyClosesTheBoardThenWaitsASecondBeforeItLeaves) {
    enterAndWaitForPlay();
    openBoard();
    ASSERT_TRUE(key());
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(hv()->board->getScale(), 0.f);
    EXPECT_TRUE(ticksOpaque(0));
    EXPECT_FALSE(leftForTheLevelList());
    const int64_t closed = frame();
    // At 60 frames a second, 58 frames is just short of the second and the press is refused; at 60
    // it leaves.
    stepTo(closed + 58);
    EXPECT_TRUE(key());
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(closed + 60);
    EXPECT_TRUE(key());
    EXPECT_TRUE(leftForTheLevelList());
}

TEST_F(Level6Board, TheCloseButtonEndsTheSmallBoardsPulseForGoodAndTheBoardStillOpens) {
    enterAndWaitForPlay();
    openBoard();
    EXPECT_GT(hv()->small_board->getNumberOfRunningActions(), 0u);
    tap(Vec2(600, 800));  // inside the close button, off its centre
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(hv()->board->getScale(), 0.f);
    // One click from opening the board and one from closing it.
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 2u);
    wait(0.6);
    EXPECT_EQ(hv()->small_board->getNumberOfRunningActions(), 0u);
    openBoard();
    EXPECT_EQ(hv()->board->getScale(), 1.f);
}

TEST_F(Level6Board, WhileTheBoardIsOpenOnlyItsCloseButtonTakesATouch) {
    enterAndWaitForPlay();
    openBoard();
    // The same drag from the tube's tray place to the burn squeezes the tube when the board is
    // closed.
    down(Vec2(371, 129));
    glide(Vec2(371, 129), tubeOnBurn, 6);
    up(tubeOnBurn);
    EXPECT_EQ(hv()->active_tool, 0);
    EXPECT_FALSE(hv()->tube_squeezed);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 1u);  // the board's own click
    EXPECT_TRUE(Yes_Open_popup);
}

TEST_F(Level6Board, APanelPressWhileTheBoardIsOpenOnlyStopsSoundsAndClearsTheFlags) {
    enterAndWaitForPlay();
    openBoard();
    // Set by hand so that its clearing shows the press reached the panel.
    eyebrow_Finish_Tool[2] = true;
    const int stops = stopAllCount();
    SettingPanel* panel = hv()->setting_panel;
    const Vec2 home = HeadlessRunner::worldPoint(panel, panel->homeItem->getPosition());
    runner.touchDown(home);
    stepFrames(1);
    runner.touchUp(home);
    stepFrames(2);
    EXPECT_GT(stopAllCount(), stops);
    EXPECT_FALSE(eyebrow_Finish_Tool[2]);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_NE(hv(), nullptr);
}

TEST_F(Level6Board, HomeLeavesThroughTheLoadingScreen) {
    enterAndWaitForPlay();
    SettingPanel* panel = hv()->setting_panel;
    const Vec2 home = HeadlessRunner::worldPoint(panel, panel->homeItem->getPosition());
    runner.touchDown(home);
    stepFrames(1);
    runner.touchUp(home);
    stepFrames(2);
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerIn<LoadingScene>(fade->getInScene()), nullptr);
}

TEST_F(Level6Board, OtherKeysDoNothing) {
    enterAndWaitForPlay();
    openBoard();
    EXPECT_TRUE(key(KeyCode::MENU));
    EXPECT_TRUE(Yes_Open_popup);
    tap(Vec2(600, 800));
    // Outlasts the one-second wait seen after a close by the back key, so that wait cannot be why
    // MENU does nothing.
    wait(1.1);
    EXPECT_TRUE(key(KeyCode::MENU));
    EXPECT_FALSE(leftForTheLevelList());
}

}  // namespace
}  // namespace level6test
