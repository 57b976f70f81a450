// Level 7's zoomed scene: early releases of every tool, the input-off
// windows, tools that stay held after a hit, the back key against the
// board popup and the busy marker, and the rules of the single tasks.

#include <algorithm>

#include "Menus/Level_Screen.h"
#include "level7_Fixture.h"

namespace level7test {
namespace {

class ZoomScene : public Level7Test {
protected:
    void SetUp() override {
        Level7Test::SetUp();
        enterZoomScene();
        scene = zoom();
        ASSERT_NE(scene, nullptr);
        waitForPlay();
    }
    bool leftForTheLevelList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        if (!fade) fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
        return fade && layerIn<Level_Screen>(fade->getInScene());
    }
    // Drags the tool in play (picked at home) to `to` and leaves the finger there.
    void pickAndMove(int n, const Vec2& to) {
        ASSERT_TRUE(down(home(n)));
        move(to);
    }
    Phase7ZoomView* scene = nullptr;
};

// ---- letting go before the task is done -------------------------------------------------

class EarlyRelease : public ZoomScene, public ::testing::WithParamInterface<int> {};

TEST_P(EarlyRelease, SendsTheToolHomePulsingWithItsRestingPicture) {
    const int n = GetParam();
    playZoomUpTo(n);
    ASSERT_EQ(scene->currentTool, n);
    const int flagsBefore = std::count(eyebrow_Finish_Tool + 1, eyebrow_Finish_Tool + 9, true);
    ASSERT_TRUE(down(home(n)));
    EXPECT_EQ(tool(n)->getTag(), TOOL_HELD_TAG);
    EXPECT_TRUE(scene->hintImage->isVisible());
    EXPECT_EQ(pictureOf(scene->hintImage), "P7_HintImage_" + std::to_string(n) + ".png");
    waitForArrows();
    // Away from every target, whatever the tool carries at its offset.
    const Vec2 away(150, 400);
    move(away);
    EXPECT_FALSE(scene->settingsPanel->panelMenu->isVisible());
    EXPECT_EQ(tool(n)->getLocalZOrder(), 10);
    ASSERT_TRUE(up(away));
    const int64_t released = frame();
    EXPECT_EQ(tool(n)->getTag(), 0);
    EXPECT_FALSE(scene->hintImage->isVisible());
    EXPECT_TRUE(scene->settingsPanel->panelMenu->isVisible());
    EXPECT_TRUE(parked(scene->probeSprite));
    EXPECT_FLOAT_EQ(scene->probeSprite->getScale(), 1.f);
    stepTo(released + 12);
    EXPECT_EQ(tool(n)->getPosition(), home(n));
    EXPECT_EQ(pictureOf(tool(n)), "P7_Tool_" + std::to_string(n) + ".png");
    EXPECT_TRUE(pulsing(tool(n)));
    EXPECT_EQ(int(std::count(eyebrow_Finish_Tool + 1, eyebrow_Finish_Tool + 9, true)), flagsBefore);
    // The hints of the pick-up stay where they are.
    switch (n) {
        case 3: EXPECT_FALSE(parked(arrow(1))); break;
        case 5: EXPECT_FALSE(parked(arrow(1))); break;
        case 6: EXPECT_FALSE(parked(arrow(8))); break;
        case 7: EXPECT_FALSE(parked(arrow(1))); break;
        default: EXPECT_FALSE(parked(scene->mainHint->roundHintSprite)); break;
    }
    // And it works from there.
    EXPECT_TRUE(down(home(n)));
    EXPECT_EQ(tool(n)->getTag(), TOOL_HELD_TAG);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, EarlyRelease, ::testing::Range(2, 10),
                         [](const auto& info) { return "Tool" + std::to_string(info.param); });

// ---- input switched off by the scene --------------------------------------------------

struct OffWindow {
    const char* step;
    int tool;                              // the tool in play when it starts
    std::function<void(Level7Test&)> run;  // leaves the frame that switched input off as the last one
    int frames;                            // input comes back at the end of that frame + frames
};

class InputOffWindow : public ZoomScene, public ::testing::WithParamInterface<OffWindow> {};

TEST_P(InputOffWindow, EndsWhenTheSceneSwitchesInputBackOn) {
    const OffWindow& w = GetParam();
    playZoomUpTo(w.tool);
    w.run(*this);
    const int64_t off = frame();
    ASSERT_FALSE(inputOn()) << w.step;
    stepTo(off + w.frames - 1);
    EXPECT_FALSE(down(Vec2(700, 900))) << w.step;  // delivered in the last frame of the window
    EXPECT_TRUE(down(Vec2(700, 900))) << w.step;
    EXPECT_EQ(inputChangesSince(off), (std::vector<std::pair<int64_t, bool>>{{off, false}, {off + w.frames, true}}))
        << w.step;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InputOffWindow,
    ::testing::Values(
        OffWindow{"scissors cut", 3,
                  [](Level7Test& t) {
                      t.down(t.home(3));
                      t.waitForArrows();
                      t.move(t.scissorsTouchFor(1));
                  },
                  150},
        OffWindow{"inside view", 4,
                  [](Level7Test& t) {
                      t.down(t.home(4));
                      while (inputOn()) t.move(t.insideViewTouch);
                  },
                  138},
        OffWindow{"crack part", 5,
                  [](Level7Test& t) {
                      t.down(t.home(5));
                      t.waitForArrows();
                      t.move(t.arrowAt(1));
                  },
                  90},
        OffWindow{"closing the inside body", 6,
                  [](Level7Test& t) {
                      t.down(t.home(6));
                      t.waitForArrows();
                      for (const StapleAim& aim : stapleOrder()) {
                          t.move(Level7Test::staplerTouchFor(aim.probeCentre));
                          t.wait(1.0 / 3.0);
                      }
                      t.stepUntil([] { return !inputOn(); });
                  },
                  150},
        OffWindow{"cream", 8,
                  [](Level7Test& t) {
                      t.down(t.home(8));
                      t.move(t.creamTouch);
                  },
                  60}),
    [](const auto& info) { return std::to_string(info.index); });

using ZoomFadeIn = Level7Test;

TEST_F(ZoomFadeIn, ATouchDuringTheFadeIsNotDelivered) {
    enterZoomScene();
    stepTo(sceneStart + 60);
    EXPECT_FALSE(down(Vec2(181, 123)));
    EXPECT_EQ(zoom()->toolSprites[2]->getTag(), NODE_INVALID_TAG);
    EXPECT_TRUE(down(Vec2(181, 123)));
    EXPECT_EQ(frame(), sceneStart + 62);
    EXPECT_EQ(zoom()->toolSprites[2]->getTag(), TOOL_HELD_TAG);
    // The key listener came on at 1.0 s, with the end of the fade.
    EXPECT_TRUE(zoom()->keyListener->isEnabled());
}

// ---- tools that stay held after a hit -------------------------------------------------

TEST_F(ZoomScene, AfterACutTheScissorsStayHeldAndTheNextDragAnywhereMovesThem) {
    playZoomUpTo(3);
    down(home(3));
    waitForArrows();
    move(scissorsTouchFor(1));
    ASSERT_FALSE(inputOn());
    up(scissorsTouchFor(1));  // lost
    stepUntil(inputOn);
    EXPECT_EQ(tool(3)->getTag(), TOOL_HELD_TAG);
    EXPECT_EQ(tool(3)->getPosition(), home(3));
    EXPECT_EQ(pictureOf(tool(3)), "P7_Tool_3.png");
    // A touch away from them: no pick-up (no click), but the drag moves them.
    const size_t clicks = effectFrames("Other button.mp3").size();
    down(Vec2(650, 300));
    move(Vec2(640, 320));
    EXPECT_EQ(effectFrames("Other button.mp3").size(), clicks);
    EXPECT_NEAR(tool(3)->getPositionX(), 640, 0.01);
    EXPECT_NEAR(tool(3)->getPositionY(), 370, 0.01);
    up(Vec2(640, 320));
    stepFrames(12);
    EXPECT_EQ(tool(3)->getTag(), 0);
    EXPECT_EQ(tool(3)->getPosition(), home(3));
}

struct AfterHit {
    const char* tool;
    int n;
    std::function<void(Level7Test&)> hit;
    bool staysHeld;
};

class HeldAfterHit : public ZoomScene, public ::testing::WithParamInterface<AfterHit> {};

TEST_P(HeldAfterHit, KeepsOrDropsItsHold) {
    const AfterHit& c = GetParam();
    playZoomUpTo(c.n);
    c.hit(*this);
    EXPECT_EQ(tool(c.n)->getTag() == TOOL_HELD_TAG, c.staysHeld) << c.tool;
    stepUntil(inputOn);
    wait(0.5);
    // The same touch goes on (its end never came).
    const Vec2 before = tool(c.n)->getPosition();
    move(Vec2(300, 250));
    const bool moved = tool(c.n)->getPosition() != before;
    EXPECT_EQ(moved, c.staysHeld && scene->currentTool == c.n) << c.tool;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, HeldAfterHit,
    ::testing::Values(AfterHit{"stapler between staples", 6,
                               [](Level7Test& t) {
                                   t.down(t.home(6));
                                   t.waitForArrows();
                                   t.move(Level7Test::staplerTouchFor(stapleOrder()[0].probeCentre));
                               },
                               true},
                      AfterHit{"crack closer", 5,
                               [](Level7Test& t) {
                                   t.down(t.home(5));
                                   t.waitForArrows();
                                   t.move(t.arrowAt(1));
                               },
                               false},
                      AfterHit{"stitch reel", 7,
                               [](Level7Test& t) {
                                   t.down(t.home(7));
                                   t.waitForArrows();
                                   t.move(t.arrowAt(1));
                               },
                               false},
                      // Still tagged, but no longer the tool in play.
                      AfterHit{"cream", 8,
                               [](Level7Test& t) {
                                   t.down(t.home(8));
                                   t.move(t.creamTouch);
                               },
                               true}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- the back key -------------------------------------------------------------------

TEST_F(ZoomScene, BackKeyWithTheBoardOpenOnlyClosesItThenLeavesHalfASecondLater) {
    runner.tap(HeadlessRunner::centreOf(scene->taskBoard->smallBoardItem));
    stepFrames(1);
    ASSERT_TRUE(scene->taskBoard->boardPopupOpen);
    key(KeyCode::SPACE);
    const int64_t closed = frame();
    EXPECT_FALSE(scene->taskBoard->boardPopupOpen);
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(closed + 29);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    key();
    EXPECT_TRUE(leftForTheLevelList());
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(scene->keyListener->isEnabled());
    EXPECT_EQ(stopAllCount(), 1);
}

TEST_F(ZoomScene, BackKeyIsIgnoredWhileTheSceneIsBusy) {
    // The cotton's rub-sound pause.
    down(home(2));
    move(Vec2(500, 660));
    key();
    EXPECT_FALSE(leftForTheLevelList());
    up(Vec2(500, 660));
    // After the last crack part: input is back after 1.5 s, the next tool
    // comes at 2.0 s.
    playZoomUpTo(5);
    closeCrack(1);
    closeCrack(2);
    down(home(5));
    waitForArrows();
    move(arrowAt(3));
    const int64_t lastCrack = frame();
    up(arrowAt(3));
    stepUntil(inputOn);
    key();
    EXPECT_LT(frame(), lastCrack + 120);
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(lastCrack + 121);
    key();
    EXPECT_TRUE(leftForTheLevelList());
}

TEST_F(ZoomScene, BackKeyBetweenTheLastStapleAndTheClosingIsIgnored) {
    playZoomUpTo(6);
    down(home(6));
    waitForArrows();
    for (const StapleAim& aim : stapleOrder()) {
        move(staplerTouchFor(aim.probeCentre));
        wait(1.0 / 3.0);
    }
    ASSERT_EQ(scene->currentTool, 6);
    ASSERT_TRUE(inputOn());
    key();
    EXPECT_FALSE(leftForTheLevelList());
}

// Closing the board with the key stops the busy marker; the steps waiting
// to follow a task go on, and the level can still be finished.
TEST_F(ZoomScene, ClosingTheBoardKeepsTheLevelGoing) {
    playZoomUpTo(5);
    closeCrack(1);
    closeCrack(2);
    down(home(5));
    waitForArrows();
    move(arrowAt(3));
    const int64_t lastCrack = frame();
    up(arrowAt(3));
    stepUntil(inputOn);
    // The board's button is hidden inside the body; a second finger could
    // still have opened the board.
    scene->taskBoard->Popup_Btn_Action();
    key();
    ASSERT_FALSE(scene->taskBoard->boardPopupOpen);
    stepTo(lastCrack + 120);
    EXPECT_EQ(scene->currentTool, 6);
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3").back(), lastCrack + 120);

    useStapler();
    EXPECT_EQ(scene->currentTool, 7);
    useStitchReel();
    useCream();
    usePatch();
    EXPECT_TRUE(eyebrow_Finish_Tool[8]);
    EXPECT_TRUE(pulsing(scene->settingsPanel->nextItem));
}

// ---- single tasks -------------------------------------------------------------------

TEST_F(ZoomScene, CottonMovesOutsideTheWoundCountForNothing) {
    down(home(2));
    for (int i = 0; i < 10; ++i) move(Vec2(300 + 2 * (i % 2), 500));
    EXPECT_EQ(scene->redPart->getOpacity(), 0);
    EXPECT_TRUE(effectFrames("cotton rub.mp3").empty());
    for (int i = 0; i < 10; ++i) move(Vec2(500 + 30 * (i % 2), 660));
    EXPECT_EQ(scene->redPart->getOpacity(), 20);
    EXPECT_TRUE(parked(scene->mainHint->roundHintSprite));
}

TEST_F(ZoomScene, TwoTuftsInOneMoveCutOnlyTheFirst) {
    playZoomUpTo(3);
    down(home(3));
    waitForArrows();
    // The probe where the arrows of tufts 1 and 2 overlap.
    const Rect both = [&] {
        Rect a = arrow(1)->getBoundingBox(), b = arrow(2)->getBoundingBox();
        float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
        return Rect(x0, y0, std::min(a.getMaxX(), b.getMaxX()) - x0, std::min(a.getMaxY(), b.getMaxY()) - y0);
    }();
    ASSERT_GT(both.size.width, 10.f);
    ASSERT_GT(both.size.height, 10.f);
    const Vec2 probe(both.getMidX(), both.getMidY());
    move(probe + Vec2(50, -130));
    EXPECT_TRUE(parked(arrow(1)));
    EXPECT_FALSE(parked(arrow(2)));
    wait(2.1);
    EXPECT_FALSE(scene->cutParts[1]->isVisible());
    EXPECT_TRUE(scene->cutParts[2]->isVisible());
    EXPECT_EQ(effectFrames("scissor.mp3").size(), 1u);
}

TEST_F(ZoomScene, AStaplePointReachedWhileTheStaplerWorksWaitsForALaterMove) {
    playZoomUpTo(6);
    down(home(6));
    waitForArrows();
    const StapleAim& first = stapleOrder()[0];
    const StapleAim& second = stapleOrder()[1];
    move(staplerTouchFor(first.probeCentre));
    const int64_t stapled = frame();
    move(staplerTouchFor(second.probeCentre));
    EXPECT_FALSE(scene->staples[second.point]->isVisible());
    stepTo(stapled + 17);
    move(staplerTouchFor(second.probeCentre));  // frame +18: the stapler has just finished
    EXPECT_FALSE(scene->staples[second.point]->isVisible());
    move(staplerTouchFor(second.probeCentre));
    EXPECT_TRUE(scene->staples[second.point]->isVisible());
    EXPECT_EQ(effectFrames("Stapler Use.mp3").size(), 2u);
}

// Once its part is done and only the task's end is awaited, the tool in play
// cannot be picked again: let go, it would pulse on into the next stage.
TEST_F(ZoomScene, AFinishedStaplerIsNotPickedAgainBeforeTheClosing) {
    playZoomUpTo(6);
    down(home(6));
    waitForArrows();
    for (const StapleAim& aim : stapleOrder()) {
        move(staplerTouchFor(aim.probeCentre));
        wait(1.0 / 3.0);
    }
    up(Vec2(600, 900));
    const int64_t lastStaple = frame();
    stepFrames(15);
    down(home(6));
    EXPECT_EQ(tool(6)->getTag(), 0);
    up(home(6));
    EXPECT_FALSE(pulsing(tool(6)));
    stepTo(lastStaple + 200);
    EXPECT_FLOAT_EQ(tool(6)->getScale(), 0.f);
    EXPECT_GE(tool(7)->getScaleY(), 1.f);  // the next tool, pulsing
}

TEST_F(ZoomScene, TheInsideStageHidesHomeAndTheBoardButton) {
    playZoomUpTo(4);
    down(home(4));
    while (inputOn()) move(insideViewTouch);
    stepUntil(inputOn);
    EXPECT_FALSE(scene->settingsPanel->homeItem->isVisible());
    EXPECT_FALSE(scene->taskBoard->smallBoardItem->isVisible());
    EXPECT_TRUE(scene->settingsPanel->panelMenu->isVisible());
    // A tap where HOME stands presses nothing.
    runner.tap(HeadlessRunner::centreOf(scene->settingsPanel->homeItem));
    stepFrames(1);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_FALSE(logs.contains("TAG NO : 1000"));
}

TEST_F(ZoomScene, AfterTheLevelEndNextLeadsIntoLevelEight) {
    playZoomUpTo(9);
    usePatch();
    ASSERT_TRUE(eyebrow_Finish_Tool[8]);
    // The patch tool is gone; touches only show and hide the panel.
    down(home(9));
    EXPECT_EQ(tool(9)->getTag(), 0);
    up(home(9));
    EXPECT_EQ(scene->currentTool, 9);
    wait(0.6);
    runner.tap(HeadlessRunner::centreOf(scene->settingsPanel->nextItem));
    stepFrames(1);
    EXPECT_EQ(whichLevel, 8);
    EXPECT_TRUE(logs.contains("NEXT"));
    EXPECT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(eyebrow_Finish_Tool[k]) << k;
}

// Stray taps between the tasks (tools picked and let go, empty spots)
// break nothing: the level still plays to its end.
TEST_F(ZoomScene, StrayTapsBetweenTasksLeaveTheLevelPlayable) {
    std::mt19937 random(20261226u);
    const std::function<void()> tasks[] = {[this] { useCotton(); },     [this] { useScissors(); },
                                           [this] { useInsideView(); }, [this] { useCrackCloser(); },
                                           [this] { useStapler(); },    [this] { useStitchReel(); },
                                           [this] { useCream(); },      [this] { usePatch(); }};
    for (const auto& task : tasks) {
        stepUntil(inputOn);
        strayTaps(random, 6);
        task();
    }
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(eyebrow_Finish_Tool[k]) << k;
    EXPECT_TRUE(pulsing(scene->settingsPanel->nextItem));
    EXPECT_EQ(zoom(), scene);
}

}  // namespace
}  // namespace level7test
