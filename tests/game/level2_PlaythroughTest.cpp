// Level 2 from the fade in to NEXT: the six tools in order, each task step
// at its frame, the board's ticks, the end and the way into level 3.

#include "level2_Fixture.h"

#include "Level3/Phase3_Lips1.h"

namespace level2test {

using Level2Playthrough = Level2Test;

TEST_F(Level2Playthrough, TheSceneStartsWithOnlyTheSyringeToPick) {
    I5_Height = 0;  // whatever the scene before left
    enter();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(host->count("sendScreen"), 2);
    EXPECT_EQ(host->callNames()[0], "sendScreen(lumaveil : Phase2_Face)");
    EXPECT_EQ(effectFrames("TIME FOR THE FACIAL SURGERY.mp3"), std::vector<int64_t>{sceneStart - 1});
    EXPECT_EQ(Runnnig_View, 2);
    EXPECT_EQ(charcter->getParent(), face);

    // The syringe shows and pulses at once; the next three grow in.
    EXPECT_FLOAT_EQ(face->syringeIcon->getScaleX(), 1.f);
    EXPECT_EQ(face->syringeIcon->getNumberOfRunningActions(), 1u);
    const std::pair<Sprite*, double> growIns[] = {
        {face->laserIcon, 0.8}, {face->ointmentIcon, 1.0}, {face->removerIcon, 1.2}};
    for (const auto& [sprite, grown] : growIns) EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.f);
    for (const auto& [sprite, grown] : growIns) {
        stepTo(at(grown) - 1);
        EXPECT_LT(sprite->getScaleX(), 1.f);
        stepTo(at(grown));
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.f);
    }
    // The last two wait off the right edge.
    EXPECT_GT(face->budsIcon->getBoundingBox().getMinX(), 768);
    EXPECT_GT(face->syringe2Icon->getBoundingBox().getMinX(), 768);

    // Tapping the locked icons does nothing; the syringe's is picked.
    stepUntil(inputOn);
    for (int tool : {LASER, OINTMENT, REMOVER}) {
        tap(icon(tool)->getPosition());
        EXPECT_NE(face->currentTool, tool);
    }
    EXPECT_EQ(plays("Other button.mp3"), 0);
    pick(SYRINGE);
    EXPECT_EQ(face->currentTool, SYRINGE);
    EXPECT_TRUE(face->cornerHints[0]->isVisible());
    EXPECT_FALSE(settingObj21->panelMenu->isVisible());
    EXPECT_FALSE(face->pointerHand->isVisible());
}

TEST_F(Level2Playthrough, PlayedToItsEndAndIntoLevelThree) {
    enterAndPlay();

    // 1. The syringe: she sleeps from the tap on; the laser comes 1.4 s later.
    const int64_t tapped = useSyringe1();
    EXPECT_TRUE(charcter->eyelidSprite->isVisible());
    EXPECT_FALSE(charcter->eyelashSprite->isVisible());
    EXPECT_EQ(frame(), tapped + 84);
    EXPECT_EQ(face->syringeIcon->getOpacity(), 100);
    EXPECT_TRUE(face->syringeIcon->isVisible());
    EXPECT_EQ(face->pointerHand->getPosition(), Vec2(266, 86));
    EXPECT_EQ(effectFrames("injection.mp3"), std::vector<int64_t>{tapped});
    for (Sprite* swell : face->swellSprites) EXPECT_EQ(swell->getOpacity(), 0);
    stepFrames(30);
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"), std::vector<int64_t>{tapped + 84 + 30});
    EXPECT_EQ(bursts(face->particleLayer).back()->getPosition(), Vec2(384, 512));
    for (bool flag : Face_Finish_Tool) EXPECT_FALSE(flag);  // no tick for it

    // 2. The laser: its loop stops at the second hit; the step 0.5 s later.
    const int64_t lasered = useLaser();
    EXPECT_EQ(stopFrame(loopId("laser.mp3")), lasered);
    EXPECT_EQ(flagFrame[2], lasered + 30);
    EXPECT_EQ(face->ointmentIcon->getOpacity(), 255);
    EXPECT_EQ(face->laserIcon->getOpacity(), 100);
    EXPECT_EQ(face->pointerHand->getPosition().x, 422);

    // 3. The ointment, 4. the pimple remover, then the panel shift.
    const int64_t creamed = useOintment();
    EXPECT_EQ(flagFrame[3], creamed + 30);
    const int64_t removed = useRemover();
    EXPECT_EQ(flagFrame[4], removed + 30);
    EXPECT_EQ(frame(), removed + 30 + 6 + 6 + 30);  // out at 0.1 s, in 0.1 s later, a 0.5 s slide
    for (int tool : {SYRINGE, LASER, OINTMENT, REMOVER}) EXPECT_LT(icon(tool)->getBoundingBox().getMaxX(), 0) << tool;
    EXPECT_EQ(face->syringe2Icon->getPosition(), Vec2(571, 124));
    EXPECT_FALSE(face->pointerHand->isVisible());
    stepTo(removed + 30 + 66);
    EXPECT_TRUE(face->pointerHand->isVisible());
    EXPECT_EQ(face->pointerHand->getPosition(), Vec2(300, 275));

    // 5. Three rubs; only the third ticks and unlocks the last syringe.
    rub(0);
    rub(1);
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 100);
    const int64_t lastRub = rub(2);
    EXPECT_EQ(flagFrame[5], lastRub + 36);
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 255);
    EXPECT_EQ(face->pointerHand->getPositionX(), 580);

    // 6. Five injections, one point each, in the player's order.
    for (int p : {3, 1, 0, 4}) inject(p);
    EXPECT_EQ(face->injectionCount, 4);
    EXPECT_FALSE(Face_Finish_Tool[1]);
    const int64_t last = inject(2, false);
    stepTo(last + 72);
    EXPECT_EQ(flagFrame[1], last + 72);
    EXPECT_FALSE(face->pointerHand->isVisible());
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 100);
    EXPECT_EQ(face->foreheadSprite->getOpacity(), 0);
    EXPECT_EQ(face->leftCheekSprite->getOpacity(), 0);
    EXPECT_EQ(face->rightCheekSprite->getOpacity(), 0);

    // The level burst at 0.2 s, the voice at 1.0 s cut at 3.5 s, the end then.
    const int64_t step = last + 72;
    stepTo(step + 210);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{step + 12});
    EXPECT_EQ(effectFrames("WOW MY FACE IS GLOWING NOW .mp3"), std::vector<int64_t>{step + 60});
    EXPECT_EQ(stopFrame(lastId("WOW MY FACE IS GLOWING NOW .mp3")), step + 210);
    EXPECT_FALSE(charcter->eyelidSprite->isVisible());
    EXPECT_TRUE(charcter->eyelashSprite->isVisible());
    EXPECT_NE(settingObj21->nextItem->getActionByTag(PULSE_ACTION_TAG), nullptr);
    EXPECT_TRUE(face->taskBoard->boardPopupOpen);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Face_Finish_Tool[k]) << k;
    EXPECT_EQ(flagFrame[1] > flagFrame[5] && flagFrame[5] > flagFrame[4] && flagFrame[4] > flagFrame[3] &&
                  flagFrame[3] > flagFrame[2],
              true);

    // The board ticks all five and closes itself; she blinks every 5.3 s.
    ASSERT_GE(stepUntil([this] { return !face->taskBoard->boardPopupOpen; }, 300), 0);
    EXPECT_EQ(plays("TIC SOUND.mp3"), 5);
    stepTo(step + 210 + 300);
    EXPECT_TRUE(charcter->eyelidSprite->isVisible());
    stepTo(step + 210 + 318);
    EXPECT_FALSE(charcter->eyelidSprite->isVisible());

    // Every prompt once in the scene.
    for (const char* prompt : {"TIME FOR THE FACIAL SURGERY.mp3", "GIVE THE INJECTION .mp3", "USE THE LASER .mp3",
                               "APPLY THE CREAM .mp3", "REMOVE THE PIMPLES .mp3", "CLEAN IT WITH THE EAR BUDS .mp3",
                               "BE CAREFUL .mp3", "aw that was terrible it hurts .mp3"})
        EXPECT_EQ(plays(prompt), 1) << prompt;
    EXPECT_EQ(plays("Other button.mp3"), 1 + 1 + 1 + 1 + 3 + 5);

    // NEXT fades straight into level 3.
    stepFrames(40);
    press(settingObj21->nextItem);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(var_i, 3);
    for (bool flag : Face_Finish_Tool) EXPECT_FALSE(flag);
    ASSERT_GE(stepUntil([] { return shown<Phase3_Lips1>() != nullptr; }, 10), 0);

    // Every picture the level names has its size in the manifest.
    for (const std::string& line : logs.lines())
        EXPECT_EQ(line.find("64 x 64 placeholder"), std::string::npos) << line;
}

}  // namespace level2test
