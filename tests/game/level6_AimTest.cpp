// Level 6's held tools: each in-hand picture puts its drawn working end on
// the marker the scene tests against the tool's target.

#include "aim_Fixture.h"
#include "level6_Fixture.h"

namespace level6test {
namespace {

struct AimCase {
    int tool;
    const char* name;
    Sprite* (*held)(phase2_Handview*);
    Sprite* (*probe)(phase2_Handview*);
};
Sprite* used(phase2_Handview* v, int k) { return v->tool_uses[k]; }
const AimCase kAimCases[] = {
    {1, "tube", [](phase2_Handview* v) { return used(v, 1); }, [](phase2_Handview* v) { return v->tube_drop; }},
    {2, "x-ray", [](phase2_Handview* v) { return v->tools[2]; }, [](phase2_Handview* v) { return v->tools[2]; }},
    {4, "swab", [](phase2_Handview* v) { return v->swab; }, [](phase2_Handview* v) { return v->swab_marker_1; }},
    {5, "cutter", [](phase2_Handview* v) { return used(v, 5); }, [](phase2_Handview* v) { return v->cut_marker_2; }},
    {6, "first tongs", [](phase2_Handview* v) { return used(v, 6); }, [](phase2_Handview* v) { return v->tong_marker_2; }},
    {7, "second tongs", [](phase2_Handview* v) { return used(v, 7); }, [](phase2_Handview* v) { return v->tong_marker_2; }},
    {8, "tweezers", [](phase2_Handview* v) { return used(v, 8); }, [](phase2_Handview* v) { return v->tweezer_marker; }},
    {9, "glue", [](phase2_Handview* v) { return used(v, 9); }, [](phase2_Handview* v) { return v->glue_marker; }},
    {10, "needle", [](phase2_Handview* v) { return used(v, 10); }, [](phase2_Handview* v) { return v->needle_marker; }},
    {11, "clip", [](phase2_Handview* v) { return used(v, 11); }, [](phase2_Handview* v) { return used(v, 11); }},
};

class Level6Aim : public Level6Test, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Level6Aim, TheDrawnWorkingEndRidesOnTheMarker) {
    SKIP_WITHOUT_PICTURES();
    const AimCase& c = GetParam();
    enterAndWaitForPlay();
    playUpTo(c.tool);
    // Off to the right of the hand, where no marker meets its target.
    const Vec2 finger(640, 330);
    holdFromTray(c.tool, finger);
    ASSERT_EQ(hv()->active_tool, c.tool);
    EXPECT_TRUE(aimtest::onProbe({6, c.name, c.held(hv()), screenOf(finger), aimtest::worldBox(c.probe(hv()))}));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level6Aim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::to_string(info.param.tool); });

// Wet from the bottle, taken up again: head up, its drawn head on the marker.
TEST_F(Level6Test, TheWetSwabsDrawnHeadRidesOnTheMarker) {
    SKIP_WITHOUT_PICTURES();
    enterAndWaitForPlay();
    playUpTo(4);
    const Vec2 finger(640, 330);
    holdWetSwab(finger);
    ASSERT_EQ(hv()->swab_held, 1);
    EXPECT_TRUE(aimtest::onProbe({6, "wet swab", hv()->swab, screenOf(finger), aimtest::worldBox(hv()->swab_marker_1)}));
}

}  // namespace
}  // namespace level6test
