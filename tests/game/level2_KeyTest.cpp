// Level 2's ways out: the back key (any key) at every stage, the board's
// popup in its way, HOME, and the empty scene left when the face cannot be
// built.

#include <algorithm>

#include "level2_Fixture.h"

#include "Menus/LoadingScene.h"

namespace level2test {

using Level2Keys = Level2Test;

namespace {

// The round fade to the level list that a leaving key asks for, or null.
TransitionRoundFade* fadeToLevelList() {
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    if (!fade || !gametest::layerIn<Level_Screen>(fade->getInScene())) return nullptr;
    return fade;
}

}  // namespace

TEST_F(Level2Keys, AnyKeyLeavesForTheLevelListAtEveryStage) {
    struct Stage {
        const char* name;
        std::function<void(Level2Test&)> reach;
    };
    const Stage stages[] = {
        {"at rest", [](Level2Test&) {}},
        {"the syringe in the finger", [](Level2Test& t) { t.pick(SYRINGE); }},
        {"the syringe placed",
         [](Level2Test& t) {
             t.pick(SYRINGE);
             t.move({500, 450});
             t.up({500, 450});
         }},
        {"the first injection running",
         [](Level2Test& t) {
             t.useSyringe1(false);
         }},
        {"the laser in the finger, its loop on",
         [](Level2Test& t) {
             t.useSyringe1();
             t.pick(LASER);
             t.aim(LASER, kLaserSpots[0]);
         }},
        {"an ear-bud rub",
         [](Level2Test& t) {
             t.playUpTo(BUDS);
             t.pick(BUDS);
             t.aim(BUDS, kPimples[0]);
         }},
        {"an injection of the second syringe running",
         [](Level2Test& t) {
             t.playUpTo(SYRINGE2);
             t.inject(3, false);
         }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        enterAndPlay();
        stage.reach(*this);
        key(KeyCode::SPACE);
        ASSERT_NE(fadeToLevelList(), nullptr);
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(face->keyListener->isEnabled());
        const int64_t now = frame();
        EXPECT_TRUE(std::any_of(sound->events().begin(), sound->events().end(), [now](const auto& e) {
            return e.kind == Kind::StopAll && frameOf(e.time) == now;
        }));
        EXPECT_TRUE(sound->effects().empty());
        // Input comes back with the level list.
        ASSERT_GE(stepUntil([] { return shown<Level_Screen>() && inputOn(); }, 200), 0);
        EXPECT_FALSE(dynamic_cast<TransitionScene*>(director()->getRunningScene()));
        // Gone with the scene: nothing points into it any more.
        EXPECT_EQ(charcter, nullptr);
        EXPECT_EQ(settingObj21, nullptr);
        for (bool& f : Face_Finish_Tool) f = false;
    }
}

TEST_F(Level2Keys, KeysDoNothingInTheFirstSecond) {
    // Run straight away (no fade), so that input is on from the start.
    director()->replaceScene(Phase2_Face::scene());
    stepFrames(1);
    sceneStart = frame();
    face = shown<Phase2_Face>();
    ASSERT_TRUE(inputOn());
    for (KeyCode code : {KeyCode::BACK, KeyCode::A}) {
        key(code);
        EXPECT_EQ(director()->getNextScene(), nullptr);
    }
    stepTo(at(1.0) - 1);
    key(KeyCode::BACK);  // delivered in the frame EnableKeyBack runs in, before it
    EXPECT_EQ(director()->getNextScene(), nullptr);
    key(KeyCode::ENTER);
    EXPECT_NE(fadeToLevelList(), nullptr);
}

TEST_F(Level2Keys, WithTheBoardOpenAKeyOnlyClosesItAndTheNextHalfSecondIsDeaf) {
    enterAndPlay();
    useSyringe1();
    press(face->taskBoard->smallBoardItem);
    ASSERT_TRUE(face->taskBoard->boardPopupOpen);
    EXPECT_FALSE(face->getChildByTag(PANEL_TAG)->isVisible());
    key();
    const int64_t closed = frame();
    EXPECT_FALSE(face->taskBoard->boardPopupOpen);
    EXPECT_TRUE(face->getChildByTag(PANEL_TAG)->isVisible());
    EXPECT_EQ(director()->getNextScene(), nullptr);
    // The background is busy for 0.5 s: a key 30 frames later still does nothing.
    stepTo(closed + 29);
    key();
    EXPECT_EQ(director()->getNextScene(), nullptr);
    key();
    EXPECT_NE(fadeToLevelList(), nullptr);
}

TEST_F(Level2Keys, AfterTheEndTheKeyClosesTheBoardThenLeaves) {
    enterAndPlay();
    playUpTo(SYRINGE2);
    for (int p = 0; p < 5; ++p) inject(p);
    ASSERT_GE(stepUntil([this] { return face->taskBoard->boardPopupOpen; }, 300), 0);
    key();
    EXPECT_FALSE(face->taskBoard->boardPopupOpen);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    wait(0.6);
    key();
    EXPECT_NE(fadeToLevelList(), nullptr);
}

TEST_F(Level2Keys, HomeLeavesThroughTheLoadingScreenWhileNoToolIsHeld) {
    enterAndPlay();
    useSyringe1();
    // With a tool in the finger the panel's buttons are away.
    pick(LASER);
    EXPECT_FALSE(settingObj21->panelMenu->isVisible());
    up({600, 250});
    EXPECT_TRUE(settingObj21->panelMenu->isVisible());
    press(settingObj21->homeItem);
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(gametest::layerIn<LoadingScene>(fade->getInScene()), nullptr);
}

TEST_F(Level2Keys, TheEmptySceneInPlaceOfTheFaceCanBeLeftWithAKey) {
    director()->replaceScene(Phase2_Face::emptyScene());
    stepFrames(1);
    const int64_t start = frame();
    ASSERT_TRUE(inputOn());
    key();
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(start + 60);
    key(KeyCode::Q);
    EXPECT_NE(fadeToLevelList(), nullptr);
    EXPECT_FALSE(inputOn());
    ASSERT_GE(stepUntil([] { return shown<Level_Screen>() && inputOn(); }, 200), 0);
}

}  // namespace level2test
