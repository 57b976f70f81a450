// Level 7's hints: with the held tool's drawn working end brought onto a
// ring's centre or an arrow's tip, that hint's step counts (the hint goes, or
// the tool is taken from the hand).

#include "aim_Fixture.h"
#include "level7_Fixture.h"

#include "Level7/Level7Tags.h"

namespace level7test {
namespace {

class Level7Hint : public Level7Test, public ::testing::WithParamInterface<int> {
protected:
    const Vec2 low{300, 300};
    Vec2 hold(int k) {
        settle(k);
        down(home(k));
        wait(0.55);  // the arrows show
        aimtest::carryAndHold(*this, home(k), low);
        Vec2 end;
        EXPECT_TRUE(aimtest::workingEndOf(tool(k), end));
        return end - screenOf(low);
    }
    std::vector<HintAnimation*> layers() const {
        std::vector<HintAnimation*> out = {zoom()->mainHint};
        for (int n = 1; n <= 8; ++n)
            if (zoom()->extraHints[n]) out.push_back(zoom()->extraHints[n]);
        return out;
    }
};

TEST_P(Level7Hint, TheDrawnWorkingEndOnEachHintCounts) {
    SKIP_WITHOUT_PICTURES();
    const int k = GetParam();
    enterZoomScene();
    waitForPlay();
    playZoomUpTo(k);
    // A cutting or stapling tool takes the next hint once its stroke is over;
    // the scissors after a cut stay held, and a new touch anywhere drags them.
    auto between = [this, k](Vec2& offset) {
        stepUntil([this, k] { return tool(k)->getNumberOfRunningActions() == 0; }, 120);
        if (inputOn()) return;
        up(low);
        stepUntil(inputOn);
        down(low);
        move(low + Vec2(1, 0));
        move(low);
        Vec2 end;
        EXPECT_TRUE(aimtest::workingEndOf(tool(k), end));
        offset = end - screenOf(low);
    };
    aimtest::expectEveryHintCounts(
        *this, zoom(), layers(), low, [this, k] { return hold(k); },
        [this, k] { return tool(k)->getTag() == TOOL_HELD_TAG; }, between, "tool " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(EveryHint, Level7Hint, ::testing::Range(2, 10));

}  // namespace
}  // namespace level7test
