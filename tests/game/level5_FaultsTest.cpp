// Faults of the level as first described, each mended and pinned: the mask
// flag and the clock outliving the scene, a move over both dot spots, the
// cleaning burst placed in the skeleton's space, the last alcohol mark
// coming back, and the arrival pulse of the tools that have none.

#include "Layers/SettingPanel.h"
#include "Menus/LoadingScene.h"
#include "Menus/Level_Screen.h"
#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Faults : public Level5Test {};

TEST_F(Level5Faults, BackKeyDuringTheMaskWaitClearsTheFlagAndStopsTheClock) {
    enterAndWait();
    playUpTo(8);
    const int64_t pick = pickAMask(1);
    EXPECT_TRUE(ispopupopen);
    // The clock ticks from 1.2 s after the pick; leave while it does.
    stepTo(pick + frameOf(1.5));
    ASSERT_EQ(effectFrames("Clock Timer.mp3"), std::vector<int64_t>{pick + frameOf(1.2)});
    unsigned clock = 0;
    for (const auto& e : sound->events())
        if (e.kind == RecordingSoundBackend::Kind::PlayEffect && e.file == "Clock Timer.mp3") clock = e.id;
    key();
    const int64_t leave = frame();
    step();
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(ispopupopen);
    bool stopped = false;
    for (const auto& e : sound->events())
        stopped |= e.kind == RecordingSoundBackend::Kind::StopEffect && e.id == clock && frameOf(e.time) == leave;
    EXPECT_TRUE(stopped);
    stepUntil([] { return shown<Level_Screen>() && !dynamic_cast<TransitionScene*>(director()->getRunningScene()); });
    EXPECT_FALSE(ispopupopen);
    EXPECT_FALSE(Yes_Open_popup);

    // A later level's panel still takes HOME.
    SettingPanel* panel = SettingPanel::create();
    panel->retain();
    panel->setSettingPanel(true, true, 1);
    panel->ActionOnSettingPanel(panel->homeItem);
    step();
    EXPECT_NE(layerIn<LoadingScene>(shownScene()), nullptr);
    panel->release();
}

TEST_F(Level5Faults, TheClockDoesNotStartDuringTheFadeOut) {
    enterAndWait();
    playUpTo(8);
    const int64_t pick = pickAMask(4);
    stepTo(pick + frameOf(0.5));
    key();
    stepUntil([] { return shown<Level_Screen>() && !dynamic_cast<TransitionScene*>(director()->getRunningScene()); });
    // Due 1.2 s after the pick, inside the 1.0 s fade: the scene being left
    // does not start it.
    wait(3.0);
    EXPECT_TRUE(effectFrames("Clock Timer.mp3").empty());
}

TEST_F(Level5Faults, AMoveOverBothDotSpotsFinishesBothAndEndsTheStageOnce) {
    enterAndWait();
    playUpTo(3);
    PimpleView* v = view();
    // Her second dot spot moved onto the first, so one probe covers both.
    SkeletonBone* second = v->girl->findBone("dot-spot2");
    SkeletonBone* first = v->girl->findBone("dot-spot");
    onFrame = [&] {
        second->x = first->x, second->y = first->y;
        v->girl->getInstance().getPose().updateWorldTransform();
    };
    step();
    ASSERT_LT(spot(7).distance(spot(6)), 1.f);
    pick(4);
    hit(4, spot(6));
    EXPECT_EQ(v->spotsDone, 2);
    EXPECT_EQ(effectFrames("Laser Gun.mp3").size(), 2u);
    const int64_t laser = frame();
    stepTo(laser + frameOf(1.49) + 1);
    EXPECT_EQ(slotAlpha("dot-spot"), 0.f);
    EXPECT_EQ(slotAlpha("dot-spot_Light"), 1.f);
    EXPECT_EQ(slotAlpha("dot-spot2"), 0.f);
    EXPECT_EQ(slotAlpha("dot-spot_Light2"), 1.f);
    EXPECT_EQ(v->stage, 4);
    EXPECT_EQ(effectFrames("Girl_Laugh.mp3").size(), 1u);
    up(Vec2(600, 300));
    wait(1.0);
    EXPECT_EQ(v->stage, 4);
    EXPECT_EQ(v->spotsDone, 0);
    EXPECT_TRUE(v->boardTicks[4]->isVisible());
}

TEST_F(Level5Faults, CleaningEndsWithItsBurstOnTheSpotNotInSkeletonSpace) {
    enterAndWait();
    playUpTo(5);
    PimpleView* v = view();
    pick(6);
    for (int i = 1; i <= 4; ++i) hit(6, spot(i));
    hit(6, spot(5));
    const int64_t last = frame();
    step();  // the stage end is asked for 0 s after the fifth wipe
    ASSERT_EQ(v->stage, 5);
    EXPECT_FALSE(v->particleLayer->isLevelBurst);
    // The cream blob follows its bone a frame late; the burst is where it is.
    EXPECT_LT(v->particleLayer->burstPosition.distance(spot(6)), 12.f) << last;
    EXPECT_GT(v->particleLayer->burstPosition.y, 600.f);
}

TEST_F(Level5Faults, DabbedMarksStayGoneAfterTheAlcoholStage) {
    enterAndWait();
    useAlcohol();
    PimpleView* v = view();
    stepUntil([&] { return v->stage == 3; });
    wait(1.0);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(v->alcoholSpots[i]->getOpacity(), 0) << i;
}

TEST_F(Level5Faults, OnlyTheBottleLaserRemoverAndCleaningSwabPulseOnArrival) {
    enterAndWait();
    PimpleView* v = view();
    EXPECT_GT(v->panelTools[2]->getNumberOfRunningActions(), 0u);
    struct Arrival {
        int stage, tool;
        bool pulses;
    };
    for (const Arrival& a : std::vector<Arrival>{{3, 4, true}, {4, 5, true}, {5, 6, true}, {6, 7, false},
                                                 {7, 8, false}, {8, 9, false}}) {
        SCOPED_TRACE(a.tool);
        playUpTo(a.stage);
        stepUntil([&] { return v->panelTools[a.tool]->getPosition() == home(a.tool); });
        step();
        EXPECT_EQ(v->panelTools[a.tool]->getNumberOfRunningActions() > 0, a.pulses);
        const float s = v->panelTools[a.tool]->getScaleX();
        wait(0.25);
        EXPECT_EQ(v->panelTools[a.tool]->getScaleX() != s, a.pulses);
    }
}

}  // namespace
}  // namespace level5test

namespace level5test {
namespace {

// A stage's tool sliding away after its stage ended is not picked again, at
// any frame of its slide: only the current stage's tool can be picked.
TEST_F(Level5Faults, TheToolOfTheStageJustEndedCannotBePickedWhileItSlidesAway) {
    enterAndWait();
    struct Row {
        int stage;  // the stage whose tool is tried as it leaves
        int tool;
    };
    for (const Row row : {Row{4, 5}, Row{6, 7}}) {
        SCOPED_TRACE(row.stage);
        playUpTo(row.stage + 1);
        Sprite* icon = view()->panelTools[row.tool];
        for (int f = 0; f < 40 && icon->getNumberOfRunningActions() > 0; ++f) {
            down(icon->getPosition());
            EXPECT_NE(view()->heldTool, row.tool) << "frame " << f;
            up(icon->getPosition());
        }
    }
}

}  // namespace
}  // namespace level5test

namespace level5test {
namespace {

// A stage that ends while its tool is still in the finger gives HOME back
// at once, though the touch's end is dropped by the stage's lock.
TEST_F(Level5Faults, HomeShowsWhenAStageEndsWithItsToolInTheFinger) {
    struct Row {
        const char* name;
        int stage;  // the stage that ends with its tool in the finger
        std::function<void(Level5Faults&)> upToItsLastMove;
    };
    const Row rows[] = {
        {"alcohol, into the laser", 2,
         [](Level5Faults& t) {
             t.openBottle();
             t.dipSwab();
             t.pick(3);
             EXPECT_FALSE(t.view()->settingPanel->isVisible());
             for (int i = 1; i <= 7; ++i) {
                 t.move(fingerFor(3, t.spot(i)) + Vec2(0, -40));
                 t.rubAlcohol(i, 32);
             }
         }},
        {"cleaning, into the ointment", 5,
         [](Level5Faults& t) {
             t.playUpTo(5);
             t.pick(6);
             EXPECT_FALSE(t.view()->settingPanel->isVisible());
             for (int i = 1; i <= 5; ++i) t.hit(6, t.spot(i), i == 2);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        enterAndWait();
        row.upToItsLastMove(*this);
        // The finger still down on her face.
        stepUntil([this, &row] { return view()->stage == row.stage + 1; });
        EXPECT_TRUE(view()->settingPanel->isVisible());
        up(Vec2(600, 300));
        waitForTouch();
        EXPECT_TRUE(view()->settingPanel->isVisible());
        restart();
    }
}

}  // namespace
}  // namespace level5test
