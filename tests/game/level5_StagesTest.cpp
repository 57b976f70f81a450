// The level's own rules: what reacts at the start, the swab's dip and its
// 31 counted moves, the cream's 41 rubs, the cleaning swab's dirty ends, the
// face lines' reveal, and tools let go anywhere going back to the panel.

#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Stages : public Level5Test {};

TEST_F(Level5Stages, OnlyTheBottleAnswersAtTheStartAndOnlyOnce) {
    enterAndWait();
    PimpleView* v = view();
    EXPECT_EQ(v->panelTools[3]->getOpacity(), 254);
    tap(home(3));  // the swab cannot be picked yet
    EXPECT_EQ(v->heldTool, 0);
    EXPECT_TRUE(v->panelTools[3]->isVisible());
    tap(home(2));
    EXPECT_EQ(effectFrames("Tap Button.mp3").size(), 1u);
    EXPECT_EQ(v->panelTools[3]->getOpacity(), 255);
    EXPECT_TRUE(v->boardTicks[7]->isVisible());
    tap(home(2));  // its pulse has stopped: nothing more
    EXPECT_EQ(effectFrames("Tap Button.mp3").size(), 1u);
    wait(0.8);
    EXPECT_EQ(v->bottleCap->getPosition(), Vec2(190, 50));
    EXPECT_EQ(effectFrames("Deep the swab into alchohol.mp3").size(), 1u);
}

TEST_F(Level5Stages, TheSwabCountsNothingUntilDippedThenExactlyThirtyOneMovesASpot) {
    enterAndWait();
    PimpleView* v = view();
    openBottle();
    pick(3);
    // Not dipped: the hint arrow points at the bottle and rubbing counts nothing.
    wait(0.2);
    EXPECT_EQ(v->hintLayer->arrowHintSprite->getOpacity(), 255);
    rubAlcohol(1, 10);
    EXPECT_EQ(v->swabRubs[1], 0);
    move(Vec2(250, 444));  // into the bottle
    EXPECT_EQ(v->dipMarker->getTag(), 10);
    EXPECT_FALSE(v->toolHeld);
    up(Vec2(250, 444));
    stepTo(frame() + frameOf(1.4));
    EXPECT_TRUE(v->panelTools[3]->isVisible());
    EXPECT_EQ(v->panelTools[3]->getTextureFileName(), "PV_alkohol_buds.png");
    pick(3);
    for (int j = 2; j <= 8; ++j) EXPECT_TRUE(v->arrowHints[j]->isVisible()) << j;

    SkeletonSprite* mark = v->alcoholSpots[2];
    rubAlcohol(2, 1);
    wait(0.5);
    EXPECT_EQ(mark->getOpacity(), 150);
    rubAlcohol(2, 28);
    EXPECT_EQ(v->arrowHints[3]->getOpacity(), 255);
    rubAlcohol(2, 1);  // the 30th
    const int64_t thirtieth = frame();
    EXPECT_EQ(v->swabRubs[2], 30);
    EXPECT_NE(mark->getTag(), 10);
    rubAlcohol(2, 1);  // the 31st finishes it
    EXPECT_EQ(mark->getTag(), 10);
    EXPECT_EQ(v->spotsDone, 1);
    rubAlcohol(2, 5);  // more count nothing
    EXPECT_EQ(v->swabRubs[2], 31);
    stepTo(thirtieth + frameOf(0.4) + 1);
    EXPECT_EQ(v->arrowHints[3]->getOpacity(), 0);
    EXPECT_EQ(mark->getOpacity(), 255);
    // The rub sound starts at the first counted move and is cut 0.57 s later.
    const auto rubs = effectFrames("Cotton bud.mp3");
    ASSERT_GE(rubs.size(), 2u);
    EXPECT_GE(rubs[1] - rubs[0], frameOf(0.57));
}

TEST_F(Level5Stages, CreamNeedsFortyOneRubsOnItsShownHand) {
    enterAndWait();
    playUpTo(6);
    PimpleView* v = view();
    pick(7);
    // A hand whose spot has no cream yet takes no rubs.
    for (int n = 0; n < 5; ++n) move(v->handHints[4]->getPosition());
    EXPECT_EQ(v->creamRubs[4], 0);
    hit(7, spot(4));
    EXPECT_EQ(v->swabTargets[4]->getTag(), 10);
    EXPECT_EQ(v->spotsDone, 0);
    Sprite* hand = v->handHints[4];
    SkeletonSprite* cream = v->creamSpots[4];
    // Hidden until 0.7 s after the hit: rubs on it count nothing.
    move(hand->getPosition());
    EXPECT_EQ(v->creamRubs[4], 0);
    stepUntil([&] { return hand->isVisible(); });
    struct Mark {
        int rubs;
        uint8_t opacity;
    };
    int done = 0;
    for (const Mark& m : std::vector<Mark>{{10, 255}, {11, 150}, {20, 150}, {21, 100}, {40, 100}}) {
        for (; done < m.rubs; ++done) move(hand->getPosition());
        EXPECT_EQ(v->creamRubs[4], m.rubs);
        EXPECT_EQ(cream->getOpacity(), m.opacity) << m.rubs;
    }
    EXPECT_EQ(slotAlpha("Pimple_4"), 1.f);
    move(hand->getPosition());
    EXPECT_EQ(v->creamRubs[4], 41);
    EXPECT_EQ(cream->getOpacity(), 0);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(slotAlpha("Pimple_4"), 0.f);
    EXPECT_EQ(v->spotsDone, 1);
    EXPECT_EQ(v->heldTool, 0);
    move(hand->getPosition());
    EXPECT_EQ(v->creamRubs[4], 41);
    up(hand->getPosition());
    wait(0.1);
    EXPECT_TRUE(v->panelTools[7]->isVisible());
}

struct DirtyCase {
    const char* name;
    bool top, bottom;
    const char* picture;  // the panel's swab after the release
};

class Level5DirtyEnds : public Level5Test, public ::testing::WithParamInterface<DirtyCase> {};

TEST_P(Level5DirtyEnds, TheCleaningSwabShowsWhichEndsGotDirtyWhenLetGo) {
    const DirtyCase& c = GetParam();
    enterAndWait();
    playUpTo(5);
    PimpleView* v = view();
    pick(6);
    if (c.top) {
        hit(6, spot(4));
        step();
        EXPECT_EQ(v->movingTools[6]->getTextureFileName(), "PV_drt_bud1.png");
    }
    if (c.bottom) {
        hit(6, spot(2), true);
        step();
        EXPECT_EQ(v->movingTools[6]->getTextureFileName(), c.top ? "PV_drt_bud3.png" : "PV_drt_bud2.png");
    }
    EXPECT_EQ(v->dirtyEndCount, int(c.top) + int(c.bottom));
    up(Vec2(600, 300));
    stepUntil([&] { return v->panelTools[6]->isVisible(); });
    step(2);
    EXPECT_EQ(v->panelTools[6]->getTextureFileName(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Ends, Level5DirtyEnds,
                         ::testing::Values(DirtyCase{"none", false, false, "PV_PanelTool_6.png"},
                                           DirtyCase{"top", true, false, "PV_drt_bud_1.png"},
                                           DirtyCase{"bottom", false, true, "PV_drt_bud_2.png"},
                                           DirtyCase{"both", true, true, "PV_drt_bud_3.png"}),
                         [](const ::testing::TestParamInfo<DirtyCase>& info) { return std::string(info.param.name); });

TEST_F(Level5Stages, EachScannedLineGainsTenTenthsWithoutAClamp) {
    enterAndWait();
    playUpTo(7);
    PimpleView* v = view();
    EXPECT_EQ(slotAlpha(kLines[2]), 0.f);
    pick(8);
    hit(8, line(2));
    const int64_t scan = frame();
    EXPECT_EQ(trackName(), "Icepack");
    // The girl runs the steps from the frame of the hit on.
    stepTo(scan + frameOf(0.6) - 2);
    EXPECT_EQ(slotAlpha(kLines[2]), 0.f);
    step();
    EXPECT_FLOAT_EQ(slotAlpha(kLines[2]), 0.1f);
    stepTo(scan + frameOf(1.5) - 1);
    EXPECT_GT(slotAlpha(kLines[2]), 1.f);  // ten float steps overshoot a little
    EXPECT_NEAR(slotAlpha(kLines[2]), 1.f, 1e-6);
    EXPECT_EQ(v->spotsDone, 1);
    for (int other : {1, 3, 4}) EXPECT_EQ(slotAlpha(kLines[other]), 0.f);
}

// A tool let go away from every target goes home and can be picked again.
TEST_F(Level5Stages, ToolsLetGoAnywhereGoBackToThePanel) {
    enterAndWait();
    PimpleView* v = view();
    openBottle();
    for (int stage = 2; stage <= 7; ++stage) {
        if (stage > 2) playUpTo(stage);
        const int k = stage == 2 ? 3 : stage + 1;
        SCOPED_TRACE(k);
        pick(k);
        EXPECT_EQ(v->heldTool, k);
        EXPECT_FALSE(v->settingPanel->isVisible());
        move(Vec2(650, 420));
        up(Vec2(650, 420));
        const int64_t release = frame();
        EXPECT_TRUE(v->settingPanel->isVisible());
        EXPECT_EQ(v->heldTool, 0);
        EXPECT_FALSE(v->panelTools[k]->isVisible());
        stepTo(release + frameOf(0.5));
        EXPECT_TRUE(v->panelTools[k]->isVisible());
        EXPECT_EQ(v->movingTools[k]->getPositionX(), 100000.f);
        waitForTouch();
        EXPECT_EQ(frame(), release + frameOf(0.6));
        pick(k);
        EXPECT_EQ(v->heldTool, k);
        up(Vec2(650, 420));
        if (stage == 2) {
            dipSwab();
            pick(3);
            for (int i = 1; i <= 7; ++i) rubAlcohol(i, 31);
            up(Vec2(650, 420));
            stepUntil([&] { return v->stage == 3; });
        }
    }
}

}  // namespace
}  // namespace level5test
