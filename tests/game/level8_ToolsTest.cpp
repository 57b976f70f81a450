// Level 8's tool rules: the swab's count, arrows that become targets only
// half a second after the pick, tools let go anywhere, the locks that cut
// a touch short, the syringe's tap, the screws, the stitch remover (and its
// return, which a pick can no longer cut short), the two pulses on the
// bandage and the spent tube.

#include "level8_Fixture.h"

namespace level8test {
namespace {

using Frames = std::vector<int64_t>;

class Level8Tools : public Level8Test {
protected:
    void SetUp() override {
        Level8Test::SetUp();
        startPlaying();
    }
};

TEST_F(Level8Tools, SwabCountsOnlyMovesOverTheWoundAndKeepsItsStainWhenPutDown) {
    Phase8HipSurgery* h = hip();
    down(home(1));
    // The probe rides 50 above the finger: beside the wound nothing counts.
    for (int i = 0; i < 20; ++i) move(Vec2(i % 2 ? 600 : 620, 492));
    for (int i = 0; i < 20; ++i) move(Vec2(260, i % 2 ? 440 : 445));
    EXPECT_EQ(h->swabRedPart->getOpacity(), 0);
    for (int i = 0; i < 40; ++i) move(swabRub[i % 2]);
    EXPECT_EQ(h->swabRedPart->getOpacity(), 80);
    up(swabRub[1]);
    EXPECT_FALSE(h->swabRedPart->isVisible());
    stepFrames(13);
    EXPECT_EQ(tool(1)->getPosition(), home(1));
    EXPECT_EQ(pictureOf(tool(1)), "P8_PanelTool_1.png");

    // Taken up again it goes on from 80: 35 more moves finish it.
    down(home(1));
    EXPECT_TRUE(h->swabRedPart->isVisible());
    EXPECT_EQ(h->swabRedPart->getOpacity(), 80);
    EXPECT_EQ(rubSwab(), 35);
    EXPECT_TRUE(but_Finish_Tool[1]);
    EXPECT_EQ(h->swabRedPart->getOpacity(), 0);
}

// A tool dragged to its target within 0.5 s of the pick does not hit: its
// arrow reaches its place only after the delay. The same drop a moment
// later does.
struct ArrowCase {
    int tool;
    Vec2 target;  // where the tested sprite must stand
    const char* what;
};

class Level8Arrows : public Level8Test, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // Whether the tool's drop has hit.
    bool hit(int k) {
        Phase8HipSurgery* h = hip();
        switch (k) {
            case 2: return h->injectionSprite->isVisible();
            case 3: return but_Finish_Tool[3];
            case 4: return h->screwSprites[1]->isVisible();
            case 7: return effectFrames("Stitch.mp3").size() > 7;
            default: return !inputOn();  // the needle and the tube switch input off
        }
    }
};

TEST_P(Level8Arrows, BecomeTargetsHalfASecondAfterThePick) {
    const ArrowCase c = GetParam();
    startPlaying();
    playUpTo(c.tool);
    ASSERT_EQ(hip()->currentTool, c.tool);
    down(home(c.tool));
    const int64_t picked = frame() - 1;
    const Vec2 finger = fingerFor(c.tool, c.target);
    move(finger + Vec2(0, -150));
    stepTo(picked + 25);
    move(finger);
    stepTo(picked + 28);
    move(finger + Vec2(1, 0));
    EXPECT_FALSE(hit(c.tool));
    EXPECT_EQ(tool(c.tool)->getTag(), HELD);
    stepTo(picked + 31);
    move(finger);
    EXPECT_TRUE(hit(c.tool));
}

INSTANTIATE_TEST_SUITE_P(EachToolWithAnArrow, Level8Arrows,
                         ::testing::Values(ArrowCase{2, {227, 650}, "syringe"}, ArrowCase{3, {257, 570}, "support"},
                                           ArrowCase{4, {221, 590}, "screw"}, ArrowCase{5, {193, 574}, "needle"},
                                           ArrowCase{7, {223, 576}, "remover"},
                                           ArrowCase{8, {134, 577}, "cream tube"}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// Let go anywhere off its target, every tool goes home with its tray
// picture and can be picked again at once.
TEST_F(Level8Tools, ToolLetGoAnywhereGoesHomeAndStaysUsable) {
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        playUpTo(k);
        settle(k);
        ASSERT_TRUE(down(home(k)));
        wait(0.6);
        move(Vec2(600, 850));
        move(Vec2(650, 900));
        EXPECT_EQ(tool(k)->getTag(), HELD);
        EXPECT_FALSE(hip()->settingPanel->panelMenu->isVisible());
        up(Vec2(650, 900));
        EXPECT_NE(tool(k)->getTag(), HELD);
        EXPECT_TRUE(hip()->settingPanel->panelMenu->isVisible());
        EXPECT_FALSE(hip()->toolUseHint->isVisible());
        stepFrames(13);
        EXPECT_EQ(tool(k)->getPosition(), home(k));
        EXPECT_EQ(pictureOf(tool(k)), k == 1 ? "P8_PanelTool_1.png" : "P8_PanelTool_" + std::to_string(k) + ".png");
        ASSERT_TRUE(down(home(k)));
        EXPECT_EQ(tool(k)->getTag(), HELD);
        up(home(k));
        stepFrames(13);
        for (int t = 1; t <= 8; ++t) EXPECT_FALSE(but_Finish_Tool[t] && t >= k) << t;
    }
}

TEST_F(Level8Tools, OnlyTheCurrentToolCanBePicked) {
    for (int k : {2, 3, 4}) {
        down(home(k));
        EXPECT_NE(tool(k)->getTag(), HELD) << k;
        up(home(k));
    }
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 0u);
    // The second tray's tools stand at scale 0 until the tray change; the
    // touch on tool 5's slot takes up the swab beside it.
    down(home(5));
    EXPECT_NE(tool(5)->getTag(), HELD);
    EXPECT_EQ(tool(1)->getTag(), HELD);
    up(home(5));
}

// A needle drop switches input off for 1.5 s: the touch that made it gets
// no further moves or end, and nothing else (HOME, the board, keys) acts.
TEST_F(Level8Tools, NeedleLockCutsTheTouchShortForOneAndAHalfSeconds) {
    playUpTo(5);
    Phase8HipSurgery* h = hip();
    pick(5);
    move(Vec2(300, 420));
    move(arrowAt(1));
    const int64_t drop = frame();
    ASSERT_FALSE(inputOn());
    EXPECT_NE(tool(5)->getTag(), HELD);
    EXPECT_EQ(tool(5)->getPosition(), Vec2(139, 574));
    EXPECT_FALSE(move(Vec2(500, 800)));
    EXPECT_EQ(tool(5)->getPosition(), Vec2(139, 574));
    EXPECT_FALSE(up(Vec2(500, 800)));
    EXPECT_FALSE(key());
    EXPECT_FALSE(tap(Vec2(70, 794)));
    EXPECT_FALSE(h->injuryBoard->boardPopupOpen);
    stepTo(drop + 89);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(h->needleInjury->isVisible());
    stepTo(drop + 90);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(h->needleInjury->isVisible());
    EXPECT_EQ(effectFrames("Stitch.mp3"), Frames{drop + 90});
    // Home after 0.2 s, pulsing again, and the next stitch can be sewn.
    stepTo(drop + 103);
    EXPECT_EQ(tool(5)->getPosition(), home(5));
    EXPECT_TRUE(pulsing(tool(5)));
    needleOnce();
    EXPECT_TRUE(h->stitchMarks[1]->isVisible());
    EXPECT_EQ(h->stitchCount, 2);
}

TEST_F(Level8Tools, SyringeTapActsOnceAndOnlyOnItsPlunger) {
    playUpTo(2);
    Phase8HipSurgery* h = hip();
    // Before the syringe is set on the hip.
    const size_t before = effectFrames("Other button.mp3").size();
    tap(syringeTap);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), before);
    pick(2);
    dropOn(2, arrowAt(1));
    ASSERT_TRUE(h->injectionSprite->isVisible());
    const size_t clicks = effectFrames("Other button.mp3").size();
    // Beside its square.
    for (const Vec2& p : {Vec2(497, 716), Vec2(519, 694), Vec2(542, 716), Vec2(519, 739)}) tap(p);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), clicks);
    EXPECT_EQ(h->injectionSprite->getOpacity(), 255);
    tap(syringeTap);
    const int64_t tapped = frame() - 1;
    tap(syringeTap);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), clicks + 1);
    stepTo(tapped + 90);
    EXPECT_EQ(effectFrames("injection.mp3").size(), 1u);
    EXPECT_EQ(flagFrame[2], tapped + 84);
}

TEST_F(Level8Tools, AfterTheFirstScrewOnlyTheSecondArrowShows) {
    playUpTo(4);
    Phase8HipSurgery* h = hip();
    pick(4);
    dropOn(4, arrowAt(2));
    EXPECT_TRUE(h->screwSprites[2]->isVisible());
    EXPECT_FALSE(h->screwSprites[1]->isVisible());
    const int64_t set = frame() - 1;
    // Away for a second, and not to be picked meanwhile.
    down(home(4));
    EXPECT_NE(tool(4)->getTag(), HELD);
    up(home(4));
    stepTo(set + 60);
    EXPECT_TRUE(tool(4)->isVisible());
    pick(4);
    EXPECT_TRUE(parked(arrow(2)));
    EXPECT_TRUE(bobsAt(1, h->screwSprites[1]->getPosition() + Vec2(0, 15)));
    dropOn(4, arrowAt(1));
    EXPECT_TRUE(but_Finish_Tool[4]);
    stepTo(flagFrame[4] + 24);
    EXPECT_EQ(pictureOf(h->screwSprites[1]), "P8_Use_Fitt_Ball.png");
}

TEST_F(Level8Tools, LastStitchPulsesTheBandageTwice) {
    playUpTo(5);
    useNeedle();
    stepFrames(15);
    Phase8HipSurgery* h = hip();
    EXPECT_EQ(h->currentTool, 6);
    EXPECT_EQ(tool(5)->getLocalZOrder(), 1);
    EXPECT_EQ(takePulses(tool(6)), 2);
}

TEST_F(Level8Tools, BandageMissingTheWoundGoesHome) {
    playUpTo(6);
    Phase8HipSurgery* h = hip();
    pick(6);
    // Just beside the rectangle (196, 522, 142 x 40) with the 12 x 12 probe.
    for (const Vec2& p : {Vec2(183, 542), Vec2(351, 542), Vec2(267, 509), Vec2(267, 575)}) move(p);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(h->bandageOnBody->isVisible());
    up(Vec2(267, 575));
    stepFrames(13);
    EXPECT_EQ(tool(6)->getPosition(), home(6));
    EXPECT_EQ(tool(6)->getOpacity(), 255);
    dropBandage();
    EXPECT_TRUE(h->bandageOnBody->isVisible());
    EXPECT_EQ(tool(6)->getOpacity(), 250);
}

// While the calendar runs (10 s from the drop) input is off: the back key,
// HOME and the board reach nothing; after it the bandage waits for its tap.
TEST_F(Level8Tools, CalendarRunsTenSecondsWithInputOff) {
    playUpTo(6);
    Phase8HipSurgery* h = hip();
    dropBandage();
    const int64_t laid = frame() - 1;
    const Vec2 homeOnScreen =
        h->settingPanel->homeItem->getParent()->convertToWorldSpace(h->settingPanel->homeItem->getPosition());
    for (double t : {0.5, 3.0, 8.5, 9.9}) {
        stepTo(laid + int64_t(t * 60));
        EXPECT_FALSE(key()) << t;
        runner.touchDown(homeOnScreen);
        stepFrames(1);
        EXPECT_FALSE(delivered()) << t;
        runner.touchUp(homeOnScreen);
        stepFrames(1);
        EXPECT_FALSE(tap(Vec2(277, 537))) << t;
    }
    stepTo(laid + 600);
    EXPECT_TRUE(inputOn());
    EXPECT_NE(hip(), nullptr);
    EXPECT_EQ(h->dayCount, 14);
    EXPECT_FALSE(but_Finish_Tool[6]);
    EXPECT_EQ(effectFrames("bandage  remove.mp3").size(), 0u);
    // The bandage on the hip cannot be picked again from the tray.
    down(home(6));
    EXPECT_NE(tool(6)->getTag(), HELD);
    up(home(6));
}

TEST_F(Level8Tools, StitchRemoverPullsTheStitchesInAnyOrder) {
    playUpTo(7);
    Phase8HipSurgery* h = hip();
    const int order[6] = {6, 3, 1, 5, 2, 4};
    for (int n = 0; n < 6; ++n) {
        const int j = order[n];
        pullStitch(j);
        stepFrames(18);
        EXPECT_FALSE(h->stitchMarks[j]->isVisible()) << j;
        int left = 0;
        for (int m = 1; m <= 6; ++m) left += h->stitchMarks[m]->isVisible();
        EXPECT_EQ(left, 5 - n) << j;
        settle(n < 5 ? 7 : 8);
    }
    EXPECT_TRUE(but_Finish_Tool[7]);
}

// Mended: picked again while it returns from the sixth stitch, the remover
// used to lose its return and with it the check that ends task 7, leaving
// no stitch to pull and the level without an end. It stays out of reach
// until it is back.
TEST_F(Level8Tools, StitchRemoverIsOutOfReachWhileItReturns) {
    playUpTo(7);
    Phase8HipSurgery* h = hip();
    for (int j = 1; j <= 6; ++j) {
        pullStitch(j);
        const int64_t hit = frame() - 1;
        EXPECT_EQ(tool(7)->getOpacity(), 254) << j;
        // Try to take it up all along its way back (it passes its slot too).
        for (int64_t f = hit + 2; f < hit + 90; f += 3) {
            stepTo(f);
            const Vec2 at = tool(7)->getPosition();
            if (at.y < -100) continue;  // off screen, out of any finger's reach
            down(at);
            EXPECT_NE(tool(7)->getTag(), HELD) << j << " " << f - hit;
            up(at);
        }
        down(home(7));
        up(home(7));
        stepTo(hit + 90);
        if (j < 6) {
            EXPECT_EQ(tool(7)->getOpacity(), 255) << j;
            settle(7);
        }
    }
    EXPECT_TRUE(but_Finish_Tool[7]);
    EXPECT_EQ(h->currentTool, 8);
    EXPECT_EQ(tool(7)->getOpacity(), 250);
    useCreamTube();
    stepUntil([this] { return hip()->levelDone; });
    EXPECT_TRUE(h->levelDone);
}

TEST_F(Level8Tools, SpentCreamTubeCannotBePickedAfterTheEnd) {
    playUpTo(8);
    useCreamTube();
    stepUntil([this] { return hip()->levelDone; });
    stepUntil([this] { return !hip()->injuryBoard->boardPopupOpen; });
    stepFrames(15);
    EXPECT_EQ(tool(8)->getPosition(), home(8));
    EXPECT_EQ(tool(8)->getOpacity(), 250);
    down(home(8));
    EXPECT_NE(tool(8)->getTag(), HELD);
    up(home(8));
    EXPECT_EQ(hip()->currentTool, 8);
}

}  // namespace
}  // namespace level8test

namespace level8test {
namespace {

// Closing the board with the key empties the busy marker, which also holds
// the step that hides a stitch 0.3 s after its pull. The stitch then stays
// in, its arrow comes back at the next pick and it can be pulled again.
TEST_F(Level8Tools, StitchKeptInByClosingTheBoardCanBePulledAgain) {
    playUpTo(7);
    Phase8HipSurgery* h = hip();
    pullStitch(1);
    runner.tap(HeadlessRunner::centreOf(h->injuryBoard->smallBoardItem));
    stepFrames(1);
    ASSERT_TRUE(h->injuryBoard->boardPopupOpen);
    key();
    EXPECT_FALSE(h->injuryBoard->boardPopupOpen);
    wait(1.0);
    EXPECT_TRUE(h->stitchMarks[1]->isVisible());
    settle(7);
    pick(7);
    EXPECT_FALSE(parked(arrow(1)));
    dropOn(7, arrowAt(1) + Vec2(20, 0));
    stepFrames(18);
    EXPECT_FALSE(h->stitchMarks[1]->isVisible());
    for (int j = 2; j <= 6; ++j) {
        settle(7);
        pullStitch(j);
    }
    settle(8);
    EXPECT_TRUE(but_Finish_Tool[7]);
}

}  // namespace
}  // namespace level8test
