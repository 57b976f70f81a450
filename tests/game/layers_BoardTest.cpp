/*
 * Opens, closes and completes the injury board on a headless engine, then checks sprites, flags
 * and sounds at exact frame numbers. An opening starts a stepper that visits one tick every 12
 * frames and stops one step after the last task, and ticks whose task flag is set then grow and
 * sound. Task flags and the level number are globals, so a test sets them before the opening or
 * the board creation that depends on them. Expected times are offsets from the frame of the
 * opening, at 60 frames a second.
 */
#include "Layers/Injury_Board.h"
#include "engine/ParticleSystem.h"
#include "Layers/SettingPanel.h"
#include "layers_Fixture.h"

namespace layerstest {

// Holds a settings panel and a board as siblings in the level layer. Tests that pick no level run
// on level 2, which has five tasks.
class BoardTest : public LayersTest {
protected:
    void SetUp() override {
        // Must come first: it creates the level layer and resets the globals that the lines below
        // fill in again.
        LayersTest::SetUp();
        panel = SettingPanel::create();
        // The tag matters: with another tag on the panel, opening and closing the board leave the
        // panel as it is.
        level->addChild(panel, 1000, PANEL_TAG);
        panel->setSettingPanel(true, true, 1);
        useLevel(2);
    }
    // A new board for `n`, made after the level number is set.
    void useLevel(int n) {
        // The old board has to leave the layer, or it would stay beside the new one and could
        // still react to taps. On the first call there is none yet.
        if (board) board->removeFromParent();
        whichLevel = n;
        var_i = n;
        board = Injury_Board::create();
        level->addChild(board, 500);
    }
    // Opens the popup by a tap on the small board; the frame of the tap.
    int64_t openByTap() {
        tapOn(board->smallBoardItem);
        return frame();
    }
    // Tells whether the callback is scheduled, not whether it makes progress: on level 5 it stays
    // scheduled while the cursor stands still.
    bool stepperRuns() const { return board->isScheduled(&Injury_Board::InjuryBoard_Update); }
    // Finds the particle systems among the board's direct children by their runtime type. The
    // pointers are borrowed from the board, so fetch them again after stepping frames.
    std::vector<ParticleSystem*> bursts() const {
        std::vector<ParticleSystem*> found;
        for (Node* child : board->getChildren()) {
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) found.push_back(p);
        }
        return found;
    }

    SettingPanel* panel = nullptr;
    Injury_Board* board = nullptr;
};

TEST_F(BoardTest, SmallBoardStandsLowerInLevelOne) {
    struct Case {
        int level;
        float y;
    };
    // The 44 equals the I5_Height set by the fixture, so the menu is expected at y 494 in level 1
    // and at 794 in the two others.
    for (const Case& c : {Case{1, 450 + 44}, Case{2, 750 + 44}, Case{9, 750 + 44}}) {
        useLevel(c.level);
        EXPECT_EQ(board->smallBoardMenu->getPosition(), Vec2(70, c.y)) << c.level;
    }
}

// Levels differ only in their data: the big board, the number of ticks and
// where they stand.
TEST_F(BoardTest, EachLevelShowsItsBigBoardAndPlacesItsTicksOnIt) {
    const struct {
        int level;
        int tasks;
    } cases[] = {{1, 9}, {2, 5}, {3, 9}, {4, 13}, {7, 8}, {8, 8}, {9, 14}};
    // Levels 5 and 6 are left out; for level 5, tickPlace has no place even for tick 1.
    for (const auto& c : cases) {
        useLevel(c.level);
        EXPECT_EQ(layers::boardLevel(c.level).tasks, c.tasks);
        // A board holds the big pictures of all nine levels and parks the eight it doesn't need
        // far off the screen.
        for (int i = 1; i <= 9; ++i) {
            const Vec2 expected = i == c.level ? Vec2(384, 512) : Vec2(100000, 100000);
            EXPECT_EQ(board->bigBoardSprites[i]->getPosition(), expected) << c.level << " board " << i;
        }
        const Rect bigBoard = board->bigBoardSprites[c.level]->getBoundingBox();
        for (int k = 1; k <= 16; ++k) {
            Sprite* tick = board->tickSprites[k];
            // Ticks start with no width, so one that has its place on the board stays unseen until
            // it grows.
            EXPECT_EQ(tick->getScaleX(), 0.f);
            if (k > c.tasks) {
                EXPECT_EQ(tick->getPosition(), Vec2(100000, 100000)) << c.level << " tick " << k;
                continue;
            }
            // The picture holds the whole tick at full size.
            const Size t = tick->getContentSize();
            const Vec2 p = tick->getPosition();
            // Two opposite corners inside the picture prove that the whole tick is inside. The
            // corners come from the content size because the bounding box of a tick at scale 0
            // would be empty and would pass almost anywhere.
            EXPECT_TRUE(bigBoard.containsPoint(p - Vec2(t.width / 2, t.height / 2)) &&
                        bigBoard.containsPoint(p + Vec2(t.width / 2, t.height / 2)))
                << c.level << " tick " << k;
        }
    }
    // The popup's background takes the window's touches; its shade reaches
    // past the window's top and bottom, so that in a level layer squeezed to
    // 0.8 about the middle it still covers the whole screen.
    EXPECT_EQ(board->popupBgItem->getBoundingBox().size, Size(768, 1024));
    const Rect shade = board->popupBgItem->getNormalImage()->getBoundingBox();
    EXPECT_FLOAT_EQ(shade.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(shade.getMaxX(), 768.f);
    // Solved for the shade, this asks for a bottom edge at -128 or lower, since 512 - 640 * 0.8 =
    // 0. The next check likewise asks for a top edge at 1152 or higher.
    EXPECT_LE(512.f + (shade.getMinY() - 512.f) * 0.8f, 0.f);
    EXPECT_GE(512.f + (shade.getMaxY() - 512.f) * 0.8f, 1024.f);
}

TEST_F(BoardTest, TickPlacesOfTheTables) {
    const struct {
        int level, tick;
        Vec2 place;
    } cases[] = {
        {1, 1, {353, 727}}, {1, 5, {563, 707}}, {1, 9, {563, 247}}, {2, 3, {503, 487}},  {3, 5, {342, 264}},
        {3, 6, {570, 727}}, {4, 1, {339, 759}}, {4, 13, {564, 245}}, {7, 2, {353, 577}}, {8, 6, {563, 577}},
        {8, 8, {563, 287}}, {9, 7, {563, 753}}, {9, 8, {353, 242}},  {9, 14, {563, 242}},
    };
    for (const auto& c : cases) {
        Vec2 place;
        // An assertion rather than an expectation, so that a missing entry ends the test before
        // the unfilled place is compared.
        ASSERT_TRUE(layers::tickPlace(c.level, c.tick, &place)) << c.level << "/" << c.tick;
        EXPECT_EQ(place, c.place) << c.level << "/" << c.tick;
    }
    // Level 2 has five tasks, so tick 6 is the first one past its end. With no entry to report,
    // the null output pointer is accepted.
    EXPECT_FALSE(layers::tickPlace(2, 6, nullptr));
    EXPECT_FALSE(layers::tickPlace(5, 1, nullptr));
}

TEST_F(BoardTest, TapWithNothingDoneOpensTheEmptyBoardUntilItIsClosed) {
    const int64_t opened = openByTap();
    EXPECT_TRUE(board->boardPopupOpen);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(board->smallBoardMenu->isVisible());
    EXPECT_EQ(effectFrames("tap.mp3"), std::vector<int64_t>{opened});
    EXPECT_EQ(board->boardPopup->getPosition(), Vec2(0, 0));
    // The popup grows to full size in 0.2 s, which is 12 frames.
    stepTo(opened + 12);
    EXPECT_EQ(board->boardPopup->getScale(), 1.f);
    // Five tasks: the stepper stops at step 6.
    EXPECT_EQ(stepUntil([&] { return !stepperRuns(); }), opened + 72);
    // A stepper that ran to its end leaves the cursor at 0, while closing the popup sets it to 1.
    EXPECT_EQ(board->tickCursor, 0);
    // Ten idle seconds show that an ordinary board waits for the player; a completed one would
    // have closed itself by then.
    runner.advance(10.0);
    EXPECT_TRUE(board->boardPopupOpen);
    EXPECT_TRUE(effectFrames("TIC SOUND.mp3").empty());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(board->tickSprites[k]->getScaleX(), 0.f);
}

TEST_F(BoardTest, DoneTasksPopInTurnWithTheirSound) {
    Face_Finish_Tool[1] = Face_Finish_Tool[3] = true;
    const int64_t opened = openByTap();
    // Tick k sounds 0.2 k + 0.4 s after the opening and rests at full size
    // 0.3 s later.
    stepTo(opened + 300);
    // Tick 1 is due at 0.6 s, frame 36, and tick 3 at 1.0 s, frame 60. The undone tick 2 still
    // uses up its step, so tick 3 doesn't move forward.
    EXPECT_EQ(effectFrames("TIC SOUND.mp3"), (std::vector<int64_t>{opened + 36, opened + 60}));
    EXPECT_EQ(board->tickSprites[1]->getScaleX(), 1.f);
    EXPECT_EQ(board->tickSprites[3]->getScaleX(), 1.f);
    for (int k : {2, 4, 5}) EXPECT_EQ(board->tickSprites[k]->getScaleX(), 0.f) << k;
}

TEST_F(BoardTest, TickStartsGrowingThreeTenthsAfterItsStep) {
    Face_Finish_Tool[1] = true;
    const int64_t opened = openByTap();
    // Tick 1 has its step at 12 frames and waits another 18, so its grow begins at frame 30 with
    // no time elapsed yet.
    stepTo(opened + 30);  // 0.5 s: the grow begins
    EXPECT_NEAR(board->tickSprites[1]->getScaleX(), 0.f, 1e-6);
    stepTo(opened + 31);
    EXPECT_GT(board->tickSprites[1]->getScaleX(), 0.01f);
    stepTo(opened + 54);  // 0.9 s: at rest
    EXPECT_EQ(board->tickSprites[1]->getScaleX(), 1.f);
    EXPECT_EQ(board->tickSprites[1]->getNumberOfRunningActions(), 0u);
}

TEST_F(BoardTest, CloseDuringSteppingResetsTheTicksAndReopeningStartsOver) {
    Face_Finish_Tool[1] = Face_Finish_Tool[2] = true;
    const int64_t opened = openByTap();
    // Frame 40 lies inside the grow of tick 1, which runs from 30 to 54, so the close has to cut a
    // moving tick.
    stepTo(opened + 40);
    ASSERT_GT(board->tickSprites[1]->getScaleX(), 0.f);
    tapOn(board->boardCloseItem);
    EXPECT_FALSE(board->boardPopupOpen);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(board->smallBoardMenu->isVisible());
    EXPECT_FALSE(stepperRuns());
    EXPECT_EQ(board->boardPopup->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(board->tickCursor, 1);
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(board->tickSprites[k]->getScaleX(), 0.f);
        EXPECT_EQ(board->tickSprites[k]->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(effectFrames("tap.mp3").size(), 2u);
    // The popup is parked off the screen at once, but its scale needs a moment to run down to 0.
    runner.advance(0.3);
    EXPECT_EQ(board->boardPopup->getScale(), 0.f);

    // Drops the sounds of the first opening, so that the list below holds those of the second one
    // alone.
    sound->clearEvents();
    const int64_t again = openByTap();
    stepTo(again + 300);
    EXPECT_EQ(effectFrames("TIC SOUND.mp3"), (std::vector<int64_t>{again + 36, again + 48}));
}

TEST_F(BoardTest, PopupTakesTouchesWhileOpenAndCloseIsIgnoredWhileClosed) {
    // A close with no popup open must return before it plays the tap sound.
    board->Popup_Close_Action();
    EXPECT_TRUE(effectFrames("tap.mp3").empty());
    openByTap();
    runner.advance(0.3);  // grown to full size
    // Counted after the opening, so the result doesn't depend on whether the opening tap reached
    // the level layer.
    const int seen = level->began;
    tapAt(Vec2(300, 300));
    EXPECT_EQ(level->began, seen);  // the window-sized background claimed it
    board->Popup_Btn_Action();      // opening again while open: nothing
    EXPECT_EQ(effectFrames("tap.mp3").size(), 1u);
}

TEST_F(BoardTest, TouchEndIsLoggedInBoardCoordinates) {
    tapAt(Vec2(123.4f, 567.8f));
    // The coordinates are rounded to the nearest whole number, not cut off: 567.8 is logged as
    // 568.
    EXPECT_TRUE(logs.contains("POSX*123,POSY*568"));
}

TEST_F(BoardTest, TaskDoneHopsTheSmallBoardAndLeavesABurstThereEvenOverTheOpenPopup) {
    openByTap();
    board->Board_Tool_Complete_Action();
    EXPECT_EQ(board->smallBoardMenu->getNumberOfRunningActions(), 1u);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getFileName(), "ToolCompleteParticle.plist");
    EXPECT_EQ(bursts()[0]->getPosition(), board->smallBoardMenu->getPosition());
    // The burst needs a higher z than the popup, or the open popup would cover it.
    EXPECT_GT(bursts()[0]->getLocalZOrder(), board->boardPopup->getLocalZOrder());
    // The hop is in place: back where it was after 1.0 s.
    const Vec2 home = board->smallBoardMenu->getPosition();
    runner.advance(0.5);
    EXPECT_NE(board->smallBoardMenu->getPosition(), home);
    // Together with the 0.5 s above this makes 1.1 s, just past the end of the hop.
    runner.advance(0.6);
    EXPECT_NEAR(board->smallBoardMenu->getPositionY(), home.y, 1e-3);
    EXPECT_EQ(board->smallBoardMenu->getNumberOfRunningActions(), 0u);
    board->Board_Tool_Complete_Action();
    // The first burst is still a child after 1.1 s, so the second one adds to it.
    EXPECT_EQ(bursts().size(), 2u);
}

TEST_F(BoardTest, CompletedBoardOpensWithoutItsCloseButtonAndClosesItselfForGood) {
    Face_Finish_Tool[5] = true;
    sound->clearEvents();
    board->View_Completed();
    const int64_t shown = frame();
    EXPECT_TRUE(board->levelCompleted);
    EXPECT_TRUE(board->boardPopupOpen);
    EXPECT_FALSE(panel->isVisible());
    // Parking the close menu leaves the player no button to close this popup with.
    EXPECT_EQ(board->boardCloseMenu->getPosition(), Vec2(11111111, 111111));
    EXPECT_TRUE(sound->events().empty());  // no sound on this opening
    // Stepper stops at 1.2 s; the board closes itself 1.0 s later.
    EXPECT_EQ(stepUntil([&] { return !board->boardPopupOpen; }), shown + 132);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(board->smallBoardMenu->isVisible());
    // Tick 5 sounds at 0.2 * 5 + 0.4 = 1.4 s, frame 84. That is after the stepper stopped at 72
    // but before the self-close at 132.
    EXPECT_EQ(effectFrames("TIC SOUND.mp3"), std::vector<int64_t>{shown + 84});
}

TEST_F(BoardTest, CompletedBoardIsNotShownWhileThePlayerHasThePopupOpen) {
    openByTap();
    board->View_Completed();
    // The call is dropped entirely: the flag stays false and the close button keeps its place.
    EXPECT_FALSE(board->levelCompleted);
    EXPECT_EQ(board->boardCloseMenu->getPosition(), Vec2(640, 824));
}

TEST_F(BoardTest, BackKeyOnTheCompletedBoardBringsTheSmallBoardBackUntilTheNextSelfClose) {
    board->View_Completed();
    // At 0.5 s the stepper is still running, so no self-close is pending yet and the reopened
    // popup gets its full 132 frames.
    runner.advance(0.5);
    board->Popup_Close_Action();  // the back key
    EXPECT_FALSE(board->boardPopupOpen);
    EXPECT_TRUE(board->smallBoardMenu->isVisible());
    const int64_t reopened = openByTap();
    EXPECT_EQ(board->boardCloseMenu->getPosition(), Vec2(11111111, 111111));
    EXPECT_EQ(stepUntil([&] { return !board->boardPopupOpen; }), reopened + 132);
    EXPECT_FALSE(board->smallBoardMenu->isVisible());
}

TEST_F(BoardTest, PendingSelfCloseOfACompletedBoardClosesAQuicklyReopenedPopup) {
    board->View_Completed();
    const int64_t shown = frame();
    stepTo(shown + 90);  // the stepper has stopped; the self-close is pending
    ASSERT_FALSE(stepperRuns());
    board->Popup_Close_Action();
    const int64_t reopened = openByTap();
    EXPECT_TRUE(board->boardPopupOpen);
    // Closing by hand doesn't cancel the pending self-close. The popup reopens at frame 91 after
    // the first showing and is closed at 132, only 41 frames later.
    EXPECT_EQ(stepUntil([&] { return !board->boardPopupOpen; }), shown + 132);
    EXPECT_LT(frame(), reopened + 132);
    EXPECT_FALSE(board->smallBoardMenu->isVisible());
}

TEST_F(BoardTest, PendingSelfCloseFindingThePopupClosedDoesNothing) {
    board->View_Completed();
    const int64_t shown = frame();
    stepTo(shown + 90);
    board->Popup_Close_Action();
    sound->clearEvents();
    stepTo(shown + 200);
    // A self-close that finds nothing open must not hide the small board, as it does when it
    // closes a popup.
    EXPECT_TRUE(board->smallBoardMenu->isVisible());
    EXPECT_TRUE(sound->events().empty());
}

TEST_F(BoardTest, LevelNineStepsFourteenTicksAndTheUnsetOneStaysHidden) {
    useLevel(9);
    // Level 9 takes its done tasks from EyeBallFinish, not from Face_Finish_Tool as level 2 does.
    for (int k = 1; k <= 13; ++k) EyeBallFinish[k] = true;
    const int64_t opened = openByTap();
    EXPECT_EQ(stepUntil([&] { return !stepperRuns(); }), opened + 12 * 15);
    // Tick 13 sounds at 3.0 s, the very frame in which the stepper stops, so it needs this extra
    // time to reach full size.
    runner.advance(1.0);
    EXPECT_EQ(effectFrames("TIC SOUND.mp3").size(), 13u);
    EXPECT_EQ(board->tickSprites[13]->getScaleX(), 1.f);
    EXPECT_EQ(board->tickSprites[14]->getScaleX(), 0.f);
}

TEST_F(BoardTest, LevelsWithTheirOwnBoardsStepNothing) {
    useLevel(5);
    const int64_t opened = openByTap();
    stepTo(opened + 200);
    // After 200 frames, more than sixteen step intervals, the stepper is still scheduled and the
    // cursor hasn't left 1.
    EXPECT_TRUE(stepperRuns());
    EXPECT_EQ(board->tickCursor, 1);
}

TEST_F(BoardTest, WithoutAPanelSiblingThePanelStepsAreSkipped) {
    // The panel stays in the layer but can no longer be found by its tag, so its visibility must
    // not change.
    panel->setTag(-1);
    openByTap();
    EXPECT_TRUE(panel->isVisible());
    board->Popup_Close_Action();
    EXPECT_TRUE(panel->isVisible());
}

}  // namespace layerstest
