// Level 8 played from the level list's fade to the pulsing NEXT button: the
// eight tasks with the frame each step happens in, the board's celebrations,
// the input-off windows and the recovery calendar's fourteen days.

#include "level8_Fixture.h"

#include "Level9/Phase9EyeSurgery.h"
#include "engine/MenuItemImage.h"

namespace level8test {
namespace {

using Changes = std::vector<std::pair<int64_t, bool>>;
using Frames = std::vector<int64_t>;

class Level8Playthrough : public Level8Test {};

TEST_F(Level8Playthrough, WholeLevelFromTheSwabToThePulsingNext) {
    enterHipScene();
    Phase8HipSurgery* h = hip();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(effectFrames("LET'S BEGIN THE SURGERY.mp3"), Frames{0});
    EXPECT_EQ(host->count("mainScreenFalse"), 1);
    EXPECT_EQ(host->count("hideMore"), 1);
    EXPECT_TRUE(pulsing(tool(1)));
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(tool(k)->getScale(), 0.f) << k;
    EXPECT_EQ(h->calendarLayer->getPosition(), Vec2(0, 1500));
    stepTo(at(1.0));
    EXPECT_TRUE(h->keyListener->isEnabled());
    waitForPlay();
    stepTo(at(1.82));
    EXPECT_EQ(effectFrames("Clean it with the swab.mp3"), Frames{at(1.82)});

    // Task 1: 75 counted rubs bring the stain to 150; two celebrations at once.
    ASSERT_TRUE(down(home(1)));
    EXPECT_EQ(tool(1)->getTag(), HELD);
    EXPECT_TRUE(h->swabRedPart->isVisible());
    EXPECT_TRUE(h->toolUseHint->isVisible());
    EXPECT_EQ(pictureOf(h->toolUseHint), "P8_ToolHint_1.png");
    const int64_t rubStart = frame() + 1;
    EXPECT_EQ(rubSwab(), 75);
    const int64_t task1 = frame();
    EXPECT_EQ(flagFrame[1], task1);
    EXPECT_EQ(celebrationsSince(0), (Frames{task1, task1}));
    EXPECT_EQ(effectFrames("cotton rub.mp3"), (Frames{rubStart, rubStart + 34, rubStart + 68}));
    EXPECT_EQ(effectFrames("GIVE AN INJECTION.mp3"), Frames{task1});
    EXPECT_EQ(h->swabRedPart->getOpacity(), 0);
    EXPECT_EQ(h->currentTool, 2);
    EXPECT_TRUE(pulsing(tool(2)));
    up(swabRub[1]);
    stepTo(task1 + 12);
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"), Frames{task1 + 12});
    EXPECT_EQ(pictureOf(tool(1)), "P8_PanelTool_1Red.png");
    EXPECT_EQ(tool(1)->getPosition(), home(1));

    // Task 2: the syringe set on the hip, then the tap; the task ends when
    // its pictures have run (1.4 s).
    pick(2);
    EXPECT_TRUE(bobsAt(1, Vec2(227, 645)));
    dropOn(2, arrowAt(1));
    EXPECT_TRUE(h->injectionSprite->isVisible());
    EXPECT_FALSE(tool(2)->isVisible());
    EXPECT_TRUE(parked(arrow(1)));
    EXPECT_EQ(h->hintLayer->roundHintSprite->getPosition(), Vec2(524, 719));
    const int64_t clicks = int64_t(effectFrames("Other button.mp3").size());
    ASSERT_TRUE(tap(syringeTap));
    const int64_t tapped = frame() - 1;
    EXPECT_EQ(int64_t(effectFrames("Other button.mp3").size()), clicks + 1);
    EXPECT_EQ(h->injectionSprite->getOpacity(), 254);
    stepTo(tapped + 84);
    EXPECT_EQ(effectFrames("injection.mp3"), Frames{tapped + 18});
    EXPECT_EQ(flagFrame[2], tapped + 84);
    EXPECT_EQ(celebrationsSince(task1 + 1), Frames{tapped + 84});
    EXPECT_EQ(effectFrames("PLACE A SUPPORT.mp3"), Frames{tapped + 84});
    EXPECT_FALSE(h->injectionSprite->isVisible());
    EXPECT_TRUE(tool(2)->isVisible());
    EXPECT_EQ(h->currentTool, 3);

    // Task 3: the support's own box onto its arrow.
    pick(3);
    dropOn(3, arrowAt(1));
    const int64_t task3 = flagFrame[3];
    ASSERT_GE(task3, 0);
    EXPECT_TRUE(h->supportSprite->isVisible());
    EXPECT_EQ(tool(3)->getPosition(), home(3));
    EXPECT_EQ(celebrationsSince(tapped + 85), Frames{task3});
    EXPECT_EQ(effectFrames("put the screw.mp3"), Frames{task3});

    // Task 4: two screws; the icon is away a second after each; the tray
    // changes a second after the second, with the task's second celebration.
    pick(4);
    EXPECT_FALSE(parked(arrow(1)));
    EXPECT_FALSE(parked(arrow(2)));
    dropOn(4, arrowAt(1));
    const int64_t screw1 = effectFrames("screw.mp3").at(0);
    EXPECT_TRUE(h->screwSprites[1]->isVisible());
    EXPECT_FALSE(tool(4)->isVisible());
    stepTo(screw1 + 59);
    EXPECT_FALSE(tool(4)->isVisible());
    stepTo(screw1 + 60);
    EXPECT_TRUE(tool(4)->isVisible());
    pick(4);
    EXPECT_TRUE(parked(arrow(1)));
    dropOn(4, arrowAt(2));
    const int64_t task4 = flagFrame[4];
    EXPECT_EQ(effectFrames("screw.mp3"), (Frames{screw1, task4}));
    EXPECT_EQ(effectFrames("TAKE THE STITCHES.mp3"), Frames{task4});
    stepTo(task4 + 60);
    EXPECT_EQ(celebrationsSince(task3 + 1), (Frames{task4, task4 + 60}));
    EXPECT_EQ(h->currentTool, 5);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(tool(k)->getScale(), 0.f) << k;
    stepTo(task4 + 90);
    for (int k = 5; k <= 8; ++k) EXPECT_FLOAT_EQ(tool(k)->getScaleY() > 1.f ? 1.f : tool(k)->getScaleY(), 1.f) << k;

    // Task 5: the first drop closes the wound; six more sew the stitches in
    // order; input is off for 1.5 s after each.
    Frames needleDrops;
    for (int i = 0; i < 7; ++i) {
        pick(5);
        const Vec2 expected = i == 0 ? Vec2(193, 569) : h->stitchMarks[i]->getPosition() + Vec2(0, 25);
        EXPECT_TRUE(bobsAt(1, expected)) << i;
        move(Vec2(300, 420));
        move(arrowAt(1));
        needleDrops.push_back(frame());
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(up(arrowAt(1)));
        stepUntil(inputOn);
        EXPECT_EQ(inputChangesSince(needleDrops.back()),
                  (Changes{{needleDrops.back(), false}, {needleDrops.back() + 90, true}}))
            << i;
        if (i == 0) {
            EXPECT_TRUE(h->needleInjury->isVisible());
            for (Sprite* gone : {h->injury, h->supportSprite, h->screwSprites[1], h->screwSprites[2]})
                EXPECT_FALSE(gone->isVisible());
        } else {
            for (int j = 1; j <= 6; ++j) EXPECT_EQ(h->stitchMarks[j]->isVisible(), j <= i) << i << " " << j;
        }
    }
    const int64_t task5 = needleDrops.back() + 90;
    EXPECT_EQ(flagFrame[5], task5);
    EXPECT_EQ(effectFrames("Stitch.mp3").size(), 7u);
    EXPECT_EQ(effectFrames("PUT ON THE BANDADES.mp3"), Frames{task5});
    EXPECT_EQ(celebrationsSince(task4 + 61), (Frames{task5, task5}));
    EXPECT_EQ(h->currentTool, 6);

    // Task 6: the bandage, the calendar with input off for 10 s, the tap.
    pick(6);
    EXPECT_TRUE(bobsAt(1, Vec2(261, 577)));
    move(Vec2(300, 420));
    move(bandageDrop);
    const int64_t laid = frame();
    EXPECT_EQ(effectFrames("bandage apply.mp3"), Frames{laid});
    EXPECT_FALSE(h->injuryBoard->smallBoardItem->isVisible());
    EXPECT_TRUE(h->bandageOnBody->isVisible());
    EXPECT_EQ(pictureOf(h->needleInjury), "P8_Niddle_Injury_1.png");
    EXPECT_EQ(tool(6)->getOpacity(), 250);
    EXPECT_FALSE(up(bandageDrop));
    stepTo(laid + 60);
    EXPECT_EQ(h->calendarLayer->getPosition(), Vec2(0, 0));
    Frames steps;
    for (int day = 2; day <= 14; ++day) {
        stepUntil([&] { return h->dayCount == day; });
        steps.push_back(frame() - laid);
    }
    EXPECT_EQ(steps, (Frames{120, 150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450, 480}));
    stepTo(laid + 600);
    EXPECT_EQ(inputChangesSince(laid), (Changes{{laid, false}, {laid + 600, true}}));
    EXPECT_EQ(effectFrames("remove the bandage.mp3"), Frames{laid + 600});
    EXPECT_TRUE(h->injuryBoard->smallBoardItem->isVisible());
    EXPECT_EQ(h->dayMarker->getPosition(), Vec2(213, 534));
    stepTo(laid + 631);
    EXPECT_EQ(h->calendarLayer->getPosition(), Vec2(0, 1700));
    EXPECT_TRUE(bobsAt(1, Vec2(261, 577)));
    ASSERT_TRUE(tap(Vec2(277, 537)));
    const int64_t removed = frame() - 1;
    EXPECT_EQ(effectFrames("bandage  remove.mp3"), Frames{removed});
    EXPECT_EQ(flagFrame[6], removed);
    EXPECT_EQ(celebrationsSince(task5 + 1), (Frames{removed, removed}));
    EXPECT_EQ(h->currentTool, 7);
    stepTo(removed + 30);
    EXPECT_EQ(effectFrames("remove the stitches.mp3"), Frames{removed + 30});

    // Task 7: six pulls, each hiding its stitch 0.3 s after the hit; the
    // task ends when the remover is back from the last one.
    Frames pulls;
    for (int j = 1; j <= 6; ++j) {
        pick(7);
        for (int m = 1; m <= 6; ++m) EXPECT_EQ(parked(arrow(m)), m < j) << j << " " << m;
        move(Vec2(420, 420));
        move(fingerFor(7, arrowAt(j) + Vec2(20, 0)));
        pulls.push_back(frame());
        EXPECT_EQ(tool(7)->getOpacity(), 254);
        up(fingerFor(7, arrowAt(j)));
        stepTo(pulls.back() + 17);
        EXPECT_TRUE(h->stitchMarks[j]->isVisible());
        stepTo(pulls.back() + 18);
        EXPECT_FALSE(h->stitchMarks[j]->isVisible());
        if (j < 6) settle(7);
    }
    stepTo(pulls.back() + 90);
    const int64_t task7 = pulls.back() + 90;
    EXPECT_EQ(flagFrame[7], task7);
    EXPECT_EQ(effectFrames("Stitch.mp3").size(), 13u);
    EXPECT_EQ(effectFrames("APPLY THE CREAM.mp3"), Frames{task7});
    EXPECT_EQ(celebrationsSince(removed + 1), (Frames{task7, task7}));
    EXPECT_EQ(tool(7)->getOpacity(), 250);

    // Task 8: the cream; input is off until the level ends 2.0 s after it.
    pick(8);
    move(Vec2(400, 600));
    move(fingerFor(8, arrowAt(1)));
    const int64_t creamed = frame();
    EXPECT_FALSE(up(fingerFor(8, arrowAt(1))));
    stepTo(creamed + 120);
    EXPECT_EQ(flagFrame[8], creamed + 120);
    EXPECT_EQ(effectFrames("cream.mp3"), Frames{creamed + 120});
    EXPECT_EQ(celebrationsSince(task7 + 1), Frames{creamed + 120});
    EXPECT_EQ(tool(8)->getOpacity(), 250);
    stepTo(creamed + 240);
    const int64_t done = creamed + 240;
    EXPECT_EQ(inputChangesSince(creamed), (Changes{{creamed, false}, {done, true}}));
    EXPECT_EQ(effectFrames("hey the surgery is done successfully.mp3"), Frames{done});
    EXPECT_TRUE(h->levelDone);
    EXPECT_TRUE(h->injuryBoard->boardPopupOpen);
    EXPECT_TRUE(pulsing(h->settingPanel->nextItem));
    stepTo(done + 30);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), Frames{done + 30});
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(but_Finish_Tool[k]) << k;
    EXPECT_EQ(celebrationsSince(0).size(), 13u);
    // Every tick pops in; the board closes itself and NEXT stays pulsing.
    stepUntil([&] { return !h->injuryBoard->boardPopupOpen; });
    EXPECT_EQ(effectFrames("TIC SOUND.mp3").size(), 8u);
    EXPECT_FALSE(tool(8)->getBoundingBox().containsPoint(Vec2(0, 0)));
    wait(1.0);
    EXPECT_GT(h->settingPanel->nextItem->getScale(), 0.5f);

    // NEXT leads into level 9.
    const Vec2 nextOnScreen = h->settingPanel->nextItem->getParent()->convertToWorldSpace(
        h->settingPanel->nextItem->getPosition());
    runner.touchDown(nextOnScreen);
    stepFrames(1);
    runner.touchUp(nextOnScreen);
    stepFrames(1);
    EXPECT_EQ(whichLevel, 9);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(gametest::layerIn<Phase9EyeSurgery>(fade->getInScene()), nullptr);
}

// The bandage tap after the calendar: it jumps, falls below the screen and
// is hidden there; a tap where it fell, or a second tap, does nothing.
TEST_F(Level8Playthrough, FallenBandageIsHiddenAndCannotBeTappedAgain) {
    startPlaying();
    playUpTo(6);
    dropBandage();
    stepUntil(inputOn);
    Phase8HipSurgery* h = hip();
    ASSERT_TRUE(tap(Vec2(277, 537)));
    const int64_t tapped = frame() - 1;
    // Falling, it still runs its action: a second tap does nothing.
    ASSERT_TRUE(tap(Vec2(277, 530)));
    EXPECT_EQ(effectFrames("bandage  remove.mp3"), Frames{tapped});
    stepTo(tapped + 60);
    EXPECT_EQ(h->bandageOnBody->getPosition(), Vec2(277, -200));
    EXPECT_FALSE(h->bandageOnBody->isVisible());
    EXPECT_EQ(h->bandageOnBody->getNumberOfRunningActions(), 0u);
    // Where it lies, and on its old place, it is gone for good.
    for (const Vec2& p : {Vec2(277, -200), Vec2(277, 537)}) tap(p);
    EXPECT_EQ(effectFrames("bandage  remove.mp3"), Frames{tapped});
    EXPECT_EQ(h->currentTool, 7);
}

}  // namespace
}  // namespace level8test
