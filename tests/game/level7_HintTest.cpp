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
        glide(home(k), low, 8);
        wait(0.6);
        move(low);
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
    Vec2 offset = hold(k);
    std::vector<HintAnimation*> shown;
    for (HintAnimation* h : layers()) {
        Vec2 at;
        if (aimtest::hintPoint(h, at)) shown.push_back(h);
    }
    ASSERT_FALSE(shown.empty()) << "tool " << k << " shows no hint";
    for (HintAnimation* h : shown) {
        if (tool(k)->getTag() != TOOL_HELD_TAG) {
            up(low);
            offset = hold(k);
        } else if (!inputOn()) {  // the scissors after a cut: held still, a new touch drags them
            up(low);
            stepUntil(inputOn);
            down(low);
            move(low + Vec2(1, 0));
            move(low);
            Vec2 end;
            EXPECT_TRUE(aimtest::workingEndOf(tool(k), end));
            offset = end - screenOf(low);
        }
        // A cutting or stapling tool takes the next one once its stroke is over.
        stepUntil([this, k] { return tool(k)->getNumberOfRunningActions() == 0; }, 120);
        Vec2 at;
        if (!aimtest::hintPoint(h, at)) continue;  // gone with an earlier step
        const Vec2 finger = zoom()->convertToNodeSpace(at - offset);
        glide(low, finger, 8);
        Vec2 still;
        const bool counted = !aimtest::hintPoint(h, still) || tool(k)->getTag() != TOOL_HELD_TAG;
        EXPECT_TRUE(counted) << "tool " << k << ": hint at (" << at.x << ", " << at.y << ")";
        if (tool(k)->getTag() == TOOL_HELD_TAG) glide(finger, low, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHint, Level7Hint, ::testing::Range(2, 10));

}  // namespace
}  // namespace level7test
