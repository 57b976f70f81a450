/*
 * Presses the buttons of a SettingPanel laid over a counting level and checks what a press leaves
 * in the finish flags, the sounds, the log, the input switch and the director's next scene. SetUp
 * brings HOME and NEXT to reachable places, and growNext must run before a tap can land on NEXT.
 * Some tests call ActionOnSettingPanel directly, which skips the menu's own hit test. The queued
 * scene is read straight after the press, and frames are stepped afterwards to see when input
 * returns.
 */
#include "Layers/LevelEntry.h"
#include "Layers/SettingPanel.h"
#include "Level3/Phase3_Lips1.h"
#include "Level5/PimpleView.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "layers_Fixture.h"

namespace layerstest {

class PanelTest : public LayersTest {
protected:
    // NEXT starts at (100000, 100000) with scale 0. Moving it here gives it a place on the screen,
    // but it stays untouchable until its scale grows.
    void SetUp() override {
        LayersTest::SetUp();
        panel = SettingPanel::create();
        level->addChild(panel, 1000, PANEL_TAG);
        // The first two arguments decide whether the previous and next items exist; a false leaves
        // that pointer null, so both are true here.
        panel->setSettingPanel(true, true, 1);
        panel->homeItem->setPosition(200, 900);
        panel->nextItem->setPosition(600, 900);
        // A callback that belongs to the level, so tests can tell whether a press stopped the
        // level's timers or just the panel's.
        level->schedule(&CountingLayer::tickTock, 0.1f);
    }
    // Raises at least one flag in each of the seven arrays. Entries 9, 14 and 24 are the last ones
    // anyFlagSet looks at and Lip 1 is a first one, so a clearing loop that is one short at either
    // end is noticed.
    void setSomeFlags() {
        Eye_Finish_Tool[3] = Face_Finish_Tool[9] = Lip_Finish_Tool[1] = eyebrow_Finish_Tool[8] = true;
        Nose_Finish_Tool[14] = but_Finish_Tool[14] = EyeBallFinish[24] = true;
        Eye_Finish_Tool[0] = true;  // entry 0 is never used, and never cleared
    }
    bool anyFlagSet() const {
        // Counting starts at 1 because setSomeFlags raises entry 0 on purpose; from 0 the result
        // would still be true after a clearing press.
        for (int k = 1; k < 10; ++k) {
            if (Eye_Finish_Tool[k] || Face_Finish_Tool[k] || Lip_Finish_Tool[k] || eyebrow_Finish_Tool[k]) return true;
        }
        for (int k = 1; k < 15; ++k) {
            if (Nose_Finish_Tool[k] || but_Finish_Tool[k]) return true;
        }
        for (int k = 1; k < 25; ++k) {
            if (EyeBallFinish[k]) return true;
        }
        return false;
    }
    // The level pulses NEXT into view at its end.
    void growNext() {
        ScaleInOutEffect(panel->nextItem);
        // Half a second lets the scale action bring the item up from 0, where a tap would pass
        // through to the level.
        runner.advance(0.5);
    }
    // Null when no scene is queued and also when the queued scene is not a transition, since
    // dynamic_cast gives null for both.
    TransitionScene* pendingTransition() const { return dynamic_cast<TransitionScene*>(director()->getNextScene()); }

    SettingPanel* panel = nullptr;
};

TEST_F(PanelTest, HomeSitsInTheCornerAndTheOtherItemsStartUnseen) {
    // Fresh panels are used here because SetUp has already moved the items of the shared one.
    SettingPanel* fresh = SettingPanel::create();
    fresh->setSettingPanel(true, true, 1);
    EXPECT_EQ(fresh->getPositionX(), -44.f);
    EXPECT_EQ(fresh->homeItem->getPosition(), Vec2(-33, 969));
    EXPECT_EQ(fresh->homeItem->getTag(), PANEL_HOME_TAG);
    EXPECT_EQ(fresh->previousItem->getTag(), PANEL_PREVIOUS_TAG);
    EXPECT_EQ(fresh->nextItem->getTag(), PANEL_NEXT_TAG);
    for (MenuItemImage* item : {fresh->previousItem, fresh->nextItem}) {
        EXPECT_EQ(item->getScaleX(), 0.f);
        EXPECT_EQ(item->getPosition(), Vec2(100000, 100000));
        // Unseen comes from the zero scale and the far position, not from the visible flag, which
        // the NEXT handler tests for itself.
        EXPECT_TRUE(item->isVisible());
    }
    SettingPanel* levelOne = SettingPanel::create();
    levelOne->setSettingPanel(false, true, 1);
    EXPECT_EQ(levelOne->previousItem, nullptr);
    SettingPanel* levelNine = SettingPanel::create();
    levelNine->setSettingPanel(true, false, 1);
    EXPECT_EQ(levelNine->nextItem, nullptr);
    SettingPanel* right = SettingPanel::create();
    right->setSettingPanel(false, false, 2);
    EXPECT_EQ(right->homeItem->getPosition(), Vec2(768 - 70 - 120, 969));
}

TEST_F(PanelTest, HomeClearsEveryFlagStopsEffectsPurgesImagesAndRoundFadesToLoading) {
    // The sprite keeps its own hold on the texture, so the test can tell an image dropped from the
    // cache from one taken away from its user.
    Sprite* picture = Sprite::createWithTexture(TextureCache::getInstance().addImage("level_picture.png"));
    level->addChild(picture);
    setSomeFlags();
    const unsigned voice = SoundEngine::getInstance().playEffect("voice.mp3");

    tapOn(panel->homeItem);
    // Noted before any further step, as the sound's frame and the return of input are both
    // measured from it.
    const int64_t pressed = frame();
    EXPECT_FALSE(anyFlagSet());
    EXPECT_TRUE(Eye_Finish_Tool[0]);
    EXPECT_FALSE(sound->isEffectPlaying(voice));
    EXPECT_EQ(effectFrames("Other button.mp3"), std::vector<int64_t>{pressed});
    EXPECT_TRUE(logs.contains("TAG NO : 1000"));
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("level_picture.png"), nullptr);
    EXPECT_NE(picture->getTexture(), nullptr);  // still drawn through the fade

    TransitionScene* fade = pendingTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(fade), nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // The level's own callbacks go on through the fade.
    EXPECT_TRUE(level->isScheduled(&CountingLayer::tickTock));
    // The loading screen's initialiser switches input on; the fade's entry
    // in the next frame switches it off before any input is delivered.
    runner.step(1);
    EXPECT_FALSE(input()->isEnabled());
    // Input comes back when the fade has handed over (entered the next
    // frame, 1.0 s long, two frames to hand over).
    EXPECT_EQ(stepUntil([] { return input()->isEnabled(); }), pressed + 1 + 60 + 2);
}

TEST_F(PanelTest, PressWhileAPopupFlagIsSetOnlyClearsFlagsAndStopsEffects) {
    // Each flag is raised alone and lowered at the end of its round, so either one by itself must
    // hold back the rest of the press.
    for (bool* flag : {&Yes_Open_popup, &ispopupopen}) {
        *flag = true;
        setSomeFlags();
        // Without this the second round would count the first round's stop too and find 2.
        sound->clearEvents();
        tapOn(panel->homeItem);
        EXPECT_FALSE(anyFlagSet());
        EXPECT_EQ(stopAllCount(), 1);
        EXPECT_TRUE(effectFrames("Other button.mp3").empty());
        EXPECT_FALSE(logs.contains("TAG NO"));
        EXPECT_EQ(director()->getNextScene(), nullptr);
        EXPECT_TRUE(input()->isEnabled());
        *flag = false;
    }
}

TEST_F(PanelTest, NextAtScaleZeroPressesNothing) {
    // Aims at the point where the item sits, since at scale 0 it has no area to hit.
    tapAt(HeadlessRunner::worldPoint(panel, Vec2(600, 900)));
    EXPECT_FALSE(logs.contains("TAG NO"));
    EXPECT_EQ(level->began, 1);  // the touch went on to the level
    EXPECT_EQ(whichLevel, 1);
}

TEST_F(PanelTest, NextAtTheEndOfLevelFourFadesIntoLevelFive) {
    whichLevel = 4;
    var_i = 4;
    growNext();
    tapOn(panel->nextItem);
    const auto lines = logs.lines();
    std::vector<std::string> panelLines;
    for (const auto& l : lines) {
        // rfind with position 0 matches at the start of the line alone, a prefix test. It drops
        // lines logged by others, so the order of the panel's own lines can be compared exactly.
        if (l.rfind("TAG NO", 0) == 0 || l.rfind("which Level", 0) == 0 || l.rfind("Counter", 0) == 0 || l == "NEXT") {
            panelLines.push_back(l);
        }
    }
    EXPECT_EQ(panelLines, (std::vector<std::string>{"TAG NO : 1006", "which Level iss =5", "Counter value == 1", "NEXT"}));
    EXPECT_EQ(whichLevel, 5);
    EXPECT_EQ(var_i, 5);
    EXPECT_FALSE(panel->nextItem->isVisible());
    EXPECT_FALSE(input()->isEnabled());
    // Unlike HOME, which leaves the level's callbacks running through its fade.
    EXPECT_FALSE(level->isScheduled(&CountingLayer::tickTock));  // no level callback during the fade
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 1u);

    auto* fade = dynamic_cast<TransitionFade*>(pendingTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<PimpleView*>(fade->getInScene()->getChildren()[0]), nullptr);

    // During the fade the running scene is the transition, so the wait ends when the scene holding
    // the PimpleView has taken over and input is on. The limit of 1.2 s is the 1.0 s fade plus 0.2
    // s for the hand-over.
    const bool arrived = runner.waitUntil(
        [] {
            Scene* running = director()->getRunningScene();
            return running && running->getChildrenCount() == 1 &&
                   dynamic_cast<PimpleView*>(running->getChildren()[0]) != nullptr && input()->isEnabled();
        },
        1.2);
    EXPECT_TRUE(arrived);
}

TEST_F(PanelTest, NextLeadsIntoTheFirstSceneOfTheFollowingLevel) {
    for (int from = 1; from <= 8; ++from) {
        Scene* expected = layers::createFirstSceneOfLevel(from + 1);
        ASSERT_NE(expected, nullptr);
        // The class of the first child is compared, not the pointer, because the press builds a
        // scene of its own. Dereferencing makes typeid give the child's real class.
        const std::string expectedClass = typeid(*expected->getChildren()[0]).name();

        // A new panel for each round: NEXT hides its item when pressed, and the handler stops
        // early on a hidden item.
        SettingPanel* p = SettingPanel::create();
        level->addChild(p);
        p->setSettingPanel(true, true, 1);
        p->nextItem->setScale(1.f);
        whichLevel = from;
        p->ActionOnSettingPanel(p->nextItem);
        EXPECT_EQ(whichLevel, from + 1);
        EXPECT_EQ(var_i, from + 1);
        auto* fade = dynamic_cast<TransitionFade*>(pendingTransition());
        ASSERT_NE(fade, nullptr) << from;
        EXPECT_EQ(typeid(*fade->getInScene()->getChildren()[0]).name(), expectedClass) << from;
        p->removeFromParent();
        // The press switched input off and no frame is stepped here to bring it back.
        input()->setEnabled(true);
    }
}

TEST_F(PanelTest, NextPastTheLastLevelChoosesNoSceneAndInputReturnsAfterThreeSeconds) {
    whichLevel = 9;
    growNext();
    // Level 9 becomes 10, for which createFirstSceneOfLevel returns null, so there is no fade to
    // switch input on again. It comes back by time instead: 3 s at 60 frames a second is 180
    // frames.
    panel->ActionOnSettingPanel(panel->nextItem);
    const int64_t pressed = frame();
    EXPECT_EQ(whichLevel, 10);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(stepUntil([] { return input()->isEnabled(); }), pressed + 180);
}

TEST_F(PanelTest, NextHandlerWithItsItemHiddenStopsAfterTheLog) {
    growNext();
    panel->nextItem->setVisible(false);
    tapOn(panel->nextItem);
    EXPECT_FALSE(logs.contains("TAG NO"));  // the menu ignores a hidden item
    // The direct call gets past the menu and reaches the handler's own visibility check, which
    // comes after the log line but before the level number changes.
    panel->ActionOnSettingPanel(panel->nextItem);
    EXPECT_TRUE(logs.contains("TAG NO : 1006"));
    EXPECT_EQ(whichLevel, 1);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

TEST_F(PanelTest, ButtonsTakePressesOnlyWhileTheMenuAndThePanelAreBothVisible) {
    // Hides the menu while the panel node stays visible; the touch then falls through to the
    // level, which counts it.
    panel->HideSettingPanel();
    tapOn(panel->homeItem);
    EXPECT_FALSE(logs.contains("TAG NO"));
    EXPECT_EQ(level->began, 1);

    // The task board hides the whole panel; showing the menu does not help.
    panel->ShowSettingPanel();
    panel->setVisible(false);
    tapOn(panel->homeItem);
    EXPECT_FALSE(logs.contains("TAG NO"));

    panel->setVisible(true);
    tapOn(panel->homeItem);
    EXPECT_TRUE(logs.contains("TAG NO : 1000"));
}

TEST_F(PanelTest, PressStopsThePanelsOwnActionsAndCallbacks) {
    // With a popup flag up the press queues no scene, so the stopping seen below cannot come from
    // a scene change.
    Yes_Open_popup = true;
    // Ten and five seconds far outlast a tap, so neither can have ended by itself.
    panel->runAction(DelayTime::create(10.f));
    panel->scheduleOnce([](float) {}, 5.f, "later");
    tapOn(panel->homeItem);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(panel->isScheduled("later"));
    EXPECT_TRUE(level->isScheduled(&CountingLayer::tickTock));
}

}  // namespace layerstest
