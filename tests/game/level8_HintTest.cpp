// Level 8's hints: with the held tool's drawn working end brought onto a
// ring's centre or an arrow's tip, that hint's step counts (the hint goes, or
// the tool is taken from the hand).

#include "aim_Fixture.h"
#include "level8_Fixture.h"

namespace level8test {
namespace {

class Level8Hint : public Level8Test, public ::testing::WithParamInterface<int> {
protected:
    const Vec2 low{560, 250};
    Vec2 hold(int k) {
        pick(k);
        glide(home(k), low, 8);
        wait(0.6);
        move(low);
        Vec2 end;
        EXPECT_TRUE(aimtest::workingEndOf(tool(k), end));
        return end - screenOf(low);
    }
    std::vector<HintAnimation*> layers() const {
        std::vector<HintAnimation*> out = {hip()->hintLayer};
        for (int n = 1; n <= 10; ++n)
            if (hip()->targetHints[n]) out.push_back(hip()->targetHints[n]);
        return out;
    }
};

TEST_P(Level8Hint, TheDrawnWorkingEndOnEachHintCounts) {
    SKIP_WITHOUT_PICTURES();
    const int k = GetParam();
    startPlaying();
    playUpTo(k);
    Vec2 offset = hold(k);
    std::vector<HintAnimation*> shown;
    for (HintAnimation* h : layers()) {
        Vec2 at;
        if (aimtest::hintPoint(h, at)) shown.push_back(h);
    }
    ASSERT_FALSE(shown.empty()) << "tool " << k << " shows no hint";
    for (HintAnimation* h : shown) {
        if (tool(k)->getTag() != HELD) {
            up(low);
            offset = hold(k);
        }
        Vec2 at;
        if (!aimtest::hintPoint(h, at)) continue;  // gone with an earlier step
        const Vec2 finger = hip()->convertToNodeSpace(at - offset);
        glide(low, finger, 8);
        Vec2 still;
        const bool counted = !aimtest::hintPoint(h, still) || tool(k)->getTag() != HELD;
        EXPECT_TRUE(counted) << "tool " << k << ": hint at (" << at.x << ", " << at.y << ")";
        if (tool(k)->getTag() == HELD) glide(finger, low, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHint, Level8Hint, ::testing::Range(1, 9));

}  // namespace
}  // namespace level8test
