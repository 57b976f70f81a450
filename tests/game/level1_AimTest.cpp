// Level 1's held tools: each in-hand picture puts its drawn working end on
// the probe the scene tests (for the tools whose own box is the probe, on
// that box). The mascara in the finger is the picture of the trimmed
// lashes, which the eye shows too: laid on the lashes it works where it lies.

#include "aim_Fixture.h"
#include "level1_Fixture.h"

namespace level1test {
namespace {

struct AimCase {
    const char* name;
    int scene;  // 1 the face, 2 the zoomed eye
    int tasksBefore;
    Vec2 pick, finger;
    Sprite* (*held)(Level1Test&);
    Sprite* (*probe)(Level1Test&);
};
const AimCase kAimCases[] = {
    {"tissue", 1, 0, {138, 162}, {250, 330}, [](Level1Test& t) { return t.view1->tissueInUse; },
     [](Level1Test& t) { return t.view1->tissueInUse; }},
    {"syringe", 1, 1, {315, 127}, {250, 300}, [](Level1Test& t) { return t.view1->syringeInUse; },
     [](Level1Test& t) { return t.view1->eyeMarker; }},
    {"pencil", 1, 2, {444, 176}, {250, 330}, [](Level1Test& t) { return t.view1->pencilIcon; },
     [](Level1Test& t) { return t.view1->pencilIcon; }},
    {"towel", 1, 3, {573, 143}, {250, 330}, [](Level1Test& t) { return t.view1->towelIcon; },
     [](Level1Test& t) { return t.view1->towelIcon; }},
    {"laser", 2, 1, {132, 0}, {520, 300}, [](Level1Test& t) { return t.view2->laserInUse; },
     [](Level1Test& t) { return t.view2->laserProbe; }},
    {"cream", 2, 2, {325, 126}, {250, 330}, [](Level1Test& t) { return t.view2->creamTube; },
     [](Level1Test& t) { return t.view2->creamTube; }},
    {"scissors", 2, 3, {479, 123}, {250, 330}, [](Level1Test& t) { return t.view2->scissorsInUse; },
     [](Level1Test& t) { return t.view2->scissorsInUse; }},
    {"mascara", 2, 4, {614, 139}, {250, 330}, [](Level1Test& t) { return t.view2->mascaraInUse; },
     [](Level1Test& t) { return t.view2->mascaraInUse; }},
};

class Level1Aim : public Level1Test, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Level1Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const AimCase& c = GetParam();
    ASSERT_TRUE(startSceneAfterTasksForInput(c.scene, c.tasksBefore));
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, c.finger);
    Sprite* held = c.held(*this);
    ASSERT_TRUE(held->isVisible());
    EXPECT_TRUE(aimtest::onProbe({1, c.name, held, screenOf(c.finger), aimtest::worldBox(c.probe(*this))}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level1Aim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the line the scene turns the pencil over; what rides on the line is its
// drawn point, at every step of the marking.
TEST_F(Level1Test, ThePencilOnTheLineDrawsWithItsPoint) {
    SKIP_WITHOUT_PICTURES();
    ASSERT_TRUE(startSceneAfterTasksForInput(1, 2));
    down({444, 176});
    glide({444, 176}, {450, 650}, 6);
    ASSERT_TRUE(view1->pencilOnLine);
    for (float x : {450.f, 480.f, 520.f, 540.f}) {
        move({x, 745});
        EXPECT_TRUE(aimtest::onProbe({1, "pencil on the line", view1->pencilIcon, screenOf({x, 745}),
                                      aimtest::worldBox(view1->markLine)}))
            << x;
    }
}

}  // namespace
}  // namespace level1test
