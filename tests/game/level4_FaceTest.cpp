// Level 4's first scene: the order of the tools, the lock of the rub and
// the injection, the pencil stepping along the line, early releases and the
// lamp.

#include "level4_Fixture.h"

namespace level4test {
namespace {

class Level4Face : public Level4Test {
protected:
    void SetUp() override {
        Level4Test::SetUp();
        view = enterFace();
        ASSERT_NE(view, nullptr);
    }
    Phase4_Nose1* view = nullptr;
};

// At the start only the tissue box answers; a touch on another tool plays no
// click and picks nothing.
TEST_F(Level4Face, OnlyTheTissueBoxCanBePickedAtTheStart) {
    struct Row {
        const char* what;
        Vec2 point;
    };
    const Row rows[] = {{"syringe", syringeIconAt}, {"pencil", pencilAt}, {"cloth", clothAt}, {"lamp", lampAt}};
    for (const Row& row : rows) {
        tap(row.point);
        EXPECT_EQ(plays("Other button.mp3"), 0) << row.what;
    }
    EXPECT_FALSE(view->syringeHeld || view->pencilHeld || view->towelHeld || view->lampHeld);
    EXPECT_TRUE(view->handSprite->isVisible());
    down(tissueBox);
    EXPECT_TRUE(view->tissueHeld);
    EXPECT_EQ(plays("Other button.mp3"), 1);
    EXPECT_EQ(effectFrames("WIPE THE NOSE PROPERLY .mp3"), std::vector<int64_t>{frame()});
    EXPECT_FALSE(view->handSprite->isVisible());
    EXPECT_TRUE(view->cornerHints[1]->isVisible());
    EXPECT_FALSE(panelShows(settingObj41));
}

// Let go before the nose, the tissue is parked again and the box pulses; the
// second pick clicks but does not repeat the prompt.
TEST_F(Level4Face, ATissueLetGoEarlyGoesBackAndItsPromptPlaysOnce) {
    down(tissueBox);
    glide(tissueBox, {300, 400}, 4);
    EXPECT_EQ(pictureOf(view->tissueIcon), "p1tissueBoxEmpty.png");
    up({300, 400});
    EXPECT_TRUE(parked(view->tissueInHand));
    EXPECT_FALSE(view->tissueHeld);
    EXPECT_EQ(pictureOf(view->tissueIcon), "p1tissueBox.png");
    EXPECT_TRUE(busy(view->tissueIcon));
    EXPECT_TRUE(view->handSprite->isVisible());
    EXPECT_FALSE(view->cornerHints[1]->isVisible());
    EXPECT_TRUE(panelShows(settingObj41));
    down(tissueBox);
    EXPECT_EQ(plays("WIPE THE NOSE PROPERLY .mp3"), 1);
    EXPECT_EQ(plays("Other button.mp3"), 2);
}

// The rub switches all input off for 2.1 s; then task 1 is ticked and the
// syringe is live.
TEST_F(Level4Face, TheRubLocksInputFor2Point1SecondsThenTicksTaskOne) {
    down(tissueBox);
    int64_t met = -1;
    for (int i = 1; i <= 8 && met < 0; ++i) {
        move(tissueBox + (Vec2(385, 701) - tissueBox) * (float(i) / 8.f));
        if (!inputOn()) met = frame();
    }
    ASSERT_GE(met, 0);
    EXPECT_EQ(effectFrames("tissue rubNew.mp3"), std::vector<int64_t>{met});
    EXPECT_EQ(view->tissueInHand->getPosition(), Vec2(385, 745));
    EXPECT_FALSE(up({385, 701}));
    EXPECT_FALSE(key());
    stepTo(after(met, 2.1));
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(flagFrame[1], after(met, 2.1));
    EXPECT_EQ(inputChangesSince(met), (std::vector<std::pair<int64_t, bool>>{{met, false}, {after(met, 2.1), true}}));
    EXPECT_EQ(view->syringeIcon->getOpacity(), 255);
    EXPECT_EQ(view->tissueIcon->getOpacity(), 150);
    EXPECT_EQ(view->handStep, 1);
    EXPECT_EQ(view->handSprite->getPositionX(), 298.f);
    EXPECT_TRUE(panelShows(settingObj41));
    EXPECT_EQ(hops(view->taskBoard), 1);
    // The loop is ended by the stop of all effects.
    EXPECT_GE(stopAllCount(), 2);
}

// A syringe let go before the nose goes back and does not follow later drags
// until it is picked again; a pick without a move leaves it held (the
// release test asks where the finger is, and the parked syringe is not
// there), and the next drag from anywhere then carries it.
TEST_F(Level4Face, TheSyringeLetGoEarlyAndTheTapWithoutAMove) {
    useTissue();
    down(syringeIconAt);
    glide(syringeIconAt, {300, 400}, 3);
    up({300, 400});
    EXPECT_FALSE(view->syringeHeld);
    EXPECT_TRUE(view->syringeIcon->isVisible());
    EXPECT_FALSE(view->syringeInHand->isVisible());
    drag({200, 500}, {385, 751});
    EXPECT_FALSE(view->syringeArmed);

    tap(syringeIconAt);
    EXPECT_TRUE(view->syringeHeld);
    EXPECT_FALSE(panelShows(settingObj41));
    drag({600, 600}, {385, 751});
    EXPECT_TRUE(view->syringeArmed);
    EXPECT_EQ(plays("GIVE AN INJECTION.mp3"), 1);
}

// With the syringe on the face a touch elsewhere does nothing; the tap on it
// puts the face to sleep at once and "that hurts" follows 2.2 s later with
// task 2, input being off from 0.1 s after the tap.
TEST_F(Level4Face, TheInjectionTap) {
    useTissue();
    drag(syringeIconAt, {385, 751});
    ASSERT_TRUE(view->syringeArmed);
    EXPECT_EQ(view->syringeInHand->getPosition(), Vec2(285, 850));
    tap({600, 500});
    EXPECT_FALSE(view->character->isSleeping);
    EXPECT_EQ(plays("injection.mp3"), 0);
    tap({285, 850});
    const int64_t tapped = frame();
    EXPECT_TRUE(view->character->isSleeping);
    EXPECT_EQ(effectFrames("injection.mp3"), std::vector<int64_t>{tapped});
    stepTo(after(tapped, 2.2));
    EXPECT_EQ(inputChangesSince(tapped),
              (std::vector<std::pair<int64_t, bool>>{{after(tapped, 0.1), false}, {after(tapped, 2.2), true}}));
    EXPECT_EQ(effectFrames("that hurts .mp3"), std::vector<int64_t>{after(tapped, 2.2)});
    EXPECT_EQ(flagFrame[2], after(tapped, 2.2));
    EXPECT_EQ(pictureOf(view->syringeInHand), "p1syringe_0.png");
    EXPECT_FALSE(view->syringeInHand->isVisible());
    EXPECT_EQ(view->pencilSprite->getOpacity(), 255);
}

// Once on the line the pencil steps by itself on later drags, at most one
// step per 0.75 s, wherever the finger is and also after the finger lifts;
// the fourth stop lies between the third and the fifth, so every step moves
// it; the fifth step fills the line and ticks task 3.
TEST_F(Level4Face, ThePencilStepsAlongTheLine) {
    playFaceTasks(2);
    down(pencilAt);
    wait(0.35);
    glide(pencilAt, {390, 760}, 6);
    ASSERT_TRUE(view->pencilOnLine);
    const int64_t first = frame();
    EXPECT_FLOAT_EQ(view->lineProgress->getPercentage(), 20.f);
    EXPECT_EQ(effectFrames("pencil.mp3"), std::vector<int64_t>{first});
    wait(0.1);
    EXPECT_EQ(view->pencilSprite->getPosition(), Vec2(485, 835));
    // Moves during the step's 0.75 s take no step.
    for (int i = 0; i < 10; ++i) move({100, 900});
    EXPECT_FLOAT_EQ(view->lineProgress->getPercentage(), 20.f);
    up({100, 900});
    EXPECT_TRUE(view->pencilHeld);
    // A new drag, far from the line.
    down({100, 900});

    const Vec2 stops[5] = {{485, 835}, {485, 795}, {485, 745}, {485, 720}, {485, 695}};
    std::vector<int64_t> steps = {first};
    for (int s = 2; s <= 5; ++s) {
        stepTo(after(steps.back(), 0.75) - 1);
        move({100, 900});
        EXPECT_FLOAT_EQ(view->lineProgress->getPercentage(), 20.f * float(s - 1)) << s;
        move({100, 900});
        steps.push_back(frame());
        EXPECT_FLOAT_EQ(view->lineProgress->getPercentage(), 20.f * float(s)) << s;
        if (s < 5) {
            wait(0.1);
            EXPECT_EQ(view->pencilSprite->getPosition(), stops[s - 1]) << s;
        }
    }
    EXPECT_EQ(flagFrame[3], steps.back());
    EXPECT_FALSE(view->pencilHeld);
    EXPECT_EQ(view->pencilSprite->getPosition(), Vec2(410, 165));
    EXPECT_EQ(view->pencilSprite->getOpacity(), 150);
    EXPECT_EQ(view->pencilSprite->getRotation(), 0.f);
    EXPECT_EQ(pictureOf(view->pencilSprite), "p1pencil.png");
    EXPECT_EQ(view->towelSprite->getOpacity(), 255);
    EXPECT_EQ(plays("pencil.mp3"), 5);
}

TEST_F(Level4Face, APencilLetGoBeforeTheLineGoesBackPulsing) {
    playFaceTasks(2);
    down(pencilAt);
    glide(pencilAt, {300, 500}, 3);
    EXPECT_EQ(pictureOf(view->pencilSprite), "p1pencil.png");
    up({300, 500});
    EXPECT_FALSE(view->pencilHeld);
    EXPECT_EQ(view->pencilSprite->getPosition(), Vec2(410, 165));
    EXPECT_EQ(view->pencilSprite->getLocalZOrder(), 2);
    EXPECT_EQ(view->pencilSprite->getRotation(), 0.f);
    EXPECT_EQ(pictureOf(view->pencilSprite), "p1pencil_icon.png");
    EXPECT_TRUE(busy(view->pencilSprite));
    EXPECT_TRUE(view->handSprite->isVisible());
}

// The cloth lands once: one flag, one hop, one "DRAG THE LIGHT" 0.5 s later,
// cut after 5.0 s.
TEST_F(Level4Face, TheClothLandsOnce) {
    playFaceTasks(3);
    down(clothAt);
    EXPECT_EQ(pictureOf(view->towelSprite), "p1towel_iconWithoutShad.png");
    glide(clothAt, {385, 701}, 6);
    const int64_t landed = flagFrame[4];
    ASSERT_GE(landed, 0);
    glide({385, 701}, {300, 300}, 4);
    up({300, 300});
    EXPECT_FALSE(view->towelSprite->isVisible());
    EXPECT_TRUE(parked(view->towelSprite));
    EXPECT_TRUE(view->towelOnFace->isVisible());
    EXPECT_EQ(hops(view->taskBoard), 4);
    EXPECT_EQ(view->lampSprite->getOpacity(), 255);
    EXPECT_EQ(view->handSprite->getPosition().x, 690.f);
    EXPECT_EQ(view->handSprite->getRotation(), 20.f);
    wait(6);
    EXPECT_EQ(effectFrames("DRAG THE LIGHT .mp3"), std::vector<int64_t>{after(landed, 0.5)});
    EXPECT_EQ(plays("cloth put on face.mp3"), 1);
}

// Left of x 500 the lamp stays where it is; let go, it goes to (743, 623),
// 180 below where it started, switched off, and can be picked there again.
TEST_F(Level4Face, TheLampLetGoGoesTo743By623AndStaysUsable) {
    playFaceTasks(4);
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(743, 803));
    down(lampAt);
    EXPECT_EQ(pictureOf(view->lampSprite), "p1light_on.png");
    move({450, 700});
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(743, 803));
    EXPECT_EQ(view->noseTarget->getPosition(), Vec2(405, 651));
    move({650, 900});
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(650, 900));
    up({650, 900});
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(743, 623));
    EXPECT_EQ(pictureOf(view->lampSprite), "p1light_off.png");
    EXPECT_TRUE(view->handSprite->isVisible());
    move({600, 700});
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(743, 623));

    down({743, 623});
    for (int i = 1; i <= 6 && inputOn(); ++i) move(Vec2(743, 623) + (Vec2(560, 660) - Vec2(743, 623)) * (i / 6.f));
    const int64_t landed = frame();
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view->lampSprite->getPosition(), Vec2(500, 769));
    EXPECT_FALSE(key());
    stepTo(after(landed, 2.0));
    EXPECT_NE(dynamic_cast<TransitionFade*>(director()->getNextScene()), nullptr);
}

// Each of the four tools let go anywhere before its target comes back: the
// release test asks whether the finger lies on the tool's picture, and each
// picture (the tissue, syringe and cloth carried 50 above the finger) covers
// it. The panel's buttons and the hand return, the corner picture goes, and
// the next pick clicks without the prompt.
TEST_F(Level4Face, EveryToolLetGoEarlyComesBack) {
    struct Row {
        const char* name;
        int tasksBefore;
        Vec2 icon;
        const char* prompt;
        std::function<bool(const Phase4_Nose1*)> held;
    };
    const Row rows[] = {
        {"tissue", 0, tissueBox, "WIPE THE NOSE PROPERLY .mp3", [](const Phase4_Nose1* v) { return v->tissueHeld; }},
        {"syringe", 1, syringeIconAt, "GIVE AN INJECTION.mp3", [](const Phase4_Nose1* v) { return v->syringeHeld; }},
        {"pencil", 2, pencilAt, "MARK IT WELL .mp3", [](const Phase4_Nose1* v) { return v->pencilHeld; }},
        {"cloth", 3, clothAt, "PUT ON THE CLOTH .mp3", [](const Phase4_Nose1* v) { return v->towelHeld; }},
    };
    for (const Row& row : rows) {
        for (const Vec2& letGo : {Vec2(120, 600), Vec2(650, 420), Vec2(384, 300)}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(int(letGo.x)) + "," +
                         std::to_string(int(letGo.y)));
            restart();
            view = enterFace();
            playFaceTasks(row.tasksBefore);
            const int clicks = plays("Other button.mp3");
            down(row.icon);
            ASSERT_TRUE(row.held(view));
            glide(row.icon, letGo, 4);
            up(letGo);
            EXPECT_FALSE(row.held(view));
            EXPECT_TRUE(view->handSprite->isVisible());
            EXPECT_TRUE(panelShows(settingObj41));
            for (int k = 1; k <= 4; ++k) EXPECT_FALSE(view->cornerHints[k]->isVisible()) << k;
            EXPECT_TRUE(parked(view->hintLayer->roundHintSprite));
            EXPECT_FALSE(Nose_Finish_Tool[row.tasksBefore + 1]);
            down(row.icon);
            EXPECT_TRUE(row.held(view));
            EXPECT_EQ(plays(row.prompt), 1);
            EXPECT_EQ(plays("Other button.mp3"), clicks + 2);
        }
    }
}

// The face's three input-off windows, as one table: the rub (2.1 s), the
// injection (from 0.1 s after the tap to 2.2 s) and the lamp's landing (to
// the end of the scene). Inside each, touches and keys reach nothing; input
// comes back at the window's end (the lamp's: when the next scene's fade ends).
TEST_F(Level4Face, InputOffWindows) {
    struct Row {
        const char* name;
        int tasksBefore;
        std::function<void(Level4Face&)> start;  // ends in the frame input goes off
        double length;                           // from that frame; 0: until the next scene
    };
    const Row rows[] = {
        {"rub", 0,
         [](Level4Face& t) {
             t.down(t.tissueBox);
             for (int i = 1; i <= 8 && inputOn(); ++i) t.move(t.tissueBox + (Vec2(385, 701) - t.tissueBox) * (i / 8.f));
         },
         2.1},
        {"injection", 1,
         [](Level4Face& t) {
             t.drag(t.syringeIconAt, {385, 751});
             t.tap({285, 850});
             t.stepUntil([] { return !inputOn(); });
         },
         2.1},
        {"lamp", 4,
         [](Level4Face& t) {
             t.down(t.lampAt);
             for (int i = 1; i <= 8 && inputOn(); ++i) t.move(t.lampAt + (Vec2(560, 660) - t.lampAt) * (i / 8.f));
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        view = enterFace();
        playFaceTasks(row.tasksBefore);
        row.start(*this);
        ASSERT_FALSE(inputOn());
        const int64_t off = frame();
        EXPECT_FALSE(key());
        EXPECT_FALSE(down({650, 850}));
        EXPECT_FALSE(up({650, 850}));
        EXPECT_EQ(director()->getNextScene(), nullptr);
        if (row.length > 0) {
            stepTo(after(off, row.length) - 1);
            EXPECT_FALSE(inputOn());
            stepTo(after(off, row.length));
            EXPECT_TRUE(inputOn());
            EXPECT_EQ(flagFrame[row.tasksBefore + 1], frame());
        } else {
            EXPECT_NE(waitForScene<Phase4_Nose2>(), nullptr);
            EXPECT_EQ(frame(), after(off, 2.0) + 1 + 32);
        }
    }
}

}  // namespace
}  // namespace level4test
