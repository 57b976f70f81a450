// Level 6 played from the level list's fade to the pulsing NEXT button: the
// start lock, the twelve tools one tray after the other, the own board's
// ticks in board order and the end.

#include "level6_Fixture.h"

#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "Level7/Phase7EyeBrow.h"

namespace level6test {
namespace {

class Level6Playthrough : public Level6Test {};

// The board's rows are not in tool order: tick k for each task in tool order.
const int kTickOfTask[13] = {0, 1, 5, 2, 3, 4, 0, 6, 7, 9, 8, 11, 10};

TEST_F(Level6Playthrough, WholeLevelFromTheStartLockToThePulsingNext) {
    enter();
    phase2_Handview* scene = hv();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(host->count("mainScreenFalse"), 1);
    EXPECT_EQ(host->count("hideMore"), 1);
    EXPECT_EQ(girlAnimation(), "Idle_Sad");

    // ---- the opening and the start lock ----
    // The opening prompts are timed sounds run from the 1.0 s callback: they
    // start with the next frame's actions.
    stepTo(at(1.0) + 1);
    EXPECT_EQ(effectFrames("Oh no finger is burned lets heal it.mp3"), std::vector<int64_t>{at(1.0) + 1});
    EXPECT_TRUE(scene->key_listener->isEnabled());
    EXPECT_FALSE(inputOn());  // the fade still runs
    stepTo(at(1.0) + 2);
    EXPECT_TRUE(inputOn());
    stepTo(at(4.6));
    EXPECT_EQ(effectFrames("First of all apply the oinment.mp3"), std::vector<int64_t>{at(4.6)});
    // Touches during the lock do nothing.
    tap(Vec2(371, 129));
    EXPECT_EQ(scene->active_tool, 0);
    EXPECT_TRUE(effectFrames("Other button.mp3").empty());
    stepTo(at(8.0) - 1);
    EXPECT_EQ(scene->background->getTag(), BACKGROUND_LOCKED_TAG);
    stepTo(at(8.0));
    EXPECT_EQ(scene->background->getTag(), BACKGROUND_READY_TAG);

    // ---- task 1: the tube and the 24 rubs ----
    squeezeTube();
    EXPECT_TRUE(scene->tube_squeezed);
    EXPECT_EQ(scene->ointment_blob->getOpacity(), 255);
    EXPECT_EQ(girlAnimation(), "Tube_Use");
    waitForTouch();
    down(Vec2(455, 628));
    int rubs = 0;
    while (!scene->ticks[1]->isVisible() && rubs < 40) {
        move(rubs % 2 ? Vec2(455, 628) : Vec2(462, 630));
        ++rubs;
        if (rubs == 1) { EXPECT_EQ(girlAnimation(), "Icepack"); }
    }
    const int64_t task1 = frame();
    up(Vec2(455, 628));
    EXPECT_EQ(rubs, 24);
    EXPECT_EQ(effectFrames("Girl_Pain_2.mp3").size(), 1u);
    // The hand-off: input off for a second, tray 2 in at 1.2 s with its prompt.
    stepTo(task1 + 72);
    EXPECT_EQ(since(inputChanges, task1), (std::vector<std::pair<int64_t, bool>>{{task1, false}, {task1 + 60, true}}));
    EXPECT_EQ(scene->trays[2]->getPosition(), Vec2(392, 91));
    EXPECT_EQ(iconAt(2), Vec2(401, 129));
    EXPECT_EQ(scene->trays[1]->getPositionX(), -500);
    EXPECT_EQ(effectFrames("Xray time.mp3"), std::vector<int64_t>{task1 + 72});
    EXPECT_FALSE(effectFrames("Tool Entry & Exit 1.mp3").empty());

    // ---- task 2: the X-ray; the loop is cut by the praise at 2.98 s ----
    useXray();
    ASSERT_EQ(effectFrames("x-ray finding.mp3").size(), 1u);
    const int64_t task2 = effectFrames("x-ray finding.mp3")[0];
    EXPECT_TRUE(scene->ticks[5]->isVisible());
    EXPECT_FALSE(scene->touch_listener->isEnabled());
    stepTo(task2 + frameOf(2.98));
    EXPECT_EQ(stopAllCount() > 0, true);
    stepTo(task2 + 209);
    EXPECT_FALSE(touchable());
    stepTo(task2 + 210);
    EXPECT_TRUE(touchable());
    EXPECT_EQ(iconAt(3), bottle);
    EXPECT_EQ(effectFrames("Open the lid.mp3"), std::vector<int64_t>{task2 + 210});

    // ---- tasks 3 and 4: the bottle, the dip and the 40 dabs ----
    openTheBottle();
    EXPECT_TRUE(scene->ticks[2]->isVisible());
    EXPECT_EQ(scene->tools[3]->getOpacity(), 254);
    dipSwab();
    EXPECT_EQ(scene->stick_ready, 0);
    stepUntil([scene] { return scene->stick_ready == 1; });
    stepUntil([this, scene] { return scene->swab->getNumberOfRunningActions() == 0 && touchable(); });
    down(Vec2(462, 383));
    int dabs = 0;
    while (!scene->ticks[3]->isVisible() && dabs < 60) {
        move(dabs % 2 ? Vec2(462, 383) : Vec2(470, 385));
        ++dabs;
    }
    up(Vec2(462, 383));
    EXPECT_EQ(dabs, 40);
    EXPECT_EQ(effectFrames("Girl_Idle_Pain.mp3").size(), 1u);

    // ---- task 5: the cut, measured in picture height ----
    snapCutter();
    EXPECT_TRUE(scene->cut_done);
    EXPECT_EQ(scene->tool_uses[5]->getTag(), CUTTER_DONE_TAG);
    const float woundHeight = scene->cut_wound->getContentSize().height;
    const float top = scene->cut_wound->getPositionY();
    cutDownTo(top - woundHeight + 1, 6);
    EXPECT_FALSE(scene->ticks[4]->isVisible());
    EXPECT_NEAR(scene->cut_wound->getScaleY(), (woundHeight - 1) / woundHeight, 1e-4);
    cutDownTo(top - woundHeight, 1);
    EXPECT_TRUE(scene->ticks[4]->isVisible());
    EXPECT_EQ(girlAnimation(), "Idle_Sad");

    // ---- tasks 6 and 7: the tongs and the widening ----
    waitForIcon(6, Vec2(371, 129));
    drag(iconAt(6), firstTongOn);
    EXPECT_EQ(shownTicks(), 5);
    waitForIcon(7, Vec2(371, 129));
    drag(iconAt(7), secondTongOn);
    const int64_t tongs = frame() - 1;
    EXPECT_EQ(girlAnimation(), "Pimple_remover_Tool");
    stepTo(tongs + 215);
    EXPECT_FALSE(scene->ticks[6]->isVisible());
    stepTo(tongs + 217);
    EXPECT_TRUE(scene->ticks[6]->isVisible());
    EXPECT_EQ(pictureOf(scene->cut_wound), "phase2_plucker_injury_3.png");

    // ---- task 8: the tweezers and their three taps ----
    useTweezers();
    EXPECT_TRUE(scene->ticks[7]->isVisible());
    EXPECT_EQ(pictureOf(scene->xray_screen), "phase2_tool_6_hand_2.png");
    EXPECT_EQ(scene->xray_screen->getLocalZOrder(), 25);

    // ---- tasks 9 to 11 ----
    useGlue();
    stepUntil([scene] { return scene->ticks[9]->isVisible(); });
    useNeedle();
    EXPECT_TRUE(scene->ticks[8]->isVisible());
    EXPECT_EQ(effectFrames("Be careful.mp3").size(), 4u);
    useClip();
    EXPECT_TRUE(scene->ticks[11]->isVisible());
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(scene->belts[k]->isVisible()) << k;

    // ---- task 12: the bandage picker, pages 1 to 3 and back ----
    waitForIcon(12, Vec2(371, 129));
    tap(iconAt(12));
    EXPECT_TRUE(scene->bandage_panel->isVisible());
    tap(Vec2(726, 280));
    tap(Vec2(726, 280));
    EXPECT_EQ(scene->bandage_page, 3);
    EXPECT_FALSE(scene->bandage_next->isVisible());
    tap(Vec2(384, 280));  // bandage 8
    EXPECT_EQ(scene->chosen_bandage, 8);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(scene->belts[k]->isVisible());
    tap(Vec2(460, 626));
    EXPECT_EQ(pictureOf(scene->bandage_uses[8]), "phase2_bandage_use_part8.png");
    tap(Vec2(460, 626));
    const int64_t last = frame() - 1;
    EXPECT_EQ(pictureOf(scene->bandage_uses[8]), "phase2_Bandage_Use_8.png");
    EXPECT_EQ(shownTicks(), 11);

    // ---- the end: the board shows for 0.6 s, NEXT pulses, the girl laughs ----
    stepTo(last + 30);
    EXPECT_FALSE(Yes_Open_popup);
    stepTo(last + 31);
    EXPECT_TRUE(Yes_Open_popup);
    EXPECT_EQ(scene->board->getScale(), 1.f);
    stepTo(last + 65);
    EXPECT_TRUE(Yes_Open_popup);
    stepTo(last + 66);
    EXPECT_FALSE(Yes_Open_popup);
    EXPECT_EQ(scene->board->getScale(), 0.f);
    EXPECT_NE(scene->setting_panel->nextItem->getActionByTag(5556), nullptr);
    stepTo(last + 90);
    EXPECT_EQ(effectFrames("Girl_Laugh.mp3"), std::vector<int64_t>{last + 90});
    const std::string laugh = girlAnimation();
    EXPECT_TRUE(laugh == "Laugh" || laugh == "Laugh_EB") << laugh;
    for (int t = 1; t <= 12; ++t)
        if (kTickOfTask[t]) { EXPECT_TRUE(scene->ticks[kTickOfTask[t]]->isVisible()) << t; }

    // ---- NEXT into level 7 ----
    wait(1.0);
    waitForTouch();
    Vec2 next = HeadlessRunner::worldPoint(scene->setting_panel, scene->setting_panel->nextItem->getPosition());
    runner.touchDown(next);
    stepFrames(1);
    runner.touchUp(next);
    stepFrames(2);
    auto* fade = dynamic_cast<TransitionScene*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerIn<Phase7EyeBrow>(fade->getInScene()), nullptr);
    EXPECT_EQ(whichLevel, 7);
}

}  // namespace
}  // namespace level6test
