#include "Layers/LevelEntry.h"
#include "Layers/SettingPanel.h"
#include "layers_Fixture.h"

namespace layerstest {

using LevelEntryTest = LayersTest;

namespace {
SettingPanel* panelIn(Node* node) {
    if (auto* panel = dynamic_cast<SettingPanel*>(node)) return panel;
    for (Node* child : node->getChildren())
        if (SettingPanel* panel = panelIn(child)) return panel;
    return nullptr;
}
}  // namespace

// Every level has its first scene, and each of them carries the panel with a
// HOME on the screen, the way out of any level.
TEST_F(LevelEntryTest, EveryLevelHasAFirstSceneWithThePanel) {
    for (int n = 1; n <= 9; ++n) {
        Scene* s = layers::createFirstSceneOfLevel(n);
        ASSERT_NE(s, nullptr) << n;
        SettingPanel* panel = panelIn(s);
        ASSERT_NE(panel, nullptr) << n;
        ASSERT_NE(panel->homeItem, nullptr) << n;
        EXPECT_TRUE(Rect(0, 0, 768, 1024).containsPoint(HeadlessRunner::centreOf(panel->homeItem))) << n;
    }
    EXPECT_EQ(layers::createFirstSceneOfLevel(0), nullptr);
    EXPECT_EQ(layers::createFirstSceneOfLevel(10), nullptr);
}

}  // namespace layerstest
