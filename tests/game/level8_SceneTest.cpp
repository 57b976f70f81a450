// Level 8's scene as it is built and left: the layout, the way in from the
// level list, the small board under the offset the previous scene left,
// HOME, and the back key against the scene's busy moments and the board.

#include "Level1/phase1Eyeview1.h"
#include "Level7/Phase7ZoomView.h"
#include "Menus/Level_Screen.h"
#include "Menus/LoadingScene.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "level8_Fixture.h"
#include "platform/TransitionRoundFade.h"

namespace level8test {
namespace {

class Level8Scene : public Level8Test {
protected:
    bool leftForTheLevelList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        if (!fade) fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
        return fade && gametest::layerIn<Level_Screen>(fade->getInScene());
    }
    void openBoard() {
        runner.tap(HeadlessRunner::centreOf(hip()->injuryBoard->smallBoardItem));
        stepFrames(1);
    }
};

TEST_F(Level8Scene, BuildsTheBodyTheTrayAndTheHiddenCalendar) {
    enterHipScene();
    Phase8HipSurgery* h = hip();
    ASSERT_NE(h, nullptr);
    const auto names = host->callNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "sendScreen(lumaveil : Ps_lips_File)"), names.end());
    EXPECT_FLOAT_EQ(h->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(h->background->getScaleY(), 1.3f);
    EXPECT_EQ(h->settingPanel->homeItem->getPosition(), Vec2(100, 1090));
    EXPECT_EQ(h->settingPanel->previousItem->getPosition(), Vec2(100, 990));
    EXPECT_EQ(h->settingPanel->nextItem->getPosition(), Vec2(750, 1090));
    EXPECT_EQ(h->settingPanel->nextItem->getScale(), 0.f);
    EXPECT_EQ(h->getChildByTag(PANEL_TAG), h->settingPanel);
    EXPECT_EQ(h->blankets[1]->getPosition(), Vec2(-184, 525));
    EXPECT_EQ(h->stitchMarks[6]->getPosition(), Vec2(370, 543));
    for (int j = 1; j <= 6; ++j) EXPECT_FALSE(h->stitchMarks[j]->isVisible());
    EXPECT_EQ(h->probe->getLocalZOrder(), -100);
    EXPECT_FLOAT_EQ(h->probe->getScale(), 0.3f);
    // Tools 5 to 8 take the same row, at scale 0 until the tray change.
    const float slots[9] = {0, 165, 339, 495, 606, 162, 294, 468, 621};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(tool(k)->getPosition(), Vec2(slots[k], 215)) << k;
        EXPECT_EQ(tool(k)->getScale(), k <= 4 ? 1.f : 0.f) << k;
    }
    EXPECT_EQ(h->swabRedPart->getParent(), tool(1));
    EXPECT_EQ(h->swabRedPart->getOpacity(), 0);
    EXPECT_EQ(h->creamSpread->getScale(), 0.f);
    EXPECT_EQ(h->creamSpread->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(h->calendarLayer->getLocalZOrder(), 10);
    EXPECT_EQ(h->calendarLayer->getPosition(), Vec2(0, 1500));
    EXPECT_EQ(h->dayMarker->getPosition(), Vec2(292, 632));
    EXPECT_FALSE(h->toolUseHint->isVisible());
    EXPECT_EQ(h->stitchCount, 1);
    EXPECT_EQ(h->dayCount, 1);
    EXPECT_EQ(h->currentTool, 1);
}

// Input comes back when the fade ends; the scene's own switch-on at 3.0 s
// changes nothing.
TEST_F(Level8Scene, InputComesBackWhenTheFadeEnds) {
    enterHipScene();
    stepUntil(inputOn);
    EXPECT_EQ(frame(), sceneStart + 62);
    EXPECT_EQ(inputChangesSince(sceneStart + 1), (std::vector<std::pair<int64_t, bool>>{{sceneStart + 62, true}}));
    stepTo(at(3.0) + 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(Level8Scene, TheLevelListLeadsIntoTheScene) {
    replaceSceneScaled(Level_Screen::createScene());
    stepFrames(1);
    Level_Screen::navigation_Method(8);
    EXPECT_EQ(whichLevel, 8);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(gametest::layerIn<Phase8HipSurgery>(fade->getInScene()), nullptr);
}

// The small board stands at 750 + whatever I5_Height the scene before left:
// the scene keeps the value it finds.
struct BoardPlace {
    const char* before;
    int heightBefore;
    std::function<Scene*()> scene;
    int wholeLevel;
    float boardY;
};

class Level8BoardPlace : public Level8Scene, public ::testing::WithParamInterface<BoardPlace> {};

TEST_P(Level8BoardPlace, SmallBoardStandsUnderTheOffsetLeftBehind) {
    const BoardPlace& c = GetParam();
    I5_Height = c.heightBefore;
    whichLevel = c.wholeLevel;
    var_i = c.wholeLevel;
    enter(c.scene());
    stepUntil(inputOn);
    // As the level list's icon (or level 7's NEXT) leaves it.
    var_i = 8;
    Level_Screen::navigation_Method(8);
    stepFrames(1);
    stepUntil(inputOn);
    ASSERT_NE(hip(), nullptr);
    EXPECT_EQ(hip()->injuryBoard->smallBoardMenu->getPosition(), Vec2(70, c.boardY));
    EXPECT_EQ(I5_Height, int(c.boardY) - 750);
}

INSTANTIATE_TEST_SUITE_P(
    Before, Level8BoardPlace,
    ::testing::Values(BoardPlace{"level1", 0, [] { return phase1Eyeview1::scene(); }, 1, 794},
                      // Levels 5 and 6 leave 0 behind; level 7 keeps it.
                      BoardPlace{"level7_after_0", 0, [] { return Phase7ZoomView::createScene(); }, 7, 750},
                      BoardPlace{"level7_after_the_list", 44, [] { return Phase7ZoomView::createScene(); }, 7, 794}),
    [](const auto& info) { return std::string(info.param.before); });

TEST_F(Level8Scene, HomeGoesThroughTheLoadingScreenToTheLevelList) {
    startPlaying();
    playUpTo(2);
    runner.tap(HeadlessRunner::centreOf(hip()->settingPanel->homeItem));
    stepFrames(1);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(but_Finish_Tool[k]) << k;
    stepUntil([] { return shown<LoadingScene>() != nullptr; });
    EXPECT_NE(shown<LoadingScene>(), nullptr);
    stepUntil([] { return shown<Level_Screen>() != nullptr; });
    EXPECT_NE(shown<Level_Screen>(), nullptr);
}

// The back key (any released key) at moments when the scene is idle or busy.
struct KeyMoment {
    const char* moment;
    double at;
    KeyCode key;
    bool leaves;
};
class Level8BackKey : public Level8Scene, public ::testing::WithParamInterface<KeyMoment> {};

TEST_P(Level8BackKey, LeavesForTheLevelListOnlyWhenTheSceneIsIdle) {
    const KeyMoment& c = GetParam();
    enterHipScene();
    stepTo(at(c.at));
    key(c.key);
    EXPECT_EQ(leftForTheLevelList(), c.leaves);
    EXPECT_EQ(gametest::stopAllCount(*sound), c.leaves ? 1 : 0);
    if (c.leaves) {
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(hip()->keyListener->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, Level8BackKey,
                         ::testing::Values(KeyMoment{"during the fade in", 0.5, KeyCode::BACK, false},
                                           KeyMoment{"while the opening prompt waits", 1.5, KeyCode::BACK, false},
                                           KeyMoment{"once the prompt has played", 1.9, KeyCode::BACK, true},
                                           KeyMoment{"any other key alike", 1.9, KeyCode::A, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Level8Scene, BackKeyWithTheBoardOpenOnlyClosesItThenWaitsHalfASecond) {
    startPlaying();
    stepTo(at(2.0));
    openBoard();
    ASSERT_TRUE(hip()->injuryBoard->boardPopupOpen);
    EXPECT_FALSE(hip()->settingPanel->isVisible());
    key();
    const int64_t closed = frame();
    EXPECT_FALSE(hip()->injuryBoard->boardPopupOpen);
    EXPECT_TRUE(hip()->settingPanel->isVisible());
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(closed + 29);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    key();
    EXPECT_TRUE(leftForTheLevelList());
}

// The busy marker's windows during play: the key does nothing inside them
// and leaves right after.
struct BusyWindow {
    const char* what;
    int tool;      // the task the window belongs to
    int frames;    // how long the marker runs
};
class Level8BusyKey : public Level8Scene, public ::testing::WithParamInterface<BusyWindow> {};

TEST_P(Level8BusyKey, BackKeyWaitsForTheBusyMarker) {
    const BusyWindow& c = GetParam();
    startPlaying();
    stepTo(at(2.0));
    playUpTo(c.tool);
    int64_t start = -1;
    switch (c.tool) {
        case 1:  // one rub over the wound
            down(home(1));
            move(swabRub[0]);
            start = frame();
            up(swabRub[0]);
            break;
        case 7:  // one stitch pulled
            pullStitch(1);
            start = frame() - 1;
            break;
        default:  // the bandage tapped away after the calendar
            dropBandage();
            stepUntil(inputOn);
            tap(Vec2(277, 537));
            start = frame() - 1;
            break;
    }
    ASSERT_GT(hip()->background->getNumberOfRunningActions(), 0u);
    stepTo(start + c.frames - 1);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(start + c.frames + 1);
    key();
    EXPECT_TRUE(leftForTheLevelList());
}

INSTANTIATE_TEST_SUITE_P(Windows, Level8BusyKey,
                         ::testing::Values(BusyWindow{"rub_sound", 1, 33}, BusyWindow{"stitch_pulled", 7, 18},
                                           BusyWindow{"bandage_tapped", 6, 30}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace level8test
