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
        aimtest::carryAndHold(*this, home(k), low);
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
    aimtest::expectEveryHintCounts(
        *this, hip(), layers(), low, [this, k] { return hold(k); }, [this, k] { return tool(k)->getTag() == HELD; },
        nullptr, "tool " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(EveryHint, Level8Hint, ::testing::Range(1, 9));

}  // namespace
}  // namespace level8test
