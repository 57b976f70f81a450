// Level 4 played from the level list's fade to the pulsing NEXT and on into
// level 5: four scenes, thirteen ticks, each scene handing over to the next
// with a 0.5 s fade.

#include "level4_Fixture.h"

namespace level4test {
namespace {

class Level4Playthrough : public Level4Test {};

TEST_F(Level4Playthrough, FromTheLevelListToNextIntoLevelFive) {
    // Flags of another visit to the level: the first scene clears 1 to 9 only.
    for (int k = 1; k <= 13; ++k) Nose_Finish_Tool[k] = true;
    Phase4_Nose1* first = enterFace();
    ASSERT_NE(first, nullptr);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Nose_Finish_Tool[k]) << k;
    for (int k = 10; k <= 13; ++k) EXPECT_TRUE(Nose_Finish_Tool[k]) << k;
    for (int k = 10; k <= 13; ++k) Nose_Finish_Tool[k] = false, flagFrame[k] = -1;
    EXPECT_EQ(effectFrames("TIME FOR THE NOSE SURGERY.mp3"), std::vector<int64_t>{sceneStart - 1});
    EXPECT_EQ(Runnnig_View, 4);

    // ---- the face ----
    playFaceTasks(4);
    for (int k = 1; k <= 4; ++k) EXPECT_GE(flagFrame[k], 0) << k;
    EXPECT_EQ(hops(first->taskBoard), 4);
    EXPECT_TRUE(first->lampReady);
    down(lampAt);
    for (int i = 1; i <= 6 && inputOn(); ++i) move(lampAt + (Vec2(560, 660) - lampAt) * (float(i) / 6.f));
    const int64_t landed = frame();
    EXPECT_EQ(effectFrames("light On.mp3"), std::vector<int64_t>{landed});
    EXPECT_FALSE(inputOn());
    stepTo(after(landed, 2.0) - 1);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(after(landed, 2.0));
    ASSERT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<TransitionScene*>(director()->getNextScene())->getDuration(), 0.5f);

    // ---- the cut ----
    Phase4_Nose2* second = waitForScene<Phase4_Nose2>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(I5_Height, 44);
    playCutTasks(3);
    EXPECT_GT(flagFrame[5], flagFrame[4]);
    EXPECT_GT(flagFrame[6], flagFrame[5]);
    EXPECT_GT(flagFrame[7], flagFrame[6]);
    tap({538, 491});
    const int64_t widened = frame();
    EXPECT_EQ(effectFrames("tong stretch.mp3"), std::vector<int64_t>{widened});
    stepTo(after(widened, 1.0));
    ASSERT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
    // The X-ray scene's initialiser switched input on; the fade's start puts it off.
    stepFrames(1);
    EXPECT_FALSE(inputOn());

    // ---- the X-ray ----
    Phase4_Nose3* third = waitForScene<Phase4_Nose3>();
    ASSERT_NE(third, nullptr);
    setBone();
    useOintment();
    drag(supportIcon, {390, 640});
    const int64_t supported = frame() - 1;
    EXPECT_EQ(flagFrame[10], supported);
    stepTo(after(supported, 1.0));
    ASSERT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);

    // ---- the stitches ----
    Phase4_Nose4* last = waitForScene<Phase4_Nose4>();
    ASSERT_NE(last, nullptr);
    playStitchTasks(3);
    placeBandage(1);
    placeBandage(2);
    const int64_t done = flagFrame[13] < 0 ? -1 : frame() - 1;
    EXPECT_EQ(last->activeTool, Phase4_Nose4::LOCKED);
    EXPECT_EQ(effectFrames("WOW MY NOSE IS MUCH BETTER NOW.mp3"), std::vector<int64_t>{done});
    for (int k = 1; k <= 13; ++k) EXPECT_TRUE(Nose_Finish_Tool[k]) << k;
    EXPECT_FALSE(Nose_Finish_Tool[14]);

    // 2.5 s later: NEXT pulses into view, the level burst after 0.2 s, and the
    // board ticks all thirteen tasks.
    MenuItemImage* next = settingObj44->nextItem;
    stepTo(after(done, 2.5) - 1);
    EXPECT_EQ(next->getScale(), 0.f);
    stepTo(after(done, 2.5));
    EXPECT_NE(next->getActionByTag(PULSE_ACTION_TAG), nullptr);
    EXPECT_TRUE(last->taskBoard->boardPopupOpen);
    stepTo(after(done, 2.7));
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{after(done, 2.7)});
    stepUntil([last] { return !last->taskBoard->boardPopupOpen; });
    EXPECT_EQ(plays("TIC SOUND.mp3"), 13);

    // NEXT leads into level 5.
    wait(0.5);
    ASSERT_TRUE(press(next));
    EXPECT_EQ(whichLevel, 5);
    stepFrames(1);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(dynamic_cast<PimpleView*>(gametest::layerIn<Layer>(fade->getInScene())), nullptr);
}

}  // namespace
}  // namespace level4test
