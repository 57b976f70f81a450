// Level 7's first scene: the lamp's way onto the eyebrow, its early
// releases, the input-off windows and the back key against the board.

#include "Menus/Level_Screen.h"
#include "Menus/LoadingScene.h"
#include "level7_Fixture.h"

namespace level7test {
namespace {

class EyebrowScene : public Level7Test {
protected:
    void SetUp() override {
        Level7Test::SetUp();
        enterEyebrowScene();
        scene = eyebrow();
        ASSERT_NE(scene, nullptr);
        lamp = scene->toolSprites[1];
    }
    void toPlay() {
        waitForPlay();
        stepTo(at(1.5));  // the lamp rests at home
    }
    bool leftForTheLevelList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        if (!fade) fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
        return fade && layerIn<Level_Screen>(fade->getInScene());
    }
    bool zoomComing() const {
        auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
        if (!fade) fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
        return fade && layerIn<Phase7ZoomView>(fade->getInScene());
    }
    // A tap on the board's small button (it opens the popup).
    void openBoard() {
        runner.tap(HeadlessRunner::centreOf(scene->taskBoard->smallBoardItem));
        stepFrames(1);
    }
    Phase7EyeBrow* scene = nullptr;
    Sprite* lamp = nullptr;
};

TEST_F(EyebrowScene, BuildsTheFaceUnderTheLampWithTheBoardAndPanel) {
    EXPECT_EQ(scene->currentTool, 1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(scene->backgroundSprite->getScaleY(), 1.3f);
    EXPECT_EQ(scene->settingsPanel->getTag(), PANEL_TAG);
    EXPECT_EQ(scene->settingsPanel->homeItem->getPosition(), Vec2(100, 1090));
    EXPECT_EQ(scene->settingsPanel->previousItem->getPosition(), Vec2(100, 990));
    EXPECT_EQ(scene->settingsPanel->nextItem->getPosition(), Vec2(750, 1090));
    EXPECT_EQ(scene->toolPanelSprite->getPosition(), Vec2(384, 32));
    EXPECT_EQ(scene->injurySprite->getParent(), scene->faceLayer->eyebrowSprite);
    EXPECT_FALSE(scene->hintImage->isVisible());
    EXPECT_FALSE(scene->keyListener->isEnabled());
    // The lamp is wide enough to reach the eyebrow with its centre held at 613.
    EXPECT_GE(lamp->getContentSize().width, 388.f);
    // The face layer's view and the scene's own.
    EXPECT_EQ(host->count("sendScreen"), 2);
}

TEST_F(EyebrowScene, InputComesBackWhenTheFadeEndsNotAtThreeSeconds) {
    stepTo(sceneStart + 60);
    EXPECT_FALSE(down(Vec2(400, 400)));
    EXPECT_EQ(frame(), sceneStart + 61);
    EXPECT_TRUE(down(Vec2(400, 400)));
    EXPECT_EQ(frame(), sceneStart + 62);
    up(Vec2(400, 400));
    // The scene's own switch-on at 3.0 s finds input on already.
    EXPECT_EQ(inputChangesSince(sceneStart + 1).size(), 1u);
}

TEST_F(EyebrowScene, TheLampCanBeGrabbedWhileItSlidesIn) {
    waitForPlay();
    ASSERT_LT(frame(), at(1.5));
    ASSERT_GT(lamp->getPositionX(), 800.f);
    ASSERT_TRUE(down(lamp->getPosition()));
    EXPECT_EQ(lamp->getTag(), TOOL_HELD_TAG);
    EXPECT_EQ(lamp->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(lamp->getScale(), 1.f);
    const Vec2 held = lamp->getPosition();
    wait(0.5);
    EXPECT_EQ(lamp->getPosition(), held);
}

// The lamp follows the finger 100 to its right; its centre stops at 613,
// a drag that brings it to 614 too (held above the eyebrow's reach).
TEST_F(EyebrowScene, TheLampsCentreStopsAt613) {
    toPlay();
    down(lampGrip);
    struct Case {
        float fingerX;
        float lampX;
    };
    for (const Case& c : {Case{600, 700}, Case{515, 615}, Case{514, 613}, Case{513, 613}, Case{300, 613}}) {
        move(Vec2(c.fingerX, 950));
        EXPECT_FLOAT_EQ(lamp->getPositionX(), c.lampX) << c.fingerX;
        EXPECT_EQ(lamp->getOpacity(), 255);
    }
}

TEST_F(EyebrowScene, ReleasedShortOfTheEyebrowTheLampGoesHomeWithoutItsPulse) {
    toPlay();
    down(lampGrip);
    EXPECT_TRUE(scene->hintImage->isVisible());
    glide(lampGrip, Vec2(620, 900), 4);
    EXPECT_FALSE(scene->settingsPanel->panelMenu->isVisible());
    up(Vec2(620, 900));
    const int64_t released = frame();
    EXPECT_FALSE(scene->hintImage->isVisible());
    EXPECT_TRUE(scene->settingsPanel->panelMenu->isVisible());
    EXPECT_EQ(lamp->getTag(), 0);
    stepTo(released + 11);
    EXPECT_NE(lamp->getPosition(), Vec2(800, 650));
    stepTo(released + 12);
    EXPECT_EQ(lamp->getPosition(), Vec2(800, 650));
    EXPECT_FALSE(pulsing(lamp));
    EXPECT_TRUE(parked(scene->hintLayer->handSprite));
    // And it can be picked again.
    EXPECT_TRUE(down(lampGrip));
    EXPECT_EQ(lamp->getTag(), TOOL_HELD_TAG);
}

TEST_F(EyebrowScene, AfterTheDropTheLampIsNotPickedAgain) {
    toPlay();
    dragLampOntoEyebrow();
    ASSERT_EQ(lamp->getOpacity(), 254);
    up(Vec2(450, 650));
    down(lamp->getPosition());
    EXPECT_EQ(lamp->getTag(), 0);
    move(Vec2(300, 300));
    EXPECT_EQ(lamp->getPosition(), Vec2(588, 650));
    up(Vec2(300, 300));
    EXPECT_TRUE(scene->settingsPanel->panelMenu->isVisible());
    EXPECT_TRUE(scene->hintImage->isVisible());
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 1u);
}

// The back key at each moment of the opening; any released key counts.
struct KeyMoment {
    const char* moment;
    double at;
    KeyCode key;
    bool leaves;
};
class EyebrowBackKey : public EyebrowScene, public ::testing::WithParamInterface<KeyMoment> {};

TEST_P(EyebrowBackKey, LeavesForTheLevelListOnlyWhenTheSceneIsIdle) {
    const KeyMoment& c = GetParam();
    stepTo(at(c.at));
    key(c.key);
    EXPECT_EQ(leftForTheLevelList(), c.leaves);
    EXPECT_EQ(stopAllCount(), c.leaves ? 1 : 0);
    if (c.leaves) {
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(scene->keyListener->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, EyebrowBackKey,
                         ::testing::Values(KeyMoment{"during the fade in", 0.5, KeyCode::BACK, false},
                                           KeyMoment{"while the opening prompt waits", 1.5, KeyCode::BACK, false},
                                           KeyMoment{"once the prompt has played", 1.9, KeyCode::BACK, true},
                                           KeyMoment{"any other key alike", 1.9, KeyCode::A, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(EyebrowScene, BackKeyBetweenTheDropAndTheZoomIsIgnored) {
    toPlay();
    dragLampOntoEyebrow();
    const int64_t drop = frame();
    up(Vec2(450, 650));
    stepTo(drop + 40);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(drop + 60);
    EXPECT_TRUE(zoomComing());
}

TEST_F(EyebrowScene, BackKeyWithTheBoardOpenOnlyClosesIt) {
    toPlay();
    stepTo(at(2.0));
    openBoard();
    ASSERT_TRUE(scene->taskBoard->boardPopupOpen);
    EXPECT_FALSE(scene->settingsPanel->isVisible());
    key();
    const int64_t closed = frame();
    EXPECT_FALSE(scene->taskBoard->boardPopupOpen);
    EXPECT_TRUE(scene->settingsPanel->isVisible());
    EXPECT_FALSE(leftForTheLevelList());
    // Busy for half a second: a key in frame +30 is still ignored, +31 leaves.
    stepTo(closed + 29);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    key();
    EXPECT_TRUE(leftForTheLevelList());
}

// Closing the board with the key empties the busy marker; the drop's burst
// and the zoom still come, and the key stays ignored until the zoom.
TEST_F(EyebrowScene, ClosingTheBoardAfterTheDropKeepsTheZoomComing) {
    toPlay();
    dragLampOntoEyebrow();
    const int64_t drop = frame();
    up(Vec2(450, 650));
    openBoard();
    ASSERT_TRUE(scene->taskBoard->boardPopupOpen);
    key();
    EXPECT_FALSE(scene->taskBoard->boardPopupOpen);
    stepTo(drop + 45);
    key();
    EXPECT_FALSE(leftForTheLevelList());
    stepTo(drop + 60);
    EXPECT_TRUE(zoomComing());
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"), std::vector<int64_t>{drop + 31});
}

// HOME pressed between the drop and the zoom: the player leaves for the
// level list and the zoom does not cut in.
TEST_F(EyebrowScene, HomeAfterTheDropLeavesWithoutTheZoom) {
    toPlay();
    dragLampOntoEyebrow();
    const int64_t drop = frame();
    up(Vec2(450, 650));
    runner.tap(HeadlessRunner::centreOf(scene->settingsPanel->homeItem));
    stepFrames(1);
    ASSERT_TRUE(logs.contains("TAG NO : 1000"));
    stepTo(drop + 60);
    EXPECT_FALSE(zoomComing());
    stepUntil([] { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()); });
    EXPECT_NE(shown<LoadingScene>(), nullptr);
}

// An early drop leaves the scene's 3.0 s switch-on pending; it must not let
// input back in while the fade into the zoom runs.
TEST_F(EyebrowScene, AnEarlyDropKeepsInputOffThroughTheFade) {
    waitForPlay();
    ASSERT_TRUE(down(lamp->getPosition()));
    for (float x = 690; x >= 450 && lamp->getOpacity() == 255; x -= 20) move(Vec2(x, 650));
    const int64_t drop = frame();
    ASSERT_EQ(lamp->getOpacity(), 254);
    ASSERT_LT(drop, at(2.0));
    up(Vec2(450, 650));
    stepTo(drop + 61);
    ASSERT_TRUE(dynamic_cast<TransitionFade*>(director()->getRunningScene()));
    const int64_t fadeStart = frame();
    stepTo(at(3.0) + 1);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(down(Vec2(181, 123)));
    stepUntil(inputOn);
    EXPECT_EQ(frame(), fadeStart + 62);
}

using FromTheLevelList = Level7Test;

// The level list's choice of level 7 fades (1.0 s) into this scene.
TEST_F(FromTheLevelList, ChoosingLevelSevenFadesIntoTheEyebrowScene) {
    replaceSceneScaled(Level_Screen::createScene());
    stepFrames(1);
    ASSERT_NE(shown<Level_Screen>(), nullptr);
    Level_Screen::navigation_Method(7);
    EXPECT_EQ(whichLevel, 7);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(layerIn<Phase7EyeBrow>(fade->getInScene()), nullptr);
    stepFrames(1);
    const int64_t start = frame();
    stepUntil(inputOn);
    EXPECT_EQ(frame(), start + 62);
    EXPECT_NE(eyebrow(), nullptr);
    // The board of level 7, under the level list's layout offset.
    EXPECT_EQ(eyebrow()->taskBoard->smallBoardMenu->getPosition(), Vec2(70, 750 + 44));
}

}  // namespace
}  // namespace level7test
