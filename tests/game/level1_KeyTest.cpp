// The back key: off for the first second, closing the board's popup before
// anything else, then waiting out the half-second busy marker, then leaving
// for the level list. The first scene listens to the back key only; the
// zoomed scene to any released key.

#include "Menus/LoadingScene.h"
#include "level1_Fixture.h"

namespace level1test {

namespace {
bool leavingForTheLevelList() {
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    if (!fade) return false;
    for (Node* child : fade->getInScene()->getChildren()) {
        if (dynamic_cast<Level_Screen*>(child)) return true;
    }
    return false;
}
}  // namespace

class SceneKeyTest : public Level1Test, public ::testing::WithParamInterface<bool> {
public:
    bool zoomed() const { return GetParam(); }
    void start() {
        if (zoomed()) {
            startZoomedScene();
        } else {
            startFirstScene();
        }
    }
    Injury_Board* board() const { return zoomed() ? inju_board : inj_boardP1; }
    Sprite* background() const { return zoomed() ? view2->background : view1->background; }
};

TEST_P(SceneKeyTest, OffForTheFirstSecond) {
    start();
    stepFrames(int(60 - frame() - 1));
    key(KeyCode::BACK);  // delivered in frame 60, before EnableKeyBack runs in it
    EXPECT_EQ(frame(), 60);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    key(KeyCode::BACK);
    EXPECT_TRUE(leavingForTheLevelList());
}

TEST_P(SceneKeyTest, ClosesTheBoardThenWaitsOutTheBusyMarkerThenLeaves) {
    start();
    settle();
    press(board()->smallBoardItem);
    ASSERT_TRUE(board()->boardPopupOpen);
    stepFrames(10);
    key(KeyCode::BACK);
    const int64_t closed = frame();
    EXPECT_FALSE(board()->boardPopupOpen);
    EXPECT_EQ(effectFrames("tap.mp3").back(), closed);
    EXPECT_EQ(background()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    // Busy through the frame in which the 0.5 s delay ends.
    stepFrames(int(closed + 29 - frame()));
    key(KeyCode::BACK);
    EXPECT_EQ(frame(), closed + 30);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_TRUE(inputOn());
    key(KeyCode::BACK);
    EXPECT_TRUE(leavingForTheLevelList());
    EXPECT_FALSE(inputOn());
    bool stoppedAll = false;
    for (const auto& e : sound->events()) stoppedAll |= e.kind == Kind::StopAll && frameOf(e.time) == frame();
    EXPECT_TRUE(stoppedAll);
    ASSERT_TRUE(waitFor([] { return shown<Level_Screen>() != nullptr; }, 2.0));
}

TEST_P(SceneKeyTest, KeyCodes) {
    // Level 1's first scene takes only the back key (code 6); the zoomed
    // scene leaves on any released key.
    for (KeyCode code : {KeyCode::SPACE, KeyCode::ENTER, KeyCode::MENU, KeyCode::A, KeyCode::F1, KeyCode::OTHER,
                         KeyCode::BACK}) {
        SCOPED_TRACE(toInt(code));
        restart();
        start();
        settle();
        key(code);
        EXPECT_EQ(leavingForTheLevelList(), zoomed() || code == KeyCode::BACK);
    }
}

// HOME, where each scene puts it, is within reach and leaves through the
// loading screen; it clears the finish flags first.
TEST_P(SceneKeyTest, HomeLeavesThroughTheLoadingScreen) {
    start();
    settle();
    Eye_Finish_Tool[zoomed() ? 5 : 1] = true;
    press((zoomed() ? settingObj12 : settingObj11)->homeItem);
    EXPECT_TRUE(logs.contains("TAG NO : 1000"));
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Eye_Finish_Tool[k]) << k;
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(fade->getInScene()->getChildren().at(0)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothScenes, SceneKeyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Zoomed") : std::string("First");
                         });

TEST_F(Level1Test, BackKeyAtTheLevelsEndOnlyClosesTheBoard) {
    startZoomedScene();
    settle();
    useCotton();
    useLaser();
    useCream();
    useScissors();
    useMascara();
    ASSERT_TRUE(waitFor([] { return inju_board->boardPopupOpen; }));
    key(KeyCode::SPACE);
    EXPECT_FALSE(inju_board->boardPopupOpen);
    EXPECT_TRUE(inju_board->smallBoardMenu->isVisible());  // back, for a closed completed board
    EXPECT_EQ(director()->getNextScene(), nullptr);
    // NEXT keeps pulsing.
    EXPECT_NE(settingObj12->nextItem->getActionByTag(PULSE_ACTION_TAG), nullptr);
}

}  // namespace level1test
