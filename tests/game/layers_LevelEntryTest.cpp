#include "Layers/LevelEntry.h"
#include "Layers/LevelPlaceholder.h"
#include "Layers/SettingPanel.h"
#include "layers_Fixture.h"

namespace layerstest {

using LevelEntryTest = LayersTest;

// Until a level is built, its first scene is a stand-in with the panel's
// HOME and the back key. Levels 1, 7 and 8 are built.
TEST_F(LevelEntryTest, EveryLevelHasAFirstSceneWithThePanel) {
    for (int n = 1; n <= 9; ++n) ASSERT_NE(layers::createFirstSceneOfLevel(n), nullptr) << n;
    for (int n : {2, 3, 4, 5, 6, 9}) {
        Scene* s = layers::createFirstSceneOfLevel(n);
        ASSERT_NE(s, nullptr) << n;
        ASSERT_EQ(s->getChildrenCount(), 1u);
        auto* stand = dynamic_cast<LevelPlaceholder*>(s->getChildren()[0]);
        ASSERT_NE(stand, nullptr) << n;
        EXPECT_EQ(stand->level, n);
        SettingPanel* panel = stand->settingPanel;
        ASSERT_NE(panel, nullptr);
        // Levels 5 and 6 keep their own boards and leave the panel untagged.
        EXPECT_EQ(panel->getTag() == PANEL_TAG, n != 5 && n != 6) << n;
        EXPECT_EQ(panel->previousItem != nullptr, n != 1) << n;
        EXPECT_EQ(panel->nextItem != nullptr, n != 9) << n;
        EXPECT_TRUE(Rect(0, 0, 768, 1024).containsPoint(HeadlessRunner::centreOf(panel->homeItem))) << n;
    }
    EXPECT_EQ(layers::createFirstSceneOfLevel(0), nullptr);
    EXPECT_EQ(layers::createFirstSceneOfLevel(10), nullptr);
}

TEST_F(LevelEntryTest, HomeOfAStandInLeavesThroughTheLoadingScreen) {
    director()->replaceScene(layers::createFirstSceneOfLevel(3));
    runner.step(1);
    auto* stand = dynamic_cast<LevelPlaceholder*>(director()->getRunningScene()->getChildren()[0]);
    ASSERT_NE(stand, nullptr);
    tapOn(stand->settingPanel->homeItem);
    EXPECT_TRUE(logs.contains("TAG NO : 1000"));
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(director()->getNextScene()), nullptr);
}

TEST_F(LevelEntryTest, BackKeyWorksFromOneSecondOn) {
    director()->replaceScene(LevelPlaceholder::sceneFor<LevelPlaceholder>(8));
    runner.step(1);
    runner.keyRelease(KeyCode::BACK);
    runner.step(1);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(director()->getNextScene(), nullptr);
    runner.advance(1.0);
    logs.clear();
    runner.keyRelease(KeyCode::BACK);
    runner.step(1);
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(director()->getNextScene()), nullptr);
    EXPECT_FALSE(input()->isEnabled());
}

}  // namespace layerstest
