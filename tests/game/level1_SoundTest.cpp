// What the level says and plays, and the two quirks of the laser's machine
// sound that are kept as they are (neither leaves a sound playing for good:
// the laser's end, HOME, NEXT and the back key all stop every effect).

#include "level1_Fixture.h"

namespace level1test {

namespace {
bool stopAllIn(const RecordingSoundBackend& sound, int64_t frame) {
    for (const auto& e : sound.events()) {
        if (e.kind == Kind::StopAll && int64_t(e.time * 60.0 + 0.5) == frame) return true;
    }
    return false;
}
}  // namespace

TEST_F(Level1Test, FirstScenePromptsPlayOnceAndStopOtherEffectsFirst) {
    startFirstScene();
    const unsigned opening = lastId("LET'S BEGIN THE SURGERY.mp3");
    stepFrames(10);
    // Picked before the opening prompt is over: the prompt cuts it.
    down({138, 162});
    const int64_t picked = frame();
    EXPECT_EQ(effectFrames("TIME TO CLEAN THE EYE LID .mp3"), std::vector<int64_t>{picked});
    EXPECT_EQ(stopFrame(opening), picked);
    EXPECT_TRUE(playing("Tap Button.mp3"));  // played after the prompt
    up({138, 162});
    // Picked again: only the tap sound.
    down({138, 162});
    up({138, 162});
    EXPECT_EQ(plays("TIME TO CLEAN THE EYE LID .mp3"), 1);
    EXPECT_EQ(plays("Tap Button.mp3"), 2);
}

// Two taps on the placed syringe within 0.1 s play one injection; the pain
// prompt plays on the first tap only.
TEST_F(Level1Test, TwoQuickTapsOnThePlacedSyringeGiveOneInjection) {
    startFirstScene();
    settle();
    useTissue();
    drag({315, 127}, {428, 460}, 8);
    ASSERT_TRUE(view1->syringePlaced);
    tap({476, 570});
    tap({476, 570});
    EXPECT_EQ(plays("AW THAT'S PAINFUL .mp3"), 1);
    ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[2]; }));
    EXPECT_EQ(plays("injection.mp3"), 1);
    EXPECT_EQ(effectFrames("injection.mp3")[0], effectFrames("AW THAT'S PAINFUL .mp3")[0] + 6);
}

TEST_F(Level1Test, MarkingSoundIsCutAfterHalfASecondAndNotRepeatedMeanwhile) {
    startFirstScene();
    settle();
    useTissue();
    useSyringe();
    usePencilTo500();
    stepFrames(40);
    const std::vector<int64_t> marks = effectFrames("pencil mark .mp3");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(stopFrame(lastId("pencil mark .mp3")), marks[0] + 30);
    EXPECT_TRUE(stopAllIn(*sound, effectFrames("MARK IT PROPERLY .mp3").at(0)));
}

TEST_F(Level1Test, ZoomedScenePromptsStopNothing) {
    startZoomedScene();
    settle();
    down({115, 125});
    EXPECT_EQ(plays("USE THE ANTISEPTIC SOLUTION .mp3"), 1);
    EXPECT_FALSE(stopAllIn(*sound, frame()));
    EXPECT_TRUE(playing("Tap Button.mp3"));
    up({115, 125});
    down({115, 125});
    up({115, 125});
    EXPECT_EQ(plays("USE THE ANTISEPTIC SOLUTION .mp3"), 1);
    EXPECT_EQ(plays("Tap Button.mp3"), 2);
}

// The cotton's last rub sound leaves a stop pending for 0.5 s; picking the
// laser meanwhile puts the machine's id into soundId, so that stop cuts the
// machine loop while the laser is still in the finger.
TEST_F(Level1Test, PendingRubStopCutsTheLasersMachineLoop) {
    startZoomedScene();
    settle();
    useCotton();
    const int64_t lastRub = effectFrames("cotton rub.mp3").back();
    down({132, 0});
    const unsigned machine = lastId("marker machine.mp3");
    ASSERT_NE(machine, 0u);
    ASSERT_LT(frame(), lastRub + 30);
    EXPECT_TRUE(playing("marker machine.mp3"));
    stepFrames(int(lastRub + 30 - frame()));
    EXPECT_TRUE(view2->laserHeld);
    EXPECT_FALSE(playing("marker machine.mp3"));
    EXPECT_EQ(stopFrame(machine), lastRub + 30);
    // The laser still does its work, silently.
    glide({132, 0}, {171, 432}, 8);
    for (float x : {440.f, 455.f, 470.f}) move({x, 494});
    EXPECT_TRUE(Eye_Finish_Tool[6]);
}

// Let go on the eye, the machine goes on; picked up again, a second loop
// starts beside it. The laser's end stops both.
TEST_F(Level1Test, RepickingTheRestingLaserStartsASecondMachineLoop) {
    startZoomedScene();
    settle();
    useCotton();
    stepFrames(40);  // the rub's pending stop is over
    drag({132, 0}, {171, 432}, 8);
    EXPECT_EQ(playingCount("marker machine.mp3"), 1);
    down({171, 382});
    EXPECT_EQ(playingCount("marker machine.mp3"), 2);
    EXPECT_EQ(unsigned(view2->soundId), lastId("marker machine.mp3"));
    up({171, 382});
    EXPECT_EQ(playingCount("marker machine.mp3"), 2);
    down({171, 382});
    EXPECT_EQ(playingCount("marker machine.mp3"), 3);
    for (float x : {440.f, 455.f, 470.f}) move({x, 494});
    EXPECT_TRUE(Eye_Finish_Tool[6]);
    EXPECT_EQ(playingCount("marker machine.mp3"), 0);
    EXPECT_TRUE(stopAllIn(*sound, frame()));
}

}  // namespace level1test
