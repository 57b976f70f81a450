// Level 4's stitching scene: the needle fixed on the wound and its five
// stitches, the cream's lock, the cotton piece, the two bandages and the
// level's end.

#include "level4_Fixture.h"

namespace level4test {
namespace {

class Level4Stitches : public Level4Test {
protected:
    void SetUp() override {
        Level4Test::SetUp();
        view = enterStitches();
        ASSERT_NE(view, nullptr);
    }
    Phase4_Nose4* view = nullptr;
};

// Let go before the wound, the needle comes back: its icon (which stays on
// the tray while held, showing the second picture) shows the first picture
// again and pulses; picked again, no voice.
TEST_F(Level4Stitches, TheNeedleLetGoEarlyComesBack) {
    Sprite* icon = view->toolIcons[0];
    const Rect rect = icon->getTextureRect();
    down(needleIcon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(pictureOf(icon), "needleThread2.png");
    EXPECT_FALSE(busy(icon));
    EXPECT_EQ(icon->getTextureRect().size, rect.size);
    move({600, 400});
    EXPECT_TRUE(near(view->toolInUse[0]->getPosition(), {600, 450}));
    up({600, 400});
    EXPECT_EQ(pictureOf(icon), "needleThread1.png");
    EXPECT_TRUE(busy(icon));
    EXPECT_FALSE(view->toolInUse[0]->isVisible());
    EXPECT_TRUE(view->handSprite->isVisible());
    EXPECT_TRUE(panelShows(settingObj44));
    down(needleIcon);
    EXPECT_EQ(plays("STITCH THE SCAR .mp3"), 1);
    EXPECT_EQ(plays("Other button.mp3"), 2);
}

// Fixed once its picture, 50 above the finger, covers stitch point 0. Taps
// during the pick's squash or a stitch's motion do nothing; each stitch
// shows a mark 1.0 s later and the first three heal the wound in pictures
// (its rectangle kept); the fifth ticks task 11 and retires the needle.
TEST_F(Level4Stitches, FiveStitches) {
    down(needleIcon);
    move({405, 500});
    EXPECT_EQ(view->activeTool, 1);
    move({405, 640});
    ASSERT_EQ(view->activeTool, Phase4_Nose4::LOCKED);
    EXPECT_EQ(effectFrames("stick place.mp3"), std::vector<int64_t>{frame()});
    EXPECT_EQ(view->toolInUse[0]->getPosition(), Vec2(405, 670));
    EXPECT_EQ(view->hintLayer->handSprite->getPosition(), Vec2(445, 640));
    up({405, 640});
    EXPECT_TRUE(view->cornerHints[0]->isVisible());
    // Still in the squash that followed the pick.
    tap({405, 670});
    EXPECT_EQ(view->stitchCount, 0);

    const Rect woundRect = view->woundSprite->getTextureRect();
    const char* wound[6] = {"nose_problem4.png", "nose_problem3.png", "nose_problem2.png",
                            "nose_problem1.png", "nose_problem1.png", "nose_problem1.png"};
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        Sprite* needle = view->toolInUse[0];
        stepUntil([needle] { return !busy(needle); });
        EXPECT_EQ(needle->getPosition(), view->stitchPoints[s - 1]);
        tap(view->stitchPoints[s - 1]);
        const int64_t tapped = frame();
        ASSERT_EQ(view->stitchCount, s) << needle->getPosition().x << "," << needle->getPosition().y << " "
                                        << view->activeTool << " " << busy(needle);
        EXPECT_EQ(lastPlay("stitch down.mp3"), tapped);
        tap(view->stitchPoints[s - 1]);
        EXPECT_EQ(view->stitchCount, s);
        stepTo(after(tapped, 1.0) - 1);
        EXPECT_FALSE(view->stitchMarks[s - 1]->isVisible());
        stepTo(after(tapped, 1.0));
        EXPECT_TRUE(view->stitchMarks[s - 1]->isVisible());
        EXPECT_EQ(pictureOf(view->woundSprite), wound[s]);
        EXPECT_EQ(view->woundSprite->getTextureRect().size, woundRect.size);
        EXPECT_EQ(Nose_Finish_Tool[11], s == 5);
        if (s == 5) { EXPECT_EQ(flagFrame[11], after(tapped, 1.0)); }
    }
    EXPECT_FALSE(view->toolInUse[0]->isVisible());
    EXPECT_EQ(view->toolInUse[0]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(hops(view->taskBoard), 1);
    EXPECT_FALSE(view->cornerHints[0]->isVisible());
    EXPECT_TRUE(bobsAt(view->handSprite, Vec2(298, 306)));
    EXPECT_EQ(view->toolIcons[1]->getOpacity(), 255);
    EXPECT_EQ(pictureOf(view->toolIcons[0]), "needleThread2.png");
    EXPECT_EQ(view->toolIcons[0]->getOpacity(), 150);
    stepFrames(1);
    // The burst a frame later (its one-shot of delay 0).
    EXPECT_EQ(lastPlay("particle ToolComplete.mp3"), flagFrame[11] + 1);
    // The needle's last place takes no more stitches.
    tap({0, 0});
    EXPECT_EQ(view->stitchCount, 5);
}

// The cream hops the board with no task and locks the tools for 1.5 s; then
// the cotton piece unlocks and the hand moves to it.
TEST_F(Level4Stitches, TheCreamLocksForOneAndAHalfSeconds) {
    useNeedle();
    down(creamIcon);
    EXPECT_FALSE(view->toolIcons[1]->isVisible());
    int64_t reached = -1;
    for (int i = 1; i <= 6 && reached < 0; ++i) {
        move(creamIcon + (Vec2(380, 700) - creamIcon) * (float(i) / 6.f));
        if (view->activeTool == Phase4_Nose4::LOCKED) reached = frame();
    }
    ASSERT_GE(reached, 0);
    up({380, 700});
    EXPECT_EQ(hops(view->taskBoard), 2);
    for (int k = 12; k <= 13; ++k) EXPECT_FALSE(Nose_Finish_Tool[k]);
    EXPECT_EQ(effectFrames("ointment.mp3"), std::vector<int64_t>{reached});
    EXPECT_FALSE(panelShows(settingObj44));

    // Locked: the cotton piece's icon picks nothing, even a frame before.
    stepTo(after(reached, 1.5) - 2);
    tap(cottonPieceIcon);
    EXPECT_EQ(view->activeTool, Phase4_Nose4::LOCKED);
    EXPECT_EQ(plays("cover it with the cotton piece .mp3"), 0);
    stepTo(after(reached, 1.5));
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_EQ(view->nextTool, 2);
    EXPECT_FLOAT_EQ(view->creamTimer->getPercentage(), 100.f);
    EXPECT_TRUE(panelShows(settingObj44));
    EXPECT_TRUE(bobsAt(view->handSprite, Vec2(481, 306)));
    EXPECT_EQ(lastPlay("particle ToolComplete.mp3"), after(reached, 1.5));
    EXPECT_EQ(view->creamDone, 0);
}

// The first bandage shows at (378, 700), sets flag 13 and goes back to the
// tray; picked again it shows the second strip, whose place the ring marks;
// the second sets the flag again, locks the scene, and 2.5 s later the level
// ends.
TEST_F(Level4Stitches, TwoBandagesEndTheLevel) {
    playStitchTasks(3);
    EXPECT_TRUE(bobsAt(view->handSprite, Vec2(650, 306)));
    const int hopsBefore = hops(view->taskBoard);
    placeBandage(1);
    EXPECT_TRUE(Nose_Finish_Tool[13]);
    EXPECT_TRUE(view->bandageTargets[0]->isVisible());
    EXPECT_EQ(view->bandageCount, 1);
    EXPECT_EQ(view->activeTool, 0);
    EXPECT_FALSE(view->toolInUse[3]->isVisible());
    EXPECT_EQ(pictureOf(view->toolInUse[3]), "Use_Bandaids1.png");
    // Fitted to the second strip's picture, which is shorter than the first.
    EXPECT_EQ(view->toolInUse[3]->getContentSize(), view->bandageTargets[1]->getContentSize());
    EXPECT_NE(view->toolInUse[3]->getContentSize(), view->bandageTargets[0]->getContentSize());
    EXPECT_TRUE(busy(view->toolIcons[3]));
    EXPECT_EQ(hops(view->taskBoard), hopsBefore + 1);

    down(bandageIcon);
    EXPECT_EQ(view->hintLayer->roundHintSprite->getPosition(), Vec2(379, 600));
    EXPECT_EQ(plays("PUT ON THE BANDADES.mp3"), 1);
    glide(bandageIcon, {379, 600}, 6);
    const int64_t second = frame();
    up({379, 600});
    EXPECT_TRUE(view->bandageTargets[1]->isVisible());
    EXPECT_EQ(hops(view->taskBoard), hopsBefore + 2);
    EXPECT_EQ(view->activeTool, Phase4_Nose4::LOCKED);
    EXPECT_EQ(effectFrames("WOW MY NOSE IS MUCH BETTER NOW.mp3"), std::vector<int64_t>{second});
    EXPECT_EQ(view->toolIcons[3]->getOpacity(), 255);
    EXPECT_FALSE(busy(view->toolIcons[3]));
    tap(bandageIcon);
    EXPECT_EQ(view->activeTool, Phase4_Nose4::LOCKED);

    MenuItemImage* next = settingObj44->nextItem;
    stepTo(after(second, 2.5) - 1);
    EXPECT_EQ(next->getScale(), 0.f);
    stepTo(after(second, 2.5));
    EXPECT_NE(next->getActionByTag(PULSE_ACTION_TAG), nullptr);
    EXPECT_TRUE(view->taskBoard->boardPopupOpen);
    stepTo(after(second, 2.7));
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{after(second, 2.7)});
}

// With the board's popup open when the level ends, the board ignores it, but
// NEXT pulses and the level burst plays all the same.
TEST_F(Level4Stitches, TheEndWithTheBoardOpen) {
    playStitchTasks(3);
    placeBandage(1);
    placeBandage(2);
    wait(0.5);
    press(view->taskBoard->smallBoardItem);
    ASSERT_TRUE(view->taskBoard->boardPopupOpen);
    wait(2.1);
    EXPECT_NE(settingObj44->nextItem->getActionByTag(PULSE_ACTION_TAG), nullptr);
    wait(0.3);
    EXPECT_EQ(plays("particle LvlComplete.mp3"), 1);
    EXPECT_FALSE(view->taskBoard->levelCompleted);
}

}  // namespace
}  // namespace level4test
