// Level 6's dead ends: a finished cut run again, and a tool let go while it
// slid onto its tray ending somewhere else.

#include "level6_Fixture.h"

namespace level6test {
namespace {

class Level6DeadEnds : public Level6Test {};

// The cutter stands in the wound for a second after the cut; cutting with it
// again then does nothing, and the tongs come in and can be used.
TEST_F(Level6DeadEnds, AFinishedCutCannotRunAgain) {
    enterAndWaitForPlay();
    playUpTo(5);
    useCutter();
    ASSERT_TRUE(hv()->ticks[4]->isVisible());
    const size_t praises = effectFrames("Tool Entry & Exit 1.mp3").size();
    const Vec2 grip = hv()->tool_uses[5]->getPosition() + Vec2(-20, 0);
    stepFrames(20);
    down(grip);
    glide(grip, Vec2(grip.x, grip.y - 150), 10);
    up(Vec2(grip.x, grip.y - 150));
    stepFrames(240);
    EXPECT_EQ(effectFrames("Tool Entry & Exit 1.mp3").size(), praises);
    EXPECT_EQ(iconAt(6), Vec2(371, 129));
    EXPECT_EQ(hv()->trays[6]->getPosition(), Vec2(392, 91));
    useTongs();
    EXPECT_TRUE(hv()->ticks[5]->isVisible());
}

struct Slide {
    int task;    // the tool's task: its icon slides in when the one before ends
    Vec2 home;   // its place on the tray
    bool tapped; // picked by a tap (the bandage picker) or dragged away and let go
};

class ToolPickedWhileSliding : public Level6Test, public ::testing::WithParamInterface<Slide> {};

TEST_P(ToolPickedWhileSliding, EndsOnItsOwnTrayPlace) {
    const Slide s = GetParam();
    enterAndWaitForPlay();
    playUpTo(s.task);
    ASSERT_GE(stepUntil([&] { return touchable() && icon(s.task)->getPosition() != s.home &&
                                     icon(s.task)->getPositionX() < 1000 && icon(s.task)->getPositionX() > s.home.x; }),
              0);
    const Vec2 at = iconAt(s.task);
    if (s.tapped) {
        tap(at);
    } else {
        down(at);
        glide(at, at + Vec2(60, 80), 4);
        up(at + Vec2(60, 80));
    }
    stepFrames(120);
    EXPECT_EQ(iconAt(s.task), s.home);
}

INSTANTIATE_TEST_SUITE_P(Level6, ToolPickedWhileSliding,
                         ::testing::Values(Slide{2, Vec2(401, 129), false}, Slide{12, Vec2(371, 129), true}),
                         [](const auto& info) { return info.param.task == 2 ? std::string("xray") : std::string("bandage"); });

}  // namespace
}  // namespace level6test
