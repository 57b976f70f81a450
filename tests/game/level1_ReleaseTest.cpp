// Letting a tool go before it has done its work: where it goes, what it
// shows, whether it pulses again, and what the hand, the corner hint and the
// panel's buttons do. One table per scene.

#include "level1_Fixture.h"

namespace level1test {

namespace {

struct Expected {
    Vec2 place;               // where the tool ends up
    const char* picture;      // what it shows
    bool pulses;              // it runs an action again (its pulse)
    bool handShown;           // the scene's pointing hand
    bool cornerHintShown;     // a corner hint picture stays up
    bool panelButtonsShown;   // the settings panel's menu
};

bool anyCornerHintShown(Sprite* const* hints, int count) {
    for (int k = 1; k <= count; ++k) {
        if (hints[k]->isVisible()) return true;
    }
    return false;
}

void near(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

}  // namespace

TEST_F(Level1Test, FirstSceneToolsLetGoEarly) {
    struct Case {
        const char* name;
        int tasksBefore;
        std::vector<Vec2> path;  // down at the first point, up at the last
        std::function<Sprite*(phase1Eyeview1*)> tool;
        Expected expected;
        std::optional<Vec2> hand;  // where a release puts the hand anew
    };
    const Case cases[] = {
        {"tissue away from the eye", 0, {{138, 162}, {300, 300}, {300, 400}},
         [](phase1Eyeview1* s) { return s->tissueIcon; }, {{138, 162}, "p1tissueBox.png", true, true, false, true},
         Vec2(128, 260)},
        {"syringe short of the ring", 1, {{315, 127}, {330, 250}, {350, 300}},
         [](phase1Eyeview1* s) { return s->syringeIcon; }, {{315, 127}, "p1syringe.png", true, true, false, true},
         std::nullopt},
        {"pencil short of the line", 2, {{444, 176}, {420, 300}, {400, 400}},
         [](phase1Eyeview1* s) { return s->pencilIcon; },
         {{444, 176}, "p1pencil_icon.png", true, true, false, true}, Vec2(473, 260)},
        {"pencil on the line at x 500", 2, {{444, 176}, {450, 650}, {460, 745}, {480, 745}, {500, 745}},
         [](phase1Eyeview1* s) { return s->pencilIcon; }, {{508, 745}, "p1pencil.png", false, false, true, false},
         std::nullopt},
        {"towel short of the face", 3, {{573, 143}, {500, 250}, {400, 300}},
         [](phase1Eyeview1* s) { return s->towelIcon; }, {{573, 143}, "p1towel_icon.png", true, true, false, true},
         Vec2(580, 240)},
        {"lamp short of the eye", 4, {{743, 652}, {650, 700}, {600, 700}},
         [](phase1Eyeview1* s) { return s->lampSprite; }, {{743, 623}, "p1light_off.png", false, true, false, true},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startFirstSceneAfterTasks(c.tasksBefore);
        stepFrames(30);
        down(c.path.front());
        for (size_t k = 1; k < c.path.size(); ++k) move(c.path[k]);
        stepFrames(20);  // any squash of the pick is over
        up(c.path.back());

        Sprite* tool = c.tool(view1);
        near(tool->getPosition(), c.expected.place, "tool");
        EXPECT_EQ(tool->getTextureFileName(), c.expected.picture);
        EXPECT_EQ(tool->getNumberOfRunningActions() > 0, c.expected.pulses);
        EXPECT_EQ(view1->pointerHand->isVisible(), c.expected.handShown);
        if (c.hand) near(view1->pointerHand->getPosition(), *c.hand, "hand");
        EXPECT_EQ(anyCornerHintShown(view1->cornerHints, 4), c.expected.cornerHintShown);
        EXPECT_EQ(settingObj11->panelMenu->isVisible(), c.expected.panelButtonsShown);
        EXPECT_FALSE(view1->tissueHeld || view1->syringeHeld || view1->pencilHeld || view1->towelHeld ||
                     view1->lampHeld);
    }
}

// What else each release leaves behind.
TEST_F(Level1Test, FirstSceneReleasesLeaveTheRestAsTheyFindIt) {
    startFirstScene();
    settle();
    // The tissue: the face wakes from the pick's sleep only in its eyeballs;
    // the ring over the eye goes away.
    drag({138, 162}, {300, 400}, 3);
    EXPECT_EQ(view1->tissueInUse->getPositionX(), 100000.f);
    EXPECT_EQ(view1->hintLayer->roundHintSprite->getPositionX(), 10000.f);
    EXPECT_TRUE(view1->faceLayer->isSleeping);
    EXPECT_EQ(view1->faceLayer->leftEyeball->getPosition(), view1->faceLayer->leftEyeRest);

    useTissue();
    // The syringe: the needle's probe stays where the last move left it.
    drag({315, 127}, {350, 300}, 3);
    EXPECT_FALSE(view1->syringeInUse->isVisible());
    EXPECT_EQ(view1->syringeInUse->getPositionX(), 100000.f);
    EXPECT_EQ(view1->eyeMarker->getPosition(), Vec2(410, 520));
    EXPECT_EQ(view1->syringeInUse->getLocalZOrder(), 2);
    useSyringe();
    EXPECT_EQ(view1->eyeMarker->getPosition(), Vec2(495, 631));

    // The pencil let go on the line: the hint hand slides along it, and the
    // next pick goes on from there (no tap sound, no ring).
    usePencilTo500();
    EXPECT_GT(view1->hintLayer->handSprite->getNumberOfRunningActions(), 0u);
    const int taps = plays("Tap Button.mp3");
    down({505, 745});
    EXPECT_TRUE(view1->pencilHeld);
    EXPECT_EQ(plays("Tap Button.mp3"), taps);
    for (float x : {520.f, 540.f, 549.f}) move({x, 745});
    EXPECT_TRUE(Eye_Finish_Tool[3]);
    up({549, 745});

    // The lamp held left of x 500 does not move, but its pulse is over.
    stepFrames(30);
    useTowel();
    down({743, 652});
    move({450, 651});
    EXPECT_EQ(view1->lampSprite->getPosition(), Vec2(743, 652));
    EXPECT_EQ(view1->lampSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view1->lampSprite->getTextureFileName(), "p1light_on.png");
    up({450, 651});
    EXPECT_EQ(view1->lampSprite->getPosition(), Vec2(743, 623));
    EXPECT_EQ(view1->lampSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Level1Test, ZoomedSceneToolsLetGoEarly) {
    struct Case {
        const char* name;
        int tasksBefore;
        std::vector<Vec2> path;
        std::function<Sprite*(phase1Eye_view2*)> tool;
        Expected expected;
    };
    const Case cases[] = {
        // Sent home without its pulse; the hints and the corner picture go.
        {"cotton away from its place", 0, {{115, 125}, {200, 300}, {300, 400}},
         [](phase1Eye_view2* s) { return s->cottonIcon; }, {{115, 125}, "p1cotton.png", false, true, false, true}},
        // Over its own place it pulses again.
        {"cotton over its place", 0, {{115, 125}, {200, 300}, {115, 125}},
         [](phase1Eye_view2* s) { return s->cottonIcon; }, {{115, 125}, "p1cotton.png", true, true, false, true}},
        {"laser short of the eye", 1, {{132, 0}, {200, 200}, {300, 300}},
         [](phase1Eye_view2* s) { return s->laserIcon; }, {{132, 0}, "laser_icon.png", true, true, false, true}},
        // Resting on the eye it stays, and so do its corner hint and sound.
        {"laser on the eye", 1, {{132, 0}, {150, 300}, {171, 432}},
         [](phase1Eye_view2* s) { return s->laserInUse; }, {{256, 452}, "laser.png", false, false, true, false}},
        {"cream short of the eye", 2, {{325, 126}, {300, 300}, {300, 400}},
         [](phase1Eye_view2* s) { return s->creamTube; }, {{325, 126}, "p1ointment.png", true, true, false, true}},
        {"scissors short of the lashes", 3, {{479, 123}, {450, 250}, {400, 300}},
         [](phase1Eye_view2* s) { return s->scissorsIcon; },
         {{479, 123}, "scissors_icon.png", true, true, false, true}},
        // Let go where the last move left the finger: home again.
        {"mascara where it was carried", 4, {{614, 139}, {600, 250}, {600, 300}},
         [](phase1Eye_view2* s) { return s->eyelashMarker; }, {{640, -10}, "", false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startZoomedSceneAfterTasks(c.tasksBefore);
        stepFrames(30);
        down(c.path.front());
        for (size_t k = 1; k < c.path.size(); ++k) move(c.path[k]);
        stepFrames(20);
        up(c.path.back());

        Sprite* tool = c.tool(view2);
        near(tool->getPosition(), c.expected.place, "tool");
        EXPECT_EQ(tool->getTextureFileName(), c.expected.picture);
        EXPECT_EQ(tool->getNumberOfRunningActions() > 0, c.expected.pulses);
        EXPECT_EQ(view2->pointerHand->isVisible(), c.expected.handShown);
        EXPECT_EQ(anyCornerHintShown(view2->cornerHints, 5), c.expected.cornerHintShown);
        EXPECT_EQ(settingObj12->panelMenu->isVisible(), c.expected.panelButtonsShown);
        EXPECT_FALSE(view2->cottonHeld || view2->laserHeld || view2->creamHeld || view2->scissorsHeld ||
                     view2->mascaraHeld);
    }
}

TEST_F(Level1Test, ZoomedSceneReleasesLeaveTheRestAsTheyFindIt) {
    startZoomedScene();
    settle();
    useCotton();
    // The laser let go short of the eye: its machine sound stops with it.
    drag({132, 0}, {300, 300}, 4);
    EXPECT_FALSE(playing("marker machine.mp3"));
    EXPECT_FALSE(view2->laserInUse->isVisible());
    EXPECT_EQ(view2->laserInUse->getPositionX(), 100000.f);
    EXPECT_EQ(view2->hintLayer->roundHintSprite->getPositionX(), 10000.f);
    // Let go on the eye: the sound goes on; the hidden icon, left 50 below
    // the finger, picks it up again there.
    drag({132, 0}, {171, 432}, 8);
    EXPECT_TRUE(view2->laserPlaced);
    EXPECT_TRUE(playing("marker machine.mp3"));
    down({171, 382});
    EXPECT_TRUE(view2->laserHeld);
    for (float x : {440.f, 455.f, 470.f}) move({x, 494});
    up({470, 494});
    EXPECT_TRUE(Eye_Finish_Tool[6]);
    useCream();
    useScissors();

    // The mascara let go anywhere but at its last move stays in the finger,
    // and the next touch that moves carries it on from wherever it is.
    down({614, 139});
    glide({614, 139}, {600, 300}, 4);
    up({610, 310});
    EXPECT_TRUE(view2->mascaraHeld);
    EXPECT_TRUE(view2->mascaraInUse->isVisible());
    down({100, 300});
    move({300, 480});
    EXPECT_TRUE(Eye_Finish_Tool[9]);
    EXPECT_FALSE(view2->mascaraHeld);
}

}  // namespace level1test
