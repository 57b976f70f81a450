// Level 6's hints: with the held tool's drawn working end brought onto the
// arrow's tip (or the ring's centre), the step counts; a tap at the tip of
// the arrow over the lying tweezers gives the tweezers' tap, at the
// bandage's arrows a wrap, and a swipe from a clip arrow's tip along it a belt.

#include "aim_Fixture.h"
#include "level6_Fixture.h"

namespace level6test {
namespace {

struct HintCase {
    int tool;
    const char* name;
    Sprite* (*held)(phase2_Handview*);
};
const HintCase kHintCases[] = {
    {1, "tube", [](phase2_Handview* v) { return v->tool_uses[1]; }},
    {2, "x-ray", [](phase2_Handview* v) { return v->tools[2]; }},
    {4, "swab", [](phase2_Handview* v) { return v->swab; }},
    {5, "cutter", [](phase2_Handview* v) { return v->tool_uses[5]; }},
    {6, "first tongs", [](phase2_Handview* v) { return v->tool_uses[6]; }},
    {7, "second tongs", [](phase2_Handview* v) { return v->tool_uses[7]; }},
    {8, "tweezers", [](phase2_Handview* v) { return v->tool_uses[8]; }},
    {9, "glue", [](phase2_Handview* v) { return v->tool_uses[9]; }},
    {10, "needle", [](phase2_Handview* v) { return v->tool_uses[10]; }},
    {11, "clip", [](phase2_Handview* v) { return v->tool_uses[11]; }},
};

// `taps` taps, each at the tip of the arrow then showing: each counts one
// more step of `counter` (from 1).
void tapEachArrowTip(Level6Test& t, int taps, const int& counter) {
    for (int step = 1; step <= taps; ++step) {
        t.wait(0.6);
        Vec2 tip;
        ASSERT_TRUE(aimtest::hintPoint(t.hv()->hint_layer, tip)) << step;
        t.tapScreen(tip);
        EXPECT_EQ(counter, step + 1) << "tap " << step << " at (" << tip.x << ", " << tip.y << ")";
    }
}

class Level6Hint : public Level6Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level6Hint, TheDrawnWorkingEndOnTheHintCounts) {
    SKIP_WITHOUT_PICTURES();
    const HintCase& c = GetParam();
    enterAndWaitForPlay();
    playUpTo(c.tool);
    const Vec2 low(640, 330);
    holdFromTray(c.tool, low);
    ASSERT_EQ(hv()->active_tool, c.tool);
    Vec2 end, hint;
    ASSERT_TRUE(aimtest::workingEndOf(c.held(hv()), end));
    ASSERT_TRUE(aimtest::hintPoint(hv()->hint_layer, hint)) << c.name << " shows no hint";
    const Vec2 finger = hv()->convertToNodeSpace(screenOf(low) + (hint - end));
    glide(low, finger, 8);
    EXPECT_TRUE(hv()->active_tool != c.tool || !touchable())
        << c.name << ": hint at (" << hint.x << ", " << hint.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryHint, Level6Hint, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::to_string(info.param.tool); });

// The tweezers lie on the bone and an arrow points at them, three times:
// each tap at its tip is a tap on the tweezers.
TEST_F(Level6Test, TapsAtTheTweezersArrowTipCount) {
    SKIP_WITHOUT_PICTURES();
    enterAndWaitForPlay();
    playUpTo(8);
    waitForIcon(8, Vec2(371, 129));
    drag(iconAt(8), tweezersOnCrack);
    tapEachArrowTip(*this, 3, hv()->tweezer_step);
}

// Taken up again after its dip, the wet swab's drawn head brought onto the
// arrow's tip dabs the stain.
TEST_F(Level6Test, TheWetSwabOnItsArrowDabs) {
    SKIP_WITHOUT_PICTURES();
    enterAndWaitForPlay();
    playUpTo(4);
    const Vec2 low(640, 330);
    holdWetSwab(low);
    ASSERT_EQ(hv()->swab_held, 1);
    Vec2 end, hint;
    ASSERT_TRUE(aimtest::workingEndOf(hv()->swab, end));
    ASSERT_TRUE(aimtest::hintPoint(hv()->hint_layer, hint)) << "the wet swab shows no arrow";
    glide(low, hv()->convertToNodeSpace(screenOf(low) + (hint - end)), 8);
    EXPECT_GT(hv()->swab_stain->getOpacity(), 0) << "arrow at (" << hint.x << ", " << hint.y << ")";
}

// The chosen bandage stands by the finger; each arrow's tip marks where a
// tap wraps it, first one side, then the other.
TEST_F(Level6Test, TapsAtTheBandageArrowTipsWrapIt) {
    SKIP_WITHOUT_PICTURES();
    enterAndWaitForPlay();
    playUpTo(12);
    waitForIcon(12, Vec2(371, 129));
    tap(iconAt(12));
    tap(Vec2(384, 280));
    tapEachArrowTip(*this, 2, hv()->bandage_step);
}

// Laid on the finger, the clip is swiped four times; from the second on an
// arrow shows the way: a swipe from its tip along it lays the next belt.
TEST_F(Level6Test, SwipesFromTheClipArrowTipsAlongThemCount) {
    SKIP_WITHOUT_PICTURES();
    enterAndWaitForPlay();
    playUpTo(11);
    putClip();
    drag(Vec2(440, 690), Vec2(520, 690), 8);
    for (int swipe = 2; swipe <= 4; ++swipe) {
        waitForTouch();
        wait(0.6);
        ASSERT_EQ(hv()->clip_step, swipe);
        Vec2 tip;
        ASSERT_TRUE(aimtest::hintPoint(hv()->hint_layer, tip)) << swipe;
        const Sprite* arrow = hv()->hint_layer->arrowHintSprite;
        const float turn = arrow->getRotation() * 3.14159265f / 180.f;
        const Vec2 along(-std::sin(turn), -std::cos(turn));  // the way it points
        const Vec2 from = hv()->convertToNodeSpace(tip);
        drag(from, from + along * 200.f, 8);
        EXPECT_TRUE(hv()->belts[swipe]->isVisible())
            << "swipe " << swipe << " from (" << tip.x << ", " << tip.y << ") along (" << along.x << ", " << along.y << ")";
    }
}

}  // namespace
}  // namespace level6test
