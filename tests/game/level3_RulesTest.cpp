// The level's own counting rules, reached from real touches: the marker
// line, the antiseptic stain, the knife cut, the wax strips, the two-step
// syringe, the stitches; and the windows in which the first scene ignores
// its touches.

#include "level3_Fixture.h"

namespace level3test {
namespace {

class Level3Rules : public Level3Test {};

// --- the marker line -----------------------------------------------------------------

struct LineStep {
    float penX;        // where the finger takes the pen (grabbed at its middle)
    float percentage;  // the line after the move
    float markerX;     // where the marker stands
};

TEST_F(Level3Rules, MarkerLineGrowsRightwardsOnlyAndIsDoneAt99) {
    startScene(1);
    playFirstSceneTasks(2);
    placeMarker();
    Phase3_Lips1* one = first();
    ASSERT_EQ(one->markerState, Phase3_Lips1::MARKER_PLACED);
    ASSERT_EQ(one->markerInHand->getPosition(), at::markerOnLips);
    down(at::markerOnLips);
    ASSERT_EQ(one->markerState, Phase3_Lips1::MARKER_DRAWING);
    const LineStep steps[] = {
        {400, 16 * 1.62f, 400},  // (x - 384) * 1.62
        {420, 36 * 1.62f, 420},
        {410, 36 * 1.62f, 420},  // leftwards: nothing
        {383, 36 * 1.62f, 420},
        {445, 61 * 1.62f, 445},  // 98.82: not yet
    };
    for (const LineStep& s : steps) {
        SCOPED_TRACE(s.penX);
        move(Vec2(s.penX, 560));
        EXPECT_NEAR(one->lineProgress->getPercentage(), s.percentage, 0.01f);
        EXPECT_EQ(one->markerInHand->getPositionX(), s.markerX);
        EXPECT_EQ(one->markerState, Phase3_Lips1::MARKER_DRAWING);
    }
    EXPECT_FALSE(Lip_Finish_Tool[3]);
    // Lifted and grabbed again off its middle: the line goes on from the
    // marker's place, without a jump.
    up(Vec2(445, 560));
    EXPECT_EQ(one->markerState, Phase3_Lips1::MARKER_PLACED);
    down(Vec2(440, 600));
    move(Vec2(440, 500));  // straight down: counts, but the line stays
    EXPECT_NEAR(one->lineProgress->getPercentage(), 61 * 1.62f, 0.01f);
    EXPECT_EQ(one->markerInHand->getPositionX(), 445.f);
    move(Vec2(440.2f, 500));  // the pen at 445.2: 99.14
    EXPECT_FLOAT_EQ(one->lineProgress->getPercentage(), 100.f);
    EXPECT_EQ(one->markerState, Phase3_Lips1::MARKER_LINE_DONE);
    EXPECT_EQ(flagFrame[3], frame());
    EXPECT_TRUE(parked(one->markerInHand));
    EXPECT_EQ(one->towelIcon->getOpacity(), 255);
}

TEST_F(Level3Rules, PencilSoundPlaysInPiecesOfAFifthOfASecond) {
    startScene(1);
    playFirstSceneTasks(2);
    placeMarker();
    down(at::markerOnLips);
    const int64_t start = frame() + 1;
    // One move a frame, 0.3 points each: 40 moves, less than 26 points.
    for (int i = 1; i <= 40; ++i) move(Vec2(384 + 0.3f * float(i), 560));
    EXPECT_EQ(effectFrames("pencil.mp3"), (std::vector<int64_t>{start, start + 13, start + 26, start + 39}));
    // A move to the left plays nothing.
    up(Vec2(396, 560));
    down(Vec2(396, 560));
    stepFrames(20);
    move(Vec2(390, 560));
    EXPECT_EQ(plays("pencil.mp3"), 4);
}

// --- the antiseptic stain ------------------------------------------------------------------

TEST_F(Level3Rules, StainTakes101RubbingMovesAndKeepsItsOpacityWhenTheCottonIsLetGo) {
    startScene(2);
    playZoomedSceneTasks(1);
    Ps_lips_File* two = zoomed();
    down(at::cottonIcon);
    EXPECT_EQ(pictureOf(two->cottonIcon), "lipsZoomCotton_setTexture.png");
    EXPECT_EQ(rubCotton(50), 50);
    EXPECT_EQ(two->antisepticStain->getOpacity(), 100);
    up(Vec2(420, 480));
    EXPECT_EQ(two->cottonIcon->getPosition(), Vec2(305, 191));
    EXPECT_EQ(pictureOf(two->cottonIcon), "lipsZoomCotton.png");
    EXPECT_EQ(two->antisepticStain->getOpacity(), 100);
    // Moves away from the stain do not count.
    down(at::cottonIcon);
    move(Vec2(600, 900));
    EXPECT_EQ(two->antisepticStain->getOpacity(), 100);
    EXPECT_EQ(rubCotton(50), 50);
    EXPECT_EQ(two->antisepticStain->getOpacity(), 200);
    EXPECT_FALSE(Lip_Finish_Tool[6]);
    // At 200 the next rub jumps to 255, which ends the task.
    EXPECT_EQ(rubCotton(), 1);
    EXPECT_EQ(two->antisepticStain->getOpacity(), 255);
    EXPECT_TRUE(Lip_Finish_Tool[6]);
    EXPECT_EQ(plays("APPLY THE ANTISEPTIC SOLUTION .mp3"), 1);
}

// --- the knife ---------------------------------------------------------------------------------

TEST_F(Level3Rules, KnifeCutsRightwardsOnlyAndIsDoneAtX514) {
    startScene(2);
    playZoomedSceneTasks(2);
    layKnife();
    Ps_lips_File* two = zoomed();
    ASSERT_EQ(two->knifeState, Ps_lips_File::KNIFE_ON_LIP);
    down(at::knifeOnLip);
    ASSERT_EQ(two->knifeState, Ps_lips_File::KNIFE_CUTTING);
    struct CutStep {
        float x, bar, knifeX;
    };
    const CutStep steps[] = {
        {412, 10, 412},       // (x - 400) / 1.2
        {436, 30, 436},       //
        {430, 30, 436},       // leftwards: neither the knife nor the bar
        {513, 94.1667f, 513}, // not yet
    };
    for (const CutStep& s : steps) {
        SCOPED_TRACE(s.x);
        move(Vec2(s.x, 635));
        EXPECT_NEAR(two->cutBar->getPercentage(), s.bar, 0.01f);
        EXPECT_EQ(two->knifeInHand->getPositionX(), s.knifeX);
    }
    // Lifted, the knife stays; grabbed again, the cut goes on.
    up(Vec2(513, 635));
    EXPECT_EQ(two->knifeState, Ps_lips_File::KNIFE_ON_LIP);
    EXPECT_EQ(two->knifeInHand->getPositionX(), 513.f);
    down(Vec2(503, 650));
    move(Vec2(504, 650));  // the knife at 514: 95 %
    EXPECT_FLOAT_EQ(two->cutBar->getPercentage(), 100.f);
    EXPECT_EQ(two->knifeState, Ps_lips_File::KNIFE_DONE);
    EXPECT_EQ(flagFrame[7], frame());
    EXPECT_EQ(two->knifeIcon->getPosition(), Vec2(485, 186));
    EXPECT_EQ(two->knifeIcon->getOpacity(), 100);
    EXPECT_TRUE(two->knifeIcon->isVisible());
    EXPECT_EQ(two->injectionIcon->getOpacity(), 255);
}

// --- the wax strips ------------------------------------------------------------------------------

TEST_F(Level3Rules, StripsComeOneAtATimeAndOnlyOntoAHalfStillHairy) {
    startScene(2);
    Ps_lips_File* two = zoomed();
    // A strip let go over nothing goes back hidden; the box gives it again.
    drag(at::waxBox, Vec2(700, 950));
    EXPECT_FALSE(two->stripInHand[5]->isVisible());
    EXPECT_EQ(two->stripInHand[5]->getPosition(), Vec2(155, 306));
    EXPECT_EQ(two->activeTool, Ps_lips_File::STRIP_PUT_DOWN);
    EXPECT_TRUE(settingObj33->panelMenu->isVisible());
    down(at::waxBox);
    EXPECT_EQ(two->activeTool, Ps_lips_File::FIRST_STRIP_HELD);
    glide(at::waxBox, at::overLeftHalf, 4);
    const int64_t firstLaid = frame();
    EXPECT_EQ(two->firstStripLaid, 1);
    up(at::overLeftHalf);
    // The second strip over the bare half is not laid.
    down(at::waxBox);
    EXPECT_EQ(two->activeTool, Ps_lips_File::SECOND_STRIP_HELD);
    glide(at::waxBox, at::overLeftHalf, 4);
    EXPECT_EQ(two->secondStripLaid, 0);
    EXPECT_EQ(two->stripInHand[6]->getOpacity(), 255);
    int64_t secondLaid = -1;
    for (int i = 1; i <= 4; ++i) {
        move(at::overLeftHalf + (at::overRightHalf - at::overLeftHalf) * (float(i) / 4.f));
        if (two->secondStripLaid == 1 && secondLaid < 0) secondLaid = frame();
    }
    ASSERT_GE(secondLaid, 0);
    up(at::overRightHalf);
    ASSERT_LT(secondLaid - firstLaid, 60);
    // One "wax.mp3", a second after the latest strip.
    stepTo(secondLaid + 60);
    EXPECT_EQ(effectFrames("wax.mp3"), std::vector<int64_t>{secondLaid + 60});
    EXPECT_EQ(flagFrame[5], secondLaid + 30);
    // Each half is pulled 0.7 s after its strip and gone 0.3 s later.
    EXPECT_EQ(plays("REMOVE THE UNWANTED HAIR .mp3"), 1);
    EXPECT_EQ(plays("Other button.mp3"), 3);
}

// --- the syringe, in two steps ------------------------------------------------------------------------

TEST_F(Level3Rules, SyringeFillsOnlyAtTheBottleAndInjectsOnlyIntoTheCut) {
    startScene(2);
    playZoomedSceneTasks(3);
    Ps_lips_File* two = zoomed();
    // The empty syringe over the cut does nothing; let go, it is back.
    down(at::injectionIcon2);
    EXPECT_TRUE(two->bottleSprite->isVisible());
    EXPECT_TRUE(two->cornerHints[4]->isVisible());
    glide(at::injectionIcon2, at::needleInCut, 4);
    EXPECT_EQ(two->activeTool, Ps_lips_File::SYRINGE_HELD);
    up(at::needleInCut);
    EXPECT_TRUE(parked(two->syringeInHand));
    EXPECT_TRUE(two->injectionIcon->isVisible());
    EXPECT_TRUE(two->bottleDockOpen);
    // To the bottle, then a second tap while it fills does nothing.
    drag(at::injectionIcon2, at::needleInBottle);
    down(at::syringeAtBottle);
    const int64_t fillTap = frame();
    up(at::syringeAtBottle);
    EXPECT_EQ(two->syringeState, Ps_lips_File::SYRINGE_FILLING);
    stepFrames(20);
    tap(at::syringeAtBottle);
    stepTo(fillTap + 84);
    EXPECT_EQ(effectFrames("injection.mp3"), std::vector<int64_t>{fillTap + 12});
    EXPECT_EQ(two->syringeState, Ps_lips_File::SYRINGE_READY);
    EXPECT_EQ(pictureOf(two->injectionIcon), "lipsInjectionUse1.png");

    // The filled syringe: its prompt on the first pick only, no corner
    // picture, the panel's buttons away while it is held.
    down(at::filledIcon);
    EXPECT_EQ(plays("TIME FOR THE INJECTION .mp3"), 1);
    EXPECT_FALSE(settingObj33->panelMenu->isVisible());
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(two->cornerHints[n]->isVisible()) << n;
    // Over the bottle it does nothing.
    glide(at::filledIcon, at::needleInBottle, 4);
    EXPECT_EQ(two->activeTool, Ps_lips_File::SYRINGE_HELD);
    up(at::needleInBottle);
    EXPECT_TRUE(settingObj33->panelMenu->isVisible());
    down(at::filledIcon);
    EXPECT_EQ(plays("TIME FOR THE INJECTION .mp3"), 1);
    glide(at::filledIcon, at::needleInCut, 4);
    EXPECT_EQ(two->syringeState, Ps_lips_File::SYRINGE_ON_CUT);
    up(at::needleInCut);

    // The inject tap asks for the release twice; it runs once, and one
    // cross-fade follows.
    down(at::syringeOnCut);
    const int64_t injectTap = frame();
    up(at::syringeOnCut);
    stepTo(injectTap + 84 + 30);
    EXPECT_EQ(effectFrames("AW THAT'S PAINFUL .mp3"), std::vector<int64_t>{injectTap + 84});
    ASSERT_NE(dynamic_cast<TransitionCrossFade*>(director()->getNextScene()), nullptr);
    stepFrames(1);
    EXPECT_NE(stitching(), nullptr);
    stepFrames(60);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(plays("AW THAT'S PAINFUL .mp3"), 1);
}

// --- the stitches -------------------------------------------------------------------------------

TEST_F(Level3Rules, FourStitchesOneAtATimeThenTheBandage) {
    startScene(3);
    PS_File_2* three = stitching();
    // The bandage waits for the stitching.
    tap(at::bandageIcon);
    EXPECT_FALSE(three->bandageHeld);
    placeNeedle();
    ASSERT_EQ(three->toolState, PS_File_2::STITCHING);
    // The needle icon cannot be taken again.
    tap(at::needleIcon);
    EXPECT_FALSE(three->needleHeld);
    down(at::stitchTap);
    const int64_t firstTap = frame();
    up(at::stitchTap);
    // Taps while the needle turns are lost.
    for (int i = 0; i < 5; ++i) tap(at::stitchTap);
    EXPECT_EQ(three->stitchCount, 1);
    stepTo(firstTap + 30);
    for (int s = 2; s <= 4; ++s) {
        tap(at::stitchTap);
        EXPECT_EQ(three->stitchCount, s);
        wait(0.5);
    }
    // Done: the hand points at the bandage (bobbing round its place) and a
    // fifth tap stitches nothing.
    EXPECT_EQ(three->handEnabled, 1);
    EXPECT_EQ(three->needleIcon->getOpacity(), 100);
    EXPECT_TRUE(three->handSprite->isVisible());
    EXPECT_NEAR(three->handSprite->getPositionY(), 325 - 44 - 15, 5.01f);
    tap(at::stitchTap);
    EXPECT_EQ(three->stitchCount, 4);
    // A bandage let go short of the wound jumps back and can be taken again.
    drag(at::bandageIcon, Vec2(650, 900));
    EXPECT_EQ(three->bandageIcon->getPosition(), Vec2(535, 201));
    EXPECT_EQ(pictureOf(three->bandageIcon), "lipsZoomBANDADGE.png");
    useBandage();
    EXPECT_TRUE(Lip_Finish_Tool[9]);
    EXPECT_EQ(plays("PUT ON THE BANDADE .mp3"), 1);
    EXPECT_EQ(plays("TAKE THE STITCHES .mp3"), 1);
    EXPECT_EQ(plays("WOW MY LIPS LOOKS AWESOME NOW .mp3") + plays("WOW THIS LOOKS AWESOME .mp3"), 1);
}

// --- the first scene's quiet windows -------------------------------------------------------------------

TEST_F(Level3Rules, FirstSceneIgnoresTouchesDuringTheRubTheInjectionAndAfterTheLight) {
    startScene(1);
    Phase3_Lips1* one = first();
    // During the rub the box, still at full opacity, cannot be taken again.
    down(at::tissueIcon);
    glide(at::tissueIcon, at::overLips, 4);
    up(at::overLips);
    ASSERT_FALSE(one->touchSwitchOn);
    EXPECT_EQ(one->tissueIcon->getOpacity(), 255);
    tap(at::tissueIcon);
    EXPECT_EQ(plays("Tap Button.mp3"), 1);
    stepUntil([one] { return one->touchSwitchOn; });
    useInjection();
    useMarker();
    // The light cannot be taken before the towel is on the face.
    tap(at::light);
    EXPECT_EQ(one->lampState, Phase3_Lips1::LAMP_LOCKED);
    EXPECT_EQ(plays("LIGHT.mp3"), 0);
    useTowel();
    // Dragged far left, the light stops at x 460 (its probe at 350), which
    // reaches the lips.
    down(Vec2(680, 600));  // inside the enlarged pick area
    move(Vec2(300, 700));
    EXPECT_EQ(one->lampSprite->getPosition(), Vec2(460, 700));
    EXPECT_EQ(one->lampProbe->getPosition(), Vec2(350, 700));
    move(Vec2(300, 500));
    EXPECT_EQ(one->lampState, Phase3_Lips1::LAMP_PLACED);
    // From now on the scene takes no touch, not even on the light's pick
    // area, which came along with it.
    up(Vec2(300, 500));
    tap(one->lampProbe->getPosition());
    EXPECT_EQ(plays("LIGHT.mp3"), 1);
    EXPECT_EQ(one->lampState, Phase3_Lips1::LAMP_PLACED);
}

TEST_F(Level3Rules, GreetingIsCutAfterThreeAndAHalfSeconds) {
    enterFirstScene();
    stepTo(sceneTime(3.5) - 1);
    EXPECT_TRUE(playing("TIME FOR THE LIP SURGERY.mp3"));
    stepTo(sceneTime(3.5));
    EXPECT_FALSE(playing("TIME FOR THE LIP SURGERY.mp3"));
}

TEST_F(Level3Rules, OneInjectionPickInTwoMakesHerLookDown) {
    startScene(1);
    useTissue();
    Phase3_Lips1* one = first();
    int sad = 0;
    const int picks = 16;
    for (int i = 0; i < picks; ++i) {
        down(at::injectionIcon);
        sad += one->character->isScheduled(&Main_Character::Normal_Expression);
        up(at::injectionIcon);
        stepFrames(61);
    }
    EXPECT_GT(sad, 0);
    EXPECT_LT(sad, picks);
}

}  // namespace
}  // namespace level3test
