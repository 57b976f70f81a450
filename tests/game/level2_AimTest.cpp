// Level 2's held tools: each in-hand picture puts its drawn working end on
// the probe the scene tests.

#include "aim_Fixture.h"
#include "level2_Fixture.h"

namespace level2test {
namespace {

struct AimCase {
    int tool;
    const char* name;
    Sprite* Phase2_Face::*held;
};
const AimCase kAimCases[] = {
    {SYRINGE, "syringe", &Phase2_Face::syringe1Sprite}, {LASER, "laser", &Phase2_Face::laserSprite},
    {OINTMENT, "ointment", &Phase2_Face::ointmentSprite}, {REMOVER, "remover", &Phase2_Face::removerSprite},
    {BUDS, "ear buds", &Phase2_Face::budSprite},          {SYRINGE2, "second syringe", &Phase2_Face::syringe2Sprite},
};

class Level2Aim : public Level2Test, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Level2Aim, TheDrawnWorkingEndRidesOnTheProbe) {
    SKIP_WITHOUT_PICTURES();
    const AimCase& c = GetParam();
    enterAndPlay();
    playUpTo(c.tool);
    pick(c.tool);
    // Low on the screen, where the probe meets no target.
    const Vec2 finger(250, 260);
    aimtest::carryAndHold(*this, icon(c.tool)->getPosition(), finger, 6);
    ASSERT_EQ(face->currentTool, c.tool);
    EXPECT_TRUE(aimtest::onProbe({2, c.name, face->*c.held, screenOf(finger), aimtest::worldBox(face->probe)}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level2Aim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::to_string(info.param.tool); });

}  // namespace
}  // namespace level2test
