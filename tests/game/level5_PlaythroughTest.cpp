// Level 5 played from the level list's fade to the pulsing NEXT: the seven
// stages in order, with the frames their marks happen in.

#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Playthrough : public Level5Test {};

TEST_F(Level5Playthrough, SevenStagesToTheBoardAndThePulsingNext) {
    std::vector<std::pair<int64_t, int>> stages;
    // Set before the scene is entered so that the first stage is caught too. It runs after each
    // stepped frame and adds an entry only when the stage differs from the last one noted.
    onFrame = [&] {
        if (PimpleView* v = view())
            if (stages.empty() || stages.back().second != v->stage) stages.emplace_back(frame(), v->stage);
    };
    enterAndWait();
    PimpleView* v = view();
    // The fixture sets this to 44, so the zero shows that entering the level resets it.
    EXPECT_EQ(I5_Height, 0);

    // Stage 2: bottle, dip, seven spots of 31 moves.
    openBottle();
    EXPECT_TRUE(v->boardTicks[7]->isVisible());
    dipSwab();
    EXPECT_EQ(v->dipMarker->getTag(), 10);
    pick(3);
    for (int i = 1; i <= 7; ++i) {
        // Comes in 40 below the spot, out of the probe's reach, so this move is not counted and
        // the 31 rubs stay exact.
        move(fingerFor(3, spot(i)) + Vec2(0, -40));
        rubAlcohol(i, 31);
        EXPECT_EQ(v->swabRubs[i], 31) << i;
    }
    // Once the seventh spot is done the counter reads -1, not 7.
    EXPECT_EQ(v->spotsDone, -1);
    up(Vec2(600, 300));
    // The wait gives up after 1200 frames without failing, so the checks that follow have to catch
    // a stage that never came.
    stepUntil([&] { return v->stage == 3; });
    EXPECT_TRUE(v->boardTicks[6]->isVisible());

    waitForTouch();
    useLaser();
    stepUntil([&] { return v->stage == 4; });
    EXPECT_EQ(slotAlpha("dot-spot"), 0.f);
    EXPECT_EQ(slotAlpha("dot-spot_Light"), 1.f);
    EXPECT_EQ(slotAlpha("dot-spot2"), 0.f);
    EXPECT_EQ(slotAlpha("dot-spot_Light2"), 1.f);
    EXPECT_TRUE(v->boardTicks[4]->isVisible());

    useRemover();
    stepUntil([&] { return v->stage == 5; });
    EXPECT_TRUE(v->boardTicks[3]->isVisible());

    useCleaningSwab();
    stepUntil([&] { return v->stage == 6; });
    // Counts dirty ends, not spots: the second spot is cleaned with the bottom end and the other
    // four with the top.
    EXPECT_EQ(v->dirtyEndCount, 2);

    useTube();
    stepUntil([&] { return v->stage == 7; });
    step();
    EXPECT_TRUE(v->boardTicks[1]->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(slotAlpha(std::string("Pimple_") + char('0' + i)), 0.f);

    useScanner();
    stepUntil([&] { return v->stage == 8; });
    EXPECT_TRUE(v->boardTicks[5]->isVisible());

    const int64_t pick = pickAMask(3);
    EXPECT_TRUE(ispopupopen);
    // The ticks do not come in number order; tick 2 is covered only by this total.
    EXPECT_EQ(ticksShown(), 7);
    stepTo(pick + frameOf(4.2) + 2);
    EXPECT_FALSE(ispopupopen);
    EXPECT_TRUE(pulsing(v->settingPanel->nextItem));
    EXPECT_EQ(slotAlpha("dots"), 0.f);

    std::vector<int> order;
    for (const auto& s : stages) order.push_back(s.second);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace level5test
