// Level 1's rings: with the held tool's drawn working end brought onto the
// ring's centre, the step counts (the cream shows no ring: its hand shows
// the stroke); a touch at the pointing hand's fingertip takes its tool.

#include "aim_Fixture.h"
#include "level1_Fixture.h"

namespace level1test {
namespace {

struct HintCase {
    const char* name;
    int scene, tasksBefore;
    Vec2 pick;
    Sprite* (*held)(Level1Test&);
    bool (*counted)(Level1Test&);
};
const HintCase kHintCases[] = {
    {"syringe", 1, 1, {315, 127}, [](Level1Test& t) { return t.view1->syringeInUse; },
     [](Level1Test& t) { return t.view1->syringePlaced; }},
    {"pencil", 1, 2, {444, 176}, [](Level1Test& t) { return t.view1->pencilIcon; },
     [](Level1Test& t) { return t.view1->pencilOnLine; }},
    {"laser", 2, 1, {132, 0}, [](Level1Test& t) { return t.view2->laserInUse; },
     [](Level1Test& t) { return t.view2->laserPlaced; }},
    {"scissors", 2, 3, {479, 123}, [](Level1Test& t) { return t.view2->scissorsInUse; },
     [](Level1Test& t) { return t.view2->scissorsUsed; }},
    {"mascara", 2, 4, {614, 139}, [](Level1Test& t) { return t.view2->mascaraInUse; },
     [](Level1Test& t) { return Eye_Finish_Tool[9]; }},
};

class Level1Hint : public Level1Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level1Hint, TheDrawnWorkingEndOnTheRingCounts) {
    SKIP_WITHOUT_PICTURES();
    const HintCase& c = GetParam();
    ASSERT_TRUE(startSceneAfterTasksForInput(c.scene, c.tasksBefore));
    const Vec2 low(250, 250);
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, low);
    Vec2 end, hint;
    ASSERT_TRUE(aimtest::workingEndOf(c.held(*this), end));
    HintAnimation* hints = c.scene == 1 ? view1->hintLayer : view2->hintLayer;
    ASSERT_TRUE(aimtest::hintPoint(hints, hint)) << c.name << " shows no hint";
    const Vec2 finger = space->convertToNodeSpace(screenOf(low) + (hint - end));
    glide(low, finger, 8);
    EXPECT_TRUE(c.counted(*this)) << c.name << ": hint at (" << hint.x << ", " << hint.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryRing, Level1Hint, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointing hand, before each tool of both scenes: all through its bob
// its drawn fingertip lies on the tool it points at, and a touch there takes
// the tool (every pick hides the hand).
struct HandCase {
    const char* name;
    int scene, tasksBefore;
    Sprite* (*tool)(Level1Test&);
};
const HandCase kHandCases[] = {
    {"tissue", 1, 0, [](Level1Test& t) { return t.view1->tissueIcon; }},
    {"syringe", 1, 1, [](Level1Test& t) { return t.view1->syringeIcon; }},
    {"pencil", 1, 2, [](Level1Test& t) { return t.view1->pencilIcon; }},
    {"towel", 1, 3, [](Level1Test& t) { return t.view1->towelIcon; }},
    {"lamp", 1, 4, [](Level1Test& t) { return t.view1->lampSprite; }},
    {"cotton", 2, 0, [](Level1Test& t) { return t.view2->cottonIcon; }},
    {"laser", 2, 1, [](Level1Test& t) { return t.view2->laserIcon; }},
    {"cream", 2, 2, [](Level1Test& t) { return t.view2->creamTube; }},
    {"scissors", 2, 3, [](Level1Test& t) { return t.view2->scissorsIcon; }},
    {"mascara", 2, 4, [](Level1Test& t) { return t.view2->eyelashBox; }},
};

class Level1Hand : public Level1Test, public ::testing::WithParamInterface<HandCase> {};

TEST_P(Level1Hand, TheFingertipLiesOnTheToolAndATouchThereTakesIt) {
    SKIP_WITHOUT_PICTURES();
    const HandCase& c = GetParam();
    ASSERT_TRUE(startSceneAfterTasksForInput(c.scene, c.tasksBefore));
    Sprite* hand = c.scene == 1 ? view1->pointerHand : view2->pointerHand;
    ASSERT_TRUE(waitFor([hand] { return hand->isVisible() && hand->getOpacity() > 0; })) << c.name;
    Vec2 tip;
    ASSERT_TRUE(aimtest::fingertipStaysOn(*this, hand, c.tool(*this), tip)) << c.name;
    down(space->convertToNodeSpace(tip));
    EXPECT_FALSE(hand->isVisible()) << c.name << ": fingertip at (" << tip.x << ", " << tip.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryHand, Level1Hand, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::to_string(info.param.scene) + "_" + info.param.name; });

}  // namespace
}  // namespace level1test
