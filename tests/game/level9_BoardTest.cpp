// Level 9's board counts fourteen ticks while the level sets thirteen flags.
// A board closed and opened again shows no tick it showed before: closing
// resets every tick, the fourteenth included.

#include "level9_Fixture.h"

namespace level9test {
namespace {

const Vec2 kSmallBoard(70, 794);

TEST_F(Level9Test, AReopenedBoardDoesNotShowTheFourteenthTickAgain) {
    enterAndStart();
    Injury_Board* board = s()->taskBoard;
    ASSERT_EQ(layers::boardLevel(9).tasks, 14);
    // The level never sets entry 14; as if something had, the board ticks it.
    EyeBallFinish[14] = true;
    tap(kSmallBoard);
    ASSERT_TRUE(board->boardPopupOpen);
    wait(3.5);
    EXPECT_GT(board->tickSprites[14]->getScaleX(), 0.f);
    EXPECT_EQ(board->tickSprites[13]->getScaleX(), 0.f);
    key();
    ASSERT_FALSE(board->boardPopupOpen);
    EXPECT_EQ(board->tickSprites[14]->getScaleX(), 0.f);

    EyeBallFinish[14] = false;
    wait(0.6);
    tap(kSmallBoard);
    ASSERT_TRUE(board->boardPopupOpen);
    wait(3.5);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(board->tickSprites[k]->getScaleX(), 0.f) << k;
}

}  // namespace
}  // namespace level9test
