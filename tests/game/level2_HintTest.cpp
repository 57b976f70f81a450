// Level 2's rings: with the held tool's drawn working end brought onto a
// ring's centre, that ring's spot counts; a touch at the pointing hand's
// fingertip picks its tool.

#include "aim_Fixture.h"
#include "level2_Fixture.h"

namespace level2test {
namespace {

struct HintCase {
    int tool;
    int ring;  // -1: the hint layer's ring
};
Sprite* heldOf(Phase2_Face* f, int tool) {
    Sprite* held[6] = {f->syringe1Sprite, f->laserSprite,  f->ointmentSprite,
                       f->removerSprite,  f->budSprite,    f->syringe2Sprite};
    return held[tool - SYRINGE];
}
bool ringCounted(Phase2_Face* f, const HintCase& c) {
    switch (c.tool) {
        case LASER: return f->laserSpots[c.ring]->getOpacity() == 0;
        case OINTMENT: return f->ointmentSpots[c.ring]->getOpacity() == 0;
        case REMOVER: return f->pimpleSprites[c.ring]->getScale() == 0;
        case BUDS: return f->budsUsed == 1;
        default: return f->currentTool != c.tool;  // placed
    }
}
std::vector<HintCase> hintCases() {
    std::vector<HintCase> out = {{SYRINGE, -1}, {LASER, 0}, {LASER, 1}, {OINTMENT, 0}, {OINTMENT, 1}};
    for (int k = 0; k < 3; ++k) out.push_back({REMOVER, k});
    for (int k = 0; k < 3; ++k) out.push_back({BUDS, k});
    for (int p = 0; p < 5; ++p) out.push_back({SYRINGE2, p});
    return out;
}

class Level2Hint : public Level2Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level2Hint, TheDrawnWorkingEndOnTheRingCounts) {
    SKIP_WITHOUT_PICTURES();
    const HintCase& c = GetParam();
    enterAndPlay();
    playUpTo(c.tool);
    pick(c.tool);
    const Vec2 low(250, 260);
    aimtest::carryAndHold(*this, icon(c.tool)->getPosition(), low, 6);
    ASSERT_EQ(face->currentTool, c.tool);
    Vec2 end, hint;
    ASSERT_TRUE(aimtest::workingEndOf(heldOf(face, c.tool), end));
    if (c.ring < 0) {
        ASSERT_TRUE(aimtest::hintPoint(face->hintLayer, hint));
    } else {
        const Rect box = aimtest::worldBox(face->targetRings[c.ring]);
        hint = Vec2(box.getMidX(), box.getMidY());
    }
    const Vec2 finger = face->convertToNodeSpace(screenOf(low) + (hint - end));
    // Straight up, then across: the way there meets no other ring.
    move(Vec2(low.x, finger.y));
    glide(Vec2(low.x, finger.y), finger, 6);
    EXPECT_TRUE(ringCounted(face, c)) << "tool " << c.tool << " ring " << c.ring << " at (" << hint.x << ", "
                                      << hint.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryRing, Level2Hint, ::testing::ValuesIn(hintCases()), [](const auto& info) {
    return std::to_string(info.param.tool) + "_" + std::to_string(info.param.ring + 1);
});

// The pointing hand, before each tool: all through its bob its drawn
// fingertip lies on the tool's icon, and a touch there picks the tool.
class Level2Hand : public Level2Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level2Hand, TheFingertipLiesOnTheToolAndATouchThereTakesIt) {
    SKIP_WITHOUT_PICTURES();
    const int tool = GetParam();
    enterAndPlay();
    playUpTo(tool);
    Sprite* hand = face->pointerHand;
    stepUntil([&] { return inputOn() && hand->isVisible() && hand->getNumberOfRunningActions() > 0 &&
                           icon(tool)->getOpacity() == 255 && icon(tool)->getNumberOfRunningActions() > 0; });
    wait(0.6);  // the icons' slide in is over
    Vec2 tip;
    ASSERT_TRUE(aimtest::fingertipStaysOn(*this, hand, icon(tool), tip)) << "tool " << tool;
    down(face->convertToNodeSpace(tip));
    EXPECT_EQ(face->currentTool, tool) << "fingertip at (" << tip.x << ", " << tip.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryHand, Level2Hand, ::testing::Values(SYRINGE, LASER, OINTMENT, REMOVER, BUDS, SYRINGE2),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace level2test
