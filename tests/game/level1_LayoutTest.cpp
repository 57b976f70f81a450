// How each scene starts: the tall-screen layout, the shared layers, the
// tools growing in one after another with only the first one available.

#include "level1_Fixture.h"

namespace level1test {

// Covers the state right after the start, the state once the tools have grown in, and a touch on a
// tool whose turn has not come. Opacity tells the two kinds of tool apart: 255 is available, 150
// is locked.
TEST_F(Level1Test, FirstSceneStartsWithTheTissueAvailableAndTheRestLocked) {
    // Both globals outlive a scene, so they are cleared here: the 44 and the 1 checked below must
    // then come from this start, not from an earlier one.
    I5_Height = 0;
    Runnnig_View = 0;
    startFirstScene();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(Runnnig_View, 1);
    EXPECT_EQ(view1->getScaleY(), 0.8f);
    EXPECT_EQ(view1->background->getScaleY(), 1.3f);
    EXPECT_EQ(view1->getChildByTag(PANEL_TAG), settingObj11);
    EXPECT_EQ(settingObj11->homeItem->getPosition(), Vec2(100, 1050));
    EXPECT_EQ(settingObj11->nextItem->getScaleX(), 0.f);  // never shown here
    EXPECT_EQ(settingObj11->previousItem, nullptr);
    // The 44 is the same figure as I5_Height above, so the button is expected at y 494.
    EXPECT_EQ(inj_boardP1->smallBoardMenu->getPosition(), Vec2(70, 450 + 44));
    // The back key stays off until EnableKeyBack runs, one second into the scene.
    EXPECT_FALSE(view1->keyListener->isEnabled());
    EXPECT_EQ(view1->pointerHand->getPosition(), Vec2(128, 260));

    struct Tool {
        Sprite* icon;
        Vec2 home;
        int opacity;
    };
    const Tool tools[] = {{view1->tissueIcon, {138, 162}, 255},
                          {view1->syringeIcon, {315, 127}, 150},
                          {view1->pencilIcon, {444, 176}, 150},
                          {view1->towelIcon, {573, 143}, 150}};
    for (const Tool& t : tools) {
        EXPECT_EQ(t.icon->getPosition(), t.home);
        EXPECT_EQ(t.icon->getOpacity(), t.opacity);
        EXPECT_EQ(t.icon->getScaleY(), 0.f);
    }
    // 72 frames at 60 a second are the 1.2 s at which the last tool reaches full size.
    stepFrames(72);  // the last one grows in from 0.7 s to 1.2 s
    for (const Tool& t : tools) EXPECT_NEAR(t.icon->getScaleY(), 1.f, 0.11f);  // the tissue also pulses
    // Locked tools do not pulse, so their scale can be checked exactly, without the tolerance the
    // tissue needs.
    EXPECT_EQ(view1->syringeIcon->getScaleY(), 1.f);
    EXPECT_EQ(view1->towelIcon->getScaleY(), 1.f);
    // A tap on a locked tool does nothing.
    tap({315, 127});
    EXPECT_FALSE(view1->syringeHeld);
    EXPECT_TRUE(settingObj11->panelMenu->isVisible());
}

TEST_F(Level1Test, ZoomedSceneStartsWithTheCottonAvailableAndTheRestLocked) {
    I5_Height = 0;
    startZoomedScene();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(Runnnig_View, 1);
    EXPECT_EQ(view2->getScaleY(), 0.8f);
    EXPECT_EQ(view2->getChildByTag(PANEL_TAG), settingObj12);
    EXPECT_EQ(settingObj12->homeItem->getPosition(), Vec2(100, 1090));
    EXPECT_EQ(settingObj12->nextItem->getPosition(), Vec2(750, 1090));
    EXPECT_EQ(settingObj12->nextItem->getScaleX(), 0.f);
    // Here the scene's own report is the last one; in the first scene the face layer's report
    // follows it.
    EXPECT_EQ(host->callNames().back(), "sendScreen(lumaveil : phase1Eyeview2)");
    const struct {
        Sprite* icon;
        Vec2 home;
        int opacity;
    } tools[] = {{view2->cottonIcon, {115, 125}, 255}, {view2->laserIcon, {132, 0}, 150},
                 {view2->creamTube, {325, 126}, 150}, {view2->scissorsIcon, {479, 123}, 150},
                 {view2->eyelashBox, {614, 139}, 150}, {view2->eyelashMarker, {640, -10}, 150}};
    for (const auto& t : tools) {
        EXPECT_EQ(t.icon->getPosition(), t.home);
        EXPECT_EQ(t.icon->getOpacity(), t.opacity);
    }
    EXPECT_EQ(view2->pointerHand->getPosition(), Vec2(110, 190));
    // setPosition places the anchor point, so the laser hangs from a spot 80 % up its height and
    // the scissors from the middle of their right edge.
    EXPECT_EQ(view2->laserInUse->getAnchorPoint(), Vec2(0.5f, 0.8f));
    // As a child of the laser, the light moves, turns and hides with it.
    EXPECT_EQ(view2->laserLight->getParent(), view2->laserInUse);
    EXPECT_EQ(view2->scissorsInUse->getAnchorPoint(), Vec2(1.0f, 0.5f));
    // A corner hint hides the panel's buttons until the tool is let go.
    settle();
    // The press alone picks the cotton up; no move is needed for the hint to appear.
    down({115, 125});
    EXPECT_TRUE(view2->cornerHints[1]->isVisible());
    EXPECT_FALSE(settingObj12->panelMenu->isVisible());
    up({115, 125});
    EXPECT_FALSE(view2->cornerHints[1]->isVisible());
    EXPECT_TRUE(settingObj12->panelMenu->isVisible());
    // Locked tools do nothing.
    tap({132, 0});
    EXPECT_FALSE(view2->laserHeld);
    EXPECT_FALSE(playing("marker machine.mp3"));
}

}  // namespace level1test
