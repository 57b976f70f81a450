// The scripted steps that switch all input off: the tissue rub, the
// injection, the lamp's way into the zoomed eye and the scissors cut. While
// input is off, touches, the back key, the panel and the board do nothing,
// and a touch whose end falls in the window never ends for the scene.

#include "level1_Fixture.h"

namespace level1test {

TEST_F(Level1Test, ScriptedStepsSwitchInputOffForTheirWholeLength) {
    struct Case {
        const char* name;
        bool zoomed;
        int tasksBefore;
        // Down, moves, and the end inside the window.
        std::function<void(Level1Test&)> gesture;
        int64_t offFrames;
    };
    const Case cases[] = {
        {"tissue rub, 2.1 s", false, 0,
         [](Level1Test& t) {
             t.down({138, 162});
             t.glide({138, 162}, {495, 560}, 8);
             t.up({495, 560});
         },
         126},
        // The tap, then 0.1 s before the injection starts.
        {"injection, 0.1 + 2.1 s", false, 1,
         [](Level1Test& t) {
             t.drag({315, 127}, {428, 460}, 8);
             t.tap({476, 570});
             t.stepFrames(6);
         },
         126},
        // 1.0 s, then the 0.5 s cross-fade until its exit.
        {"lamp into the zoomed eye", false, 4,
         [](Level1Test& t) {
             t.down({743, 652});
             t.move({600, 651});
             t.move({510, 651});
             t.up({510, 651});
         },
         93},
        {"scissors cut, 3.0 s", true, 3,
         [](Level1Test& t) {
             t.down({479, 123});
             t.glide({479, 123}, {600, 500}, 8);
             t.up({600, 500});
         },
         180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.zoomed)
            startZoomedSceneAfterTasks(c.tasksBefore);
        else
            startFirstSceneAfterTasks(c.tasksBefore);
        stepFrames(30);
        Injury_Board* board = c.zoomed ? inju_board : inj_boardP1;
        watchInput();
        c.gesture(*this);
        ASSERT_GE(inputOffAt, 0);
        EXPECT_FALSE(inputOn());
        // Mid-window: the board's button, the back key and the tools are dead.
        press(board->smallBoardItem);
        EXPECT_TRUE(director()->getEventDispatcher()->lastReport().dropped);
        EXPECT_FALSE(board->boardPopupOpen);
        key(KeyCode::BACK);
        EXPECT_TRUE(director()->getEventDispatcher()->lastReport().dropped);
        ASSERT_TRUE(waitFor(inputOn));
        EXPECT_EQ(inputOnAgainAt - inputOffAt, c.offFrames);
        EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(director()->getNextScene()), nullptr);
    }
}

TEST_F(Level1Test, ATouchEndingWhileInputIsOffNeverEndsForTheScene) {
    startFirstScene();
    settle();
    // The tissue rub starts; the finger lifts during it, right where the
    // tissue hangs under it: delivered, that end would send the tissue back
    // into its box.
    down({138, 162});
    glide({138, 162}, {495, 560}, 8);
    ASSERT_FALSE(inputOn());
    up({495, 560});
    EXPECT_NE(view1->tissueInUse->getPositionX(), 100000.f);
    EXPECT_EQ(view1->tissueIcon->getTextureFileName(), "p1tissueBoxEmpty.png");
    EXPECT_EQ(view1->tissueIcon->getNumberOfRunningActions(), 0u);  // no pulse back
    ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[1]; }));

    // The zoomed scene: the scissors' finger lifts during the cut; the cut
    // still counts its task when input comes back, and the next touch works.
    restart();
    startZoomedScene();
    settle();
    useCotton();
    useLaser();
    useCream();
    stepFrames(30);
    down({479, 123});
    glide({479, 123}, {600, 500}, 8);
    ASSERT_TRUE(view2->scissorsUsed);
    up({300, 300});
    EXPECT_TRUE(view2->scissorsHeld);  // no end reached the scene
    ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[8]; }));
    EXPECT_FALSE(view2->scissorsHeld);
    EXPECT_TRUE(logs.contains("Cresh_1"));
    EXPECT_TRUE(logs.contains("Cresh_10"));
    useMascara();
}

}  // namespace level1test
