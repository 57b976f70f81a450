// Level 5's arrows: with the held tool's drawn working end brought onto an
// arrow's tip (the arrow's picture points down), the spot it points at
// counts, and its arrow goes; the hairline pimple's arrow comes down onto it.

#include "aim_Fixture.h"
#include "level5_Fixture.h"

namespace level5test {
namespace {

Vec2 tipNow(Sprite* arrow) {
    const Size s = arrow->getContentSize();
    return aimtest::pictureToWorld(arrow, s).apply(Vec2(s.width / 2, s.height));
}
bool arrowShows(Sprite* arrow) { return arrow->isVisible() && arrow->getOpacity() == 255 && arrow->getScaleX() > 0; }

class Level5Hint : public Level5Test, public ::testing::WithParamInterface<int> {
protected:
    const Vec2 low{560, 330};
    // Picks tool k and holds it low; where its drawn end rides from the finger.
    Vec2 hold(int k) {
        pick(k);
        aimtest::carryAndHold(*this, home(k), low, 6);
        Vec2 end;
        EXPECT_TRUE(aimtest::workingEndOf(view()->movingTools[k], end));
        return end - screenOf(low);
    }
};

TEST_P(Level5Hint, TheDrawnWorkingEndOnAnArrowsTipCounts) {
    SKIP_WITHOUT_PICTURES();
    const int k = GetParam();
    enterAndWait();
    playUpTo(k - 1);
    if (k == 3) {
        openBottle();
        dipSwab();
    }
    Vec2 offset = hold(k);
    std::vector<int> shown;
    for (int j = 1; j <= 10; ++j)
        if (arrowShows(view()->arrowHints[j])) shown.push_back(j);
    ASSERT_FALSE(shown.empty()) << "tool " << k << " shows no arrow";
    for (int j : shown) {
        if (!view()->toolHeld) {
            up(low);
            wait(0.5);
            waitForTouch();
            offset = hold(k);
        }
        // The arrow bobs back along itself: its tip marks where it comes to rest,
        // farthest forward.
        Sprite* arrow = view()->arrowHints[j];
        Vec2 tip = tipNow(arrow);
        for (int f = 0; f < 50; ++f) {
            stepFrames(1);
            const Vec2 now = tipNow(arrow);
            const Rect box = aimtest::worldBox(arrow);
            const Vec2 forward = now - Vec2(box.getMidX(), box.getMidY());
            if ((now - tip).dot(forward) > 0) tip = now;
        }
        const Vec2 finger = view()->convertToNodeSpace(tip - offset);
        glide(low, finger, 6);
        // The cream and the alcohol are rubbed in where the tool lands.
        for (int n = 0; n < 60 && arrowShows(view()->arrowHints[j]); ++n) move(finger + Vec2(n % 2 ? 2.f : -2.f, 0));
        wait(0.6);
        EXPECT_FALSE(arrowShows(view()->arrowHints[j]))
            << "tool " << k << ", arrow " << j << " at (" << tip.x << ", " << tip.y << ")";
        move(low);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArrow, Level5Hint, ::testing::Range(3, 9));

// The pimple at the hairline is marked from the hair above it: its arrow
// points straight down onto it, its tip on the pimple.
TEST_F(Level5Test, TheHairlinePimplesArrowPointsDownOntoIt) {
    SKIP_WITHOUT_PICTURES();
    enterAndWait();
    playUpTo(2);
    openBottle();
    dipSwab();
    pick(3);
    aimtest::carryAndHold(*this, home(3), Vec2(560, 330), 6);
    Sprite* arrow = view()->arrowHints[2];
    ASSERT_TRUE(arrowShows(arrow));
    const Rect box = aimtest::worldBox(arrow);
    const Vec2 forward = tipNow(arrow) - Vec2(box.getMidX(), box.getMidY());
    EXPECT_LT(forward.y, 0.f);
    EXPECT_LT(std::fabs(forward.x), 0.1f * std::fabs(forward.y)) << forward.x << ", " << forward.y;
}

}  // namespace
}  // namespace level5test
