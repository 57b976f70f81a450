// Level 3 played from the level list's fade to NEXT into level 4: the three
// scenes, the frame each task ends in, the cross-fades and the input they
// keep off, the flags that cross the scenes and the completed board.

#include "Level4/Phase4_Nose1.h"
#include "level3_Fixture.h"

namespace level3test {
namespace {

class Level3Playthrough : public Level3Test {};

TEST_F(Level3Playthrough, ThreeScenesToTheCompletedBoardAndNextIntoLevelFour) {
    // ---- the face ----
    enterFirstScene();
    ASSERT_EQ(sceneStart, 1);
    Phase3_Lips1* one = first();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Runnnig_View, 3);
    EXPECT_EQ(settingObj31, one->getChildByTag(PANEL_TAG));
    EXPECT_EQ(host->count("sendScreen"), 2);  // the scene and the face
    EXPECT_EQ(effectFrames("TIME FOR THE LIP SURGERY.mp3"), std::vector<int64_t>{1});
    // The key listener is on from the start; input comes back two frames
    // after the 1.0 s fade.
    EXPECT_TRUE(one->keyListener->isEnabled());
    waitForPlay();
    EXPECT_EQ(frame(), 63);

    // Task 1: the third move brings the tissue onto the lips; the rub
    // takes the scene's touches away for 2.0 s.
    down(at::tissueIcon);
    EXPECT_EQ(effectFrames("CLEAN IT .mp3"), std::vector<int64_t>{frame()});
    EXPECT_EQ(stopAllCount(), 1);  // the greeting is cut by the prompt
    EXPECT_TRUE(one->cornerHints[1]->isVisible());
    EXPECT_FALSE(settingObj31->panelMenu->isVisible());
    glide(at::tissueIcon, at::overLips, 4);
    const std::vector<int64_t> rubs = effectFrames("tissue rub.mp3");
    ASSERT_EQ(rubs.size(), 1u);
    const int64_t rub = rubs[0];
    EXPECT_EQ(rub, frame() - 1);
    EXPECT_FALSE(one->touchSwitchOn);
    EXPECT_TRUE(settingObj31->panelMenu->isVisible());
    up(at::overLips);
    stepTo(rub + 119);
    EXPECT_FALSE(Lip_Finish_Tool[1]);
    EXPECT_TRUE(playing("tissue rub.mp3"));
    stepTo(rub + 120);
    EXPECT_EQ(flagFrame[1], rub + 120);
    EXPECT_FALSE(playing("tissue rub.mp3"));
    EXPECT_TRUE(one->touchSwitchOn);
    EXPECT_EQ(one->tissueIcon->getOpacity(), 112);
    EXPECT_EQ(one->injectionIcon->getOpacity(), 255);

    // Task 2: the needle on the lips, the tap; 0.1 s later she sleeps and
    // the injection runs 2.1 s with the scene's touches off.
    placeSyringe();
    EXPECT_TRUE(one->syringeArmed);
    EXPECT_EQ(one->syringeInHand->getPosition(), Vec2(325, 550));
    down(at::syringeOnLips);
    const int64_t syringeTap = frame();
    up(at::syringeOnLips);
    stepTo(syringeTap + 6);
    EXPECT_EQ(effectFrames("injection.mp3"), std::vector<int64_t>{syringeTap + 6});
    EXPECT_TRUE(one->character->isSleeping);
    EXPECT_FALSE(one->touchSwitchOn);
    stepTo(syringeTap + 6 + 126);
    EXPECT_EQ(flagFrame[2], syringeTap + 132);
    EXPECT_EQ(effectFrames("IT'S PAINFUL .mp3"), std::vector<int64_t>{syringeTap + 132});
    EXPECT_EQ(pictureOf(one->injectionIcon), "lipsPanelInjection.png");

    // Task 3: the marker onto the lips, then drawn 62 points to the right.
    useMarker();
    EXPECT_EQ(one->markerState, Phase3_Lips1::MARKER_LINE_DONE);
    EXPECT_FLOAT_EQ(one->lineProgress->getPercentage(), 100.f);
    EXPECT_GE(flagFrame[3], 0);

    // Task 4: the towel; the light lights up.
    EXPECT_EQ(one->lampSprite->getOpacity(), 150);
    useTowel();
    EXPECT_GE(flagFrame[4], 0);
    EXPECT_EQ(one->lampSprite->getOpacity(), 255);
    EXPECT_EQ(one->markerIcon->getOpacity(), 150);
    EXPECT_EQ(effectFrames("DRAG THE LIGHT .mp3"), std::vector<int64_t>{flagFrame[4]});

    // The light onto the lips; a second later the 0.5 s cross-fade.
    down(at::light);
    EXPECT_EQ(pictureOf(one->lampSprite), "lipsLightOn.png");
    move(at::lightOnLips);
    const int64_t placed = frame();
    EXPECT_EQ(one->lampState, Phase3_Lips1::LAMP_PLACED);
    EXPECT_EQ(one->lampSprite->getPosition(), Vec2(615, 520));
    up(at::lightOnLips);
    stepTo(placed + 60);
    ASSERT_NE(dynamic_cast<TransitionCrossFade*>(director()->getNextScene()), nullptr);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Lip_Finish_Tool[k]) << k;

    // ---- the zoomed lips ----
    stepFrames(1);
    sceneStart = frame();
    Ps_lips_File* two = zoomed();
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(inputOn());
    waitForPlay();
    EXPECT_EQ(frame(), sceneStart + 32);
    EXPECT_EQ(settingObj33, two->getChildByTag(PANEL_TAG));
    EXPECT_EQ(settingObj33->getPositionY(), -120.f);

    // Task 5: one strip on each half; one "wax.mp3" a second after the
    // second, the task half a second after it.
    drag(at::waxBox, at::overLeftHalf);
    EXPECT_FALSE(two->leftHairPresent);
    EXPECT_TRUE(two->laidStripLeft->isVisible());
    down(at::waxBox);
    glide(at::waxBox, at::overRightHalf, 4);
    const int64_t secondStrip = frame();
    EXPECT_FALSE(two->rightHairPresent);
    EXPECT_EQ(two->activeTool, Ps_lips_File::STRIP_PUT_DOWN);
    up(at::overRightHalf);
    stepTo(secondStrip + 30);
    EXPECT_EQ(flagFrame[5], secondStrip + 30);
    stepTo(secondStrip + 60);
    EXPECT_EQ(effectFrames("wax.mp3"), std::vector<int64_t>{secondStrip + 60});
    EXPECT_FALSE(two->moustacheLeft->isVisible());
    EXPECT_FALSE(two->moustacheRight->isVisible());

    // Task 6: 101 rubbing moves bring the stain from 0 to 255.
    down(at::cottonIcon);
    move(Vec2(330, 300));  // not over the stain yet
    EXPECT_EQ(rubCotton(), 101);
    EXPECT_EQ(flagFrame[6], frame());
    EXPECT_EQ(two->antisepticStain->getOpacity(), 255);
    EXPECT_EQ(two->cottonIcon->getOpacity(), 100);
    EXPECT_EQ(pictureOf(two->cottonIcon), "lipsZoomCotton_setTexture.png");
    up(Vec2(420, 480));

    // Task 7: the knife on the stain, then drawn right to x 514 (95 %).
    layKnife();
    EXPECT_EQ(two->knifeState, Ps_lips_File::KNIFE_ON_LIP);
    EXPECT_EQ(two->knifeInHand->getPosition(), Vec2(400, 635));
    drag(at::knifeOnLip, at::knifeOnLip + Vec2(120, 0), 6);
    EXPECT_EQ(two->knifeState, Ps_lips_File::KNIFE_DONE);
    EXPECT_FLOAT_EQ(two->cutBar->getPercentage(), 100.f);
    EXPECT_GE(flagFrame[7], 0);
    EXPECT_FALSE(two->cutLineSprite->isVisible());

    // Task 2 again: filled at the bottle, then injected into the cut.
    drag(at::injectionIcon2, at::needleInBottle);
    EXPECT_EQ(two->syringeFill, Ps_lips_File::SYRINGE_AT_BOTTLE);
    EXPECT_EQ(two->syringeInHand->getPosition(), Vec2(245, 495));
    down(at::syringeAtBottle);
    const int64_t fillTap = frame();
    up(at::syringeAtBottle);
    stepTo(fillTap + 84);
    EXPECT_EQ(effectFrames("injection.mp3").back(), fillTap + 12);
    EXPECT_EQ(two->syringeFill, Ps_lips_File::SYRINGE_FILLED);
    EXPECT_EQ(two->injectionIcon->getRotation(), 155.f);
    const int64_t flag2Before = frame();
    Lip_Finish_Tool[2] = false;  // to see the scene set it once more
    drag(at::filledIcon, at::needleInCut);
    EXPECT_TRUE(Lip_Finish_Tool[2]);
    EXPECT_GT(frame(), flag2Before);
    EXPECT_EQ(two->syringeState, Ps_lips_File::SYRINGE_ON_CUT);
    down(at::syringeOnCut);
    const int64_t injectTap = frame();
    up(at::syringeOnCut);
    stepTo(injectTap + 84);
    EXPECT_EQ(effectFrames("AW THAT'S PAINFUL .mp3"), std::vector<int64_t>{injectTap + 84});
    EXPECT_EQ(pictureOf(two->lipsSprite), "lipsZoomLips3.png");
    stepTo(injectTap + 114);
    ASSERT_NE(dynamic_cast<TransitionCrossFade*>(director()->getNextScene()), nullptr);

    // ---- the stitching ----
    stepFrames(1);
    sceneStart = frame();
    PS_File_2* three = stitching();
    ASSERT_NE(three, nullptr);
    waitForPlay();
    EXPECT_EQ(settingObj32_PS, three->getChildByTag(PANEL_TAG));

    // Task 8: the needle onto the wound, four taps half a second apart.
    placeNeedle();
    EXPECT_EQ(three->toolState, PS_File_2::STITCHING);
    EXPECT_EQ(three->needleSprite->getPosition(), Vec2(453, 529));
    EXPECT_EQ(three->needleIcon->getRotation(), 360.f);
    int64_t taps[4] = {};
    for (int s = 0; s < 4; ++s) {
        down(at::stitchTap);
        taps[s] = frame();
        up(at::stitchTap);
        stepTo(taps[s] + 30);
        EXPECT_EQ(three->stitchCount, s + 1);
        EXPECT_EQ(pictureOf(three->woundSprite), "lipsZoominjury" + std::to_string(s + 2) + ".png");
    }
    EXPECT_EQ(effectFrames("stitch down.mp3"), (std::vector<int64_t>{taps[0], taps[1], taps[2], taps[3]}));
    EXPECT_EQ(flagFrame[8], taps[3] + 30);
    EXPECT_FALSE(three->needleSprite->isVisible());
    EXPECT_EQ(three->bandageIcon->getOpacity(), 225);
    EXPECT_EQ(three->creamSprite->getScaleY(), 0.f);

    // Task 9: the bandage; 2.4 s later the level burst, the board and NEXT.
    down(at::bandageIcon);
    glide(at::bandageIcon, at::bandageOnWound, 4);
    const int64_t landed = flagFrame[9];
    ASSERT_GE(landed, 0);
    EXPECT_EQ(three->bandageIcon->getPosition(), Vec2(383, 527));
    up(at::bandageOnWound);
    stepTo(landed + 144);
    EXPECT_TRUE(three->taskBoard->boardPopupOpen);
    EXPECT_NE(settingObj32_PS->nextItem->getActionByTag(PULSE_ACTION_TAG), nullptr);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{});
    stepTo(landed + 156);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{landed + 156});
    // The board of the last scene ticks every task of the level.
    stepUntil([three] { return !three->taskBoard->boardPopupOpen; });
    EXPECT_EQ(plays("TIC SOUND.mp3"), 9);
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(Lip_Finish_Tool[k]) << k;

    // NEXT, pulsing, leads into level 4 through the 1.0 s fade.
    stepFrames(30);
    press(settingObj32_PS->nextItem);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(var_i, 4);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerIn<Phase4_Nose1>(fade->getInScene()), nullptr);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Lip_Finish_Tool[k]) << k;
}

}  // namespace
}  // namespace level3test
