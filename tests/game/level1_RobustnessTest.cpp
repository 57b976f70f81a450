// Touches anywhere, in any order, at any time: the scenes do not crash and a
// task once done stays done. Seeded, so a failure replays (also under the
// sanitizers).

#include <random>

#include "level1_Fixture.h"

namespace level1test {

namespace {
template <class View>
void scribble(Level1Test& t, View* view, unsigned seed, int gestures) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-50.f, 820.f);
    std::uniform_real_distribution<float> y(-150.f, 1170.f);
    std::uniform_int_distribution<int> moves(0, 12);
    for (int g = 0; g < gestures; ++g) {
        // The scene may have left (the zoom, the panel's HOME): stop there.
        if (shown<View>() != view) return;
        Vec2 at(x(random), y(random));
        t.down(at);
        const int n = moves(random);
        for (int k = 0; k < n; ++k) {
            at = at + Vec2(x(random) - 385.f, y(random) - 510.f) * 0.1f;
            t.move(at);
        }
        t.up(at);
    }
}
}  // namespace

TEST_F(Level1Test, RandomTouchesOnTheFirstSceneBreakNothing) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        restart();
        startFirstScene();
        settle();
        scribble(*this, view1, seed, 150);
        stepFrames(300);
    }
}

TEST_F(Level1Test, RandomTouchesOnTheZoomedSceneBreakNothing) {
    for (unsigned seed : {4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        restart();
        startZoomedScene();
        settle();
        useCotton();
        scribble(*this, view2, seed, 150);
        stepFrames(300);
        if (shown<phase1Eye_view2>() == view2) {
            EXPECT_TRUE(Eye_Finish_Tool[5]);
        }
    }
}

// Random touches between the real steps still let the level be finished.
TEST_F(Level1Test, TheLevelStillFinishesAfterStrayTouches) {
    startFirstScene();
    settle();
    tap({700, 900});  // nothing there
    tap({315, 127});  // a locked tool
    useTissue();
    tap({600, 500});
    useSyringe();
    tap({100, 800});
    usePencil();
    stepFrames(30);
    useTowel();
    useLamp();
    tap({700, 300});
    useCotton();
    stepFrames(40);
    useLaser();
    stepFrames(20);
    useCream();
    useScissors();
    useMascara();
    ASSERT_TRUE(waitFor([] { return inju_board->boardPopupOpen; }));
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(Eye_Finish_Tool[k]) << k;
}

}  // namespace level1test
