// Level 7 played from the level list's fade to the pulsing NEXT button:
// the lamp onto the eyebrow, the zoom, and the eight tasks of the zoomed
// scene, with the frame each step happens in.

#include "level7_Fixture.h"

namespace level7test {
namespace {

class Level7Playthrough : public Level7Test {};

TEST_F(Level7Playthrough, WholeLevelFromTheLampToThePulsingNext) {
    // ---- the eyebrow scene ----
    enterEyebrowScene();
    Phase7EyeBrow* first = eyebrow();
    ASSERT_NE(first, nullptr);
    Sprite* lamp = first->toolSprites[1];
    EXPECT_EQ(effectFrames("LET'S BEGIN THE SURGERY.mp3"), std::vector<int64_t>{0});
    const auto names = host->callNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "sendScreen(lumaveil : Ps_lips_File)"), names.end());
    EXPECT_EQ(host->count("mainScreenFalse"), 1);
    EXPECT_EQ(host->count("hideMore"), 1);
    EXPECT_EQ(lamp->getPosition(), Vec2(1287, 650));

    // The lamp slides in from 1.0 s and rests after 0.5 s; the fade gives
    // input back two frames after it ends.
    stepTo(at(1.0));
    EXPECT_TRUE(first->keyListener->isEnabled());
    EXPECT_FALSE(inputOn());
    stepTo(at(1.5) - 1);
    EXPECT_NE(lamp->getPosition(), Vec2(800, 650));
    stepTo(at(1.5));
    EXPECT_EQ(lamp->getPosition(), Vec2(800, 650));
    EXPECT_TRUE(pulsing(lamp));
    EXPECT_EQ(inputChangesSince(0), (std::vector<std::pair<int64_t, bool>>{{1, false}, {63, true}}));
    stepTo(at(1.82));
    EXPECT_EQ(effectFrames("DRAG THE LIGHT.mp3"), std::vector<int64_t>{at(1.82)});

    ASSERT_TRUE(down(lampGrip));
    EXPECT_EQ(lamp->getTag(), TOOL_HELD_TAG);
    EXPECT_FALSE(pulsing(lamp));
    EXPECT_TRUE(first->hintImage->isVisible());
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 1u);
    dragLampOntoEyebrow();
    const int64_t drop = frame();
    EXPECT_EQ(lamp->getOpacity(), 254);
    EXPECT_EQ(pictureOf(lamp), "P7_Tool_1_1.png");
    EXPECT_EQ(lamp->getPosition(), Vec2(588, 650));
    EXPECT_TRUE(first->faceLayer->eyelidSprite->isVisible());
    EXPECT_FALSE(first->faceLayer->eyelashSprite->isVisible());
    EXPECT_EQ(effectFrames("light On.mp3"), std::vector<int64_t>{drop});
    EXPECT_FALSE(first->settingsPanel->panelMenu->isVisible());
    up(Vec2(450, 650));
    EXPECT_TRUE(first->settingsPanel->panelMenu->isVisible());
    EXPECT_TRUE(first->hintImage->isVisible());

    // The task burst half a second after the drop, the fade a second after.
    stepTo(drop + 31);
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"), std::vector<int64_t>{drop + 31});
    EXPECT_EQ(particleSystemsIn(first->particleLayer), 1);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(drop + 60);
    ASSERT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
    EXPECT_EQ(effectFrames("APPLY THE ANTISEPTIC SOLUTION.mp3"), std::vector<int64_t>{drop + 60});
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(eyebrow_Finish_Tool[k]) << k;

    // ---- the zoomed scene ----
    stepFrames(1);
    sceneStart = frame();
    Phase7ZoomView* z = zoom();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(host->count("hideMore"), 2);
    EXPECT_TRUE(pulsing(tool(2)));
    for (int n = 5; n <= 9; ++n) EXPECT_EQ(tool(n)->getScaleY(), 0.f) << n;
    waitForPlay();
    EXPECT_EQ(frame(), sceneStart + 62);

    // Task 1: 125 counted rubs bring the stain from 0 to 250.
    ASSERT_TRUE(down(home(2)));
    EXPECT_EQ(pictureOf(tool(2)), "P7_Tool_2_2.png");
    EXPECT_EQ(z->mainHint->roundHintSprite->getPosition(), Vec2(517, 671));
    EXPECT_TRUE(z->hintImage->isVisible());
    EXPECT_EQ(pictureOf(z->hintImage), "P7_HintImage_2.png");
    const int64_t rubStart = frame() + 1;
    EXPECT_EQ(rubCotton(), 125);
    const int64_t task1 = frame();
    EXPECT_EQ(flagFrame[1], task1);
    EXPECT_EQ(z->redPart->getOpacity(), 250);
    EXPECT_EQ(effectFrames("cotton rub.mp3"),
              (std::vector<int64_t>{rubStart, rubStart + 34, rubStart + 68, rubStart + 102}));
    EXPECT_EQ(effectFrames("REMOVE THE UNWANTED HAIR.mp3"), std::vector<int64_t>{task1});
    EXPECT_EQ(z->currentTool, 3);
    EXPECT_TRUE(pulsing(tool(3)));
    up(Vec2(530, 660));
    stepTo(task1 + 12);
    EXPECT_EQ(pictureOf(tool(2)), "P7_Tool_2.png");
    EXPECT_EQ(tool(2)->getPosition(), home(2));
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3").back(), task1 + 12);

    // Task 2: three cuts, each switching input off for 2.5 s; the task
    // ends in the frame the third tuft has fallen, 2.0 s after its cut.
    int64_t cuts[4] = {};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(down(i == 1 ? home(3) : Vec2(600, 400)));
        EXPECT_EQ(tool(3)->getTag(), TOOL_HELD_TAG);
        waitForArrows();
        EXPECT_FALSE(parked(arrow(i)));
        move(scissorsTouchFor(i));
        cuts[i] = frame();
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(up(scissorsTouchFor(i)));
        EXPECT_TRUE(parked(arrow(i)));
        stepUntil(inputOn);
        EXPECT_EQ(inputChangesSince(cuts[i]),
                  (std::vector<std::pair<int64_t, bool>>{{cuts[i], false}, {cuts[i] + 150, true}}));
        EXPECT_FALSE(z->cutParts[i]->isVisible());
    }
    EXPECT_EQ(effectFrames("scissor.mp3"), (std::vector<int64_t>{cuts[1], cuts[2], cuts[3]}));
    EXPECT_EQ(flagFrame[2], cuts[3] + 120);
    EXPECT_EQ(effectFrames("Lets see whats wrong inside.mp3"), std::vector<int64_t>{cuts[3] + 120});
    EXPECT_EQ(z->cutParts[3]->getOpacity(), 251);
    EXPECT_EQ(z->currentTool, 4);

    // Task 3: the inside view opens the body; input is off for 2.3 s and
    // the task ends 1.2 s after the hit.
    ASSERT_TRUE(down(home(4)));
    int64_t hit = -1;
    for (int i = 1; i <= 8 && hit < 0; ++i) {
        move(home(4) + (insideViewTouch - home(4)) * (float(i) / 8.f));
        if (!inputOn()) hit = frame();
    }
    ASSERT_GE(hit, 0);
    EXPECT_EQ(effectFrames("Stitch.mp3"), std::vector<int64_t>{hit});
    EXPECT_FALSE(z->taskBoard->smallBoardItem->isVisible());
    EXPECT_FALSE(z->settingsPanel->homeItem->isVisible());
    stepTo(hit + 72);
    EXPECT_EQ(flagFrame[3], hit + 72);
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3"), std::vector<int64_t>{hit + 72});
    EXPECT_EQ(z->currentTool, 5);
    EXPECT_EQ(tool(5)->getScaleY(), 1.f);
    EXPECT_EQ(tool(2)->getScaleY(), 0.f);
    stepTo(hit + 78);
    EXPECT_FLOAT_EQ(z->insideBodyPopup->getScale(), 1.f);
    stepUntil(inputOn);
    EXPECT_EQ(frame(), hit + 138);

    // Task 4: three crack parts, each its own pick-up and 1.5 s without input.
    int64_t closings[4] = {};
    for (int j = 1; j <= 3; ++j) {
        ASSERT_TRUE(down(home(5)));
        waitForArrows();
        move(Vec2(300, 450));
        move(arrowAt(j));
        closings[j] = frame();
        EXPECT_FALSE(z->crackParts[j]->isVisible()) << j;
        EXPECT_EQ(tool(5)->getTag(), 0);
        EXPECT_FALSE(up(arrowAt(j)));
        stepUntil(inputOn);
        EXPECT_EQ(frame(), closings[j] + 90);
    }
    EXPECT_EQ(flagFrame[4], closings[3]);
    stepTo(closings[3] + 120);
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3").back(), closings[3] + 120);
    EXPECT_EQ(z->currentTool, 6);
    EXPECT_EQ(pictureOf(tool(5)), "P7_Tool_5.png");

    // Task 5: eight staples in one drag, not in the points' order. No touch
    // has ended since the scissors, so the probe is still at half size.
    ASSERT_TRUE(down(home(6)));
    EXPECT_FLOAT_EQ(z->probeSprite->getScale(), 0.5f);
    waitForArrows();
    int placed = 0;
    int64_t lastStaple = -1;
    for (const StapleAim& aim : stapleOrder()) {
        move(staplerTouchFor(aim.probeCentre));
        ++placed;
        EXPECT_TRUE(z->staples[aim.point]->isVisible()) << aim.point;
        int shown = 0;
        for (int k = 1; k <= 8; ++k) shown += z->staples[k]->isVisible();
        EXPECT_EQ(shown, placed) << aim.point;
        lastStaple = frame();
        wait(1.0 / 3.0);
    }
    EXPECT_EQ(effectFrames("Stapler Use.mp3").size(), 8u);
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3").back(), lastStaple);
    EXPECT_TRUE(inputOn());
    up(staplerTouchFor(stapleOrder().back().probeCentre));
    stepTo(lastStaple + 120);
    EXPECT_EQ(flagFrame[5], lastStaple + 120);
    EXPECT_EQ(z->currentTool, 7);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(z->taskBoard->smallBoardItem->isVisible());
    EXPECT_TRUE(z->settingsPanel->homeItem->isVisible());
    stepUntil(inputOn);
    EXPECT_EQ(frame(), lastStaple + 270);
    EXPECT_FLOAT_EQ(z->insideBodyPopup->getScale(), 0.f);
    for (int n = 2; n <= 6; ++n) EXPECT_FLOAT_EQ(tool(n)->getScaleY(), 0.f) << n;

    // Task 6: four stitches; the reel vanishes for 2.0 s after each, the
    // wound picture steps 2 to 5.
    for (int s = 1; s <= 4; ++s) {
        stepUntil([this] { return tool(7)->isVisible(); });
        ASSERT_TRUE(down(home(7)));
        waitForArrows();
        const Vec2 point = arrowAt(1);
        move(Vec2(point.x, 450));
        move(point);
        const int64_t stitchHit = frame();
        EXPECT_FALSE(tool(7)->isVisible());
        EXPECT_TRUE(z->reelSprite->isVisible());
        up(point);
        stepTo(stitchHit + 72);
        EXPECT_EQ(z->stitchStep, s + 1);
        EXPECT_EQ(pictureOf(z->injurySprite), "P7_Zoom_Injury_" + std::to_string(s + 1) + ".png");
        EXPECT_EQ(effectFrames("Stitch.mp3").back(), stitchHit + 72);
        if (s == 4) {
            EXPECT_EQ(flagFrame[6], stitchHit + 72);
            EXPECT_EQ(effectFrames("APPLY THE CREAM.mp3"), std::vector<int64_t>{stitchHit + 72});
        }
    }
    EXPECT_EQ(z->currentTool, 8);

    // Task 7: the cream spreads with input off for 1.0 s.
    ASSERT_TRUE(down(home(8)));
    int64_t creamHit = -1;
    for (int i = 1; i <= 6 && creamHit < 0; ++i) {
        move(home(8) + (creamTouch - home(8)) * (float(i) / 6.f));
        if (!inputOn()) creamHit = frame();
    }
    ASSERT_GE(creamHit, 0);
    stepUntil(inputOn);
    EXPECT_EQ(frame(), creamHit + 60);
    EXPECT_EQ(flagFrame[7], creamHit + 60);
    EXPECT_EQ(effectFrames("cream apply.mp3"), std::vector<int64_t>{creamHit + 60});
    EXPECT_EQ(effectFrames("PUT ON THE BANDADES.mp3"), std::vector<int64_t>{creamHit + 60});
    EXPECT_FLOAT_EQ(z->creamSprite->getScale(), 1.f);
    EXPECT_EQ(z->currentTool, 9);

    // Task 8: the patch ends the level (once the cream's burst has played:
    // a burst asked for while another waits takes the waiting one's time).
    stepTo(creamHit + 72);
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3").back(), creamHit + 72);
    ASSERT_TRUE(down(home(9)));
    int64_t patchHit = -1;
    for (int i = 1; i <= 6 && patchHit < 0; ++i) {
        move(home(9) + (patchTouch - home(9)) * (float(i) / 6.f));
        if (eyebrow_Finish_Tool[8]) patchHit = frame();
    }
    ASSERT_GE(patchHit, 0);
    EXPECT_EQ(effectFrames("wow the surgery was successfull.mp3"), std::vector<int64_t>{patchHit});
    EXPECT_TRUE(z->patchSprite->isVisible());
    EXPECT_FALSE(tool(9)->isVisible());
    EXPECT_TRUE(pulsing(z->settingsPanel->nextItem));
    up(patchTouch);
    stepTo(patchHit + 30);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{patchHit + 30});
    Node* levelBurst = nullptr;
    for (Node* child : z->particleLayer->getChildren())
        if (child->getLocalZOrder() == 9990) levelBurst = child;
    ASSERT_NE(levelBurst, nullptr);
    EXPECT_EQ(levelBurst->getPosition(), Vec2(512, 0));
    stepTo(patchHit + 61);
    EXPECT_GT(z->settingsPanel->nextItem->getScale(), 1.f);  // grown from 0 into its pulse

    // Every task in order, each with a hop of the board; the board does not
    // open by itself and the prompt for the stitches played three times.
    for (int k = 1; k < 8; ++k) EXPECT_LT(flagFrame[k], flagFrame[k + 1]) << k;
    EXPECT_EQ(particleSystemsIn(z->taskBoard), 8);
    EXPECT_FALSE(z->taskBoard->boardPopupOpen);
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3").size(), 3u);
    EXPECT_EQ(z->currentTool, 9);
    EXPECT_EQ(stopAllCount(), 0);
    wait(3.0);
    EXPECT_EQ(zoom(), z);
}

}  // namespace
}  // namespace level7test
