// The tool machinery of the last three nose scenes, run on each of them:
// only the next tool picks, a pick hides the hand and the panel's buttons
// and shows the corner picture and the ring, a release anywhere puts it all
// back, and a retired tool stands at 150 while the next one pulses.

#include "level4_Fixture.h"

namespace level4test {
namespace {

struct SceneRow {
    const char* name;
    std::function<Scene*()> make;
    std::vector<Vec2> icons;   // the panel places, tool 1 first
    const char* firstPrompt;   // the first tool's voice
    Vec2 firstRing;            // where the first tool's ring shows
    Vec2 away;                 // a point that meets no target
};

std::vector<SceneRow> scenesWithTools() {
    return {
        {"cut", [] { return Phase4_Nose2::scene(); }, {{114, 192}, {258, 186}, {443, 190}, {595, 190}},
         "WIPE THE NOSE PROPERLY .mp3", {384, 512}, {650, 800}},
        {"x-ray", [] { return Phase4_Nose3::scene(); }, {{186, 203}, {371, 193}, {569, 187}},
         "PLACE THE BONE PERFECTLY .mp3", {406, 531}, {650, 800}},
        {"stitches", [] { return Phase4_Nose4::scene(); }, {{153, 225}, {307, 192}, {432, 215}, {626, 232}},
         "STITCH THE SCAR .mp3", {405, 670}, {650, 900}},
    };
}

class Level4Machinery : public Level4Test {
protected:
    NoseToolScene* start(const SceneRow& row) {
        enter(row.make(), 0.5f);
        waitForPlay();
        return tools();
    }
    SettingPanel* panel() const { return dynamic_cast<SettingPanel*>(level()->getChildByTag(PANEL_TAG)); }
};

TEST_F(Level4Machinery, OnlyTheNextToolPicks) {
    for (const SceneRow& row : scenesWithTools()) {
        SCOPED_TRACE(row.name);
        restart();
        NoseToolScene* scene = start(row);
        ASSERT_NE(scene, nullptr);
        for (size_t i = 1; i < row.icons.size(); ++i) {
            tap(row.icons[i]);
            EXPECT_EQ(scene->activeTool, 0) << i;
        }
        EXPECT_EQ(plays("Other button.mp3"), 0);
        EXPECT_TRUE(scene->handSprite->isVisible());
        // The first icon stands at full size and pulses, the others wait at 150.
        EXPECT_EQ(scene->toolIcons[0]->getOpacity(), 255);
        EXPECT_TRUE(busy(scene->toolIcons[0]));
        for (int i = 1; i < scene->toolCount(); ++i) EXPECT_EQ(scene->toolIcons[i]->getOpacity(), 150) << i;
    }
}

TEST_F(Level4Machinery, APickAndAReleaseAnywhere) {
    for (const SceneRow& row : scenesWithTools()) {
        SCOPED_TRACE(row.name);
        restart();
        NoseToolScene* scene = start(row);
        ASSERT_NE(scene, nullptr);
        HintAnimation* hints = scene->hintLayer;

        down(row.icons[0]);
        EXPECT_EQ(scene->activeTool, 1);
        EXPECT_FALSE(scene->handSprite->isVisible());
        EXPECT_FALSE(panelShows(panel()));
        EXPECT_TRUE(scene->cornerHints[0]->isVisible());
        for (int i = 1; i < scene->toolCount(); ++i) EXPECT_FALSE(scene->cornerHints[i]->isVisible());
        EXPECT_EQ(hints->roundHintSprite->getPosition(), row.firstRing);
        EXPECT_TRUE(scene->toolInUse[0]->isVisible());
        EXPECT_TRUE(near(scene->toolInUse[0]->getPosition(), row.icons[0]));
        EXPECT_EQ(effectFrames(row.firstPrompt), std::vector<int64_t>{frame()});
        EXPECT_EQ(plays("Other button.mp3"), 1);

        move(row.away);
        up(row.away);
        EXPECT_EQ(scene->activeTool, 0);
        EXPECT_EQ(scene->nextTool, 0);
        EXPECT_TRUE(scene->handSprite->isVisible());
        EXPECT_TRUE(panelShows(panel()));
        EXPECT_FALSE(scene->cornerHints[0]->isVisible());
        EXPECT_TRUE(parked(hints->roundHintSprite));
        EXPECT_FALSE(scene->toolInUse[0]->isVisible());
        EXPECT_TRUE(scene->toolIcons[0]->isVisible());
        EXPECT_TRUE(logs.contains("POSX*650,POSY*"));

        // Picked again: the click, not the voice.
        down(row.icons[0]);
        EXPECT_EQ(scene->activeTool, 1);
        EXPECT_EQ(plays(row.firstPrompt), 1);
        EXPECT_EQ(plays("Other button.mp3"), 2);
        up(row.icons[0]);
    }
}

// After a tool is retired its icon stands at 150 without pulsing and the next
// one is at 255 and pulses; the hand points at the next tool.
TEST_F(Level4Machinery, RetiringAToolUnlocksTheNext) {
    struct Row {
        const char* name;
        std::function<void(Level4Machinery&)> play;
        float handX, handY;
    };
    const Row rows[] = {
        {"cut: cotton", [](Level4Machinery& t) { t.enterCut(); t.useCotton(); }, 298, 306},
        {"x-ray: tweezers", [](Level4Machinery& t) { t.enterXray(); t.setBone(); }, 372, 256},
        {"stitches: needle", [](Level4Machinery& t) { t.enterStitches(); t.useNeedle(); }, 298, 306},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        row.play(*this);
        NoseToolScene* scene = tools();
        ASSERT_NE(scene, nullptr);
        wait(0.4);
        EXPECT_EQ(scene->nextTool, 1);
        EXPECT_EQ(scene->activeTool, 0);
        EXPECT_EQ(scene->toolIcons[0]->getOpacity(), 150);
        EXPECT_FALSE(busy(scene->toolIcons[0]));
        EXPECT_EQ(scene->toolIcons[0]->getScaleX(), 1.f);
        EXPECT_TRUE(scene->toolIcons[0]->isVisible());
        EXPECT_EQ(scene->toolIcons[1]->getOpacity(), 255);
        EXPECT_TRUE(busy(scene->toolIcons[1]));
        EXPECT_TRUE(scene->handSprite->isVisible());
        EXPECT_NEAR(scene->handSprite->getPositionX(), row.handX, 0.01);
        EXPECT_NEAR(scene->handSprite->getPositionY(), row.handY, 5.01);
        EXPECT_TRUE(panelShows(panel()));
    }
}

// Step 0 moves a hidden hand without showing it; the steps after show it.
TEST_F(Level4Machinery, HandStepZeroKeepsAHiddenHandHidden) {
    NoseToolScene* scene = enterCut();
    scene->handSprite->setVisible(false);
    scene->handStep = 0;
    scene->indication();
    EXPECT_FALSE(scene->handSprite->isVisible());
    EXPECT_EQ(scene->handSprite->getPosition(), Vec2(89, 306));
    scene->handStep = 3;
    scene->indication();
    EXPECT_TRUE(scene->handSprite->isVisible());
    EXPECT_EQ(scene->handSprite->getPosition(), Vec2(650, 306));
}

}  // namespace
}  // namespace level4test
