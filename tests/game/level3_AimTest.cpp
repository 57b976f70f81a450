// Level 3's held tools: each in-hand picture puts its drawn working end on
// the probe the scene tests (for the tools whose own box meets the target,
// on that box; for the lamp, where its light falls); the marker, turned
// over on the lips, draws with its tip.

#include "aim_Fixture.h"
#include "level3_Fixture.h"

namespace level3test {
namespace {

using Pick = Sprite* (*)(Level3Test&);
struct AimCase {
    const char* name;
    int scene, tasksBefore;
    Vec2 pick, finger;
    Pick held, probe;
};
const AimCase kAimCases[] = {
    {"tissue", 1, 0, at::tissueIcon, {250, 300}, [](Level3Test& t) { return t.first()->tissueInHand; },
     [](Level3Test& t) { return t.first()->tissueInHand; }},
    {"syringe", 1, 1, at::injectionIcon, {250, 250}, [](Level3Test& t) { return t.first()->syringeInHand; },
     [](Level3Test& t) { return t.first()->syringeProbe; }},
    {"marker", 1, 2, at::markerIcon, {250, 300}, [](Level3Test& t) { return t.first()->markerInHand; },
     [](Level3Test& t) { return t.first()->markerInHand; }},
    {"towel", 1, 3, at::towelIcon, {250, 300}, [](Level3Test& t) { return t.first()->towelInHand; },
     [](Level3Test& t) { return t.first()->towelInHand; }},
    {"lamp", 1, 4, at::light, {650, 800}, [](Level3Test& t) { return t.first()->lampSprite; },
     [](Level3Test& t) { return t.first()->lampProbe; }},
    {"cotton", 2, 1, at::cottonIcon, {250, 300}, [](Level3Test& t) { return t.zoomed()->cottonIcon; },
     [](Level3Test& t) { return t.zoomed()->cottonIcon; }},
    {"knife", 2, 2, at::knifeIcon, {250, 330}, [](Level3Test& t) { return t.zoomed()->knifeInHand; },
     [](Level3Test& t) { return t.zoomed()->knifeProbe; }},
    {"empty syringe", 2, 3, at::injectionIcon2, {450, 250}, [](Level3Test& t) { return t.zoomed()->syringeInHand; },
     [](Level3Test& t) { return t.zoomed()->syringeProbe; }},
    {"filled syringe", 2, 4, at::filledIcon, {450, 250}, [](Level3Test& t) { return t.zoomed()->syringeInHand; },
     [](Level3Test& t) { return t.zoomed()->syringeProbe; }},
};

class Level3Aim : public Level3Test, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Level3Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const AimCase& c = GetParam();
    startScene(c.scene);
    if (c.scene == 1) playFirstSceneTasks(c.tasksBefore);
    if (c.scene == 2) playZoomedSceneTasks(c.tasksBefore);
    stepUntil([] { return inputOn(); });
    wait(0.5);
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, c.finger);
    Sprite* held = c.held(*this);
    ASSERT_TRUE(held->isVisible());
    EXPECT_TRUE(aimtest::onProbe({3, c.name, held, screenOf(c.finger), aimtest::worldBox(c.probe(*this))}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level3Aim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return aimtest::caseName(info.param.name); });

// Laid on the lips the marker turns over; its drawn tip then runs along the
// line it draws (at the line's height, where the line grows from).
TEST_F(Level3Test, TheTurnedMarkerDrawsWithItsTip) {
    SKIP_WITHOUT_PICTURES();
    startScene(1);
    playFirstSceneTasks(2);
    placeMarker();
    Sprite* marker = first()->markerInHand;
    ASSERT_EQ(marker->getRotation(), 180.f);
    const Rect line = aimtest::worldBox(first()->lineProgress);
    const Rect alongTheLine(line.getMinX(), line.getMinY(), line.size.width, line.size.height);
    EXPECT_TRUE(aimtest::onProbe({3, "marker on the lips", marker, aimtest::worldBox(marker).origin, alongTheLine}, 8.f));
}

}  // namespace
}  // namespace level3test
