// Level 9 from its start to its end, the plain way: the thirteen tasks in
// order, the board opening by itself with thirteen ticks (its fourteenth
// stays empty) and HOME pulsing; after the end touches do nothing.

#include "level9_Fixture.h"

#include "engine/MenuItemImage.h"

namespace level9test {
namespace {

TEST_F(Level9Test, EverySixteenToolsToTheEnd) {
    enterAndStart();
    playUpTo(16);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(s()->lastShownTool, 16);
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(tool(n)->getScaleX(), 0.f) << n;
    useBandage();
    const int64_t bandage = flagFrame[13];
    ASSERT_GT(bandage, 0);
    stepTo(bandage + 60);
    EXPECT_TRUE(s()->levelDone);
    EXPECT_TRUE(s()->taskBoard->boardPopupOpen);  // it opened by itself
    EXPECT_EQ(effectFrames("wow the surgery was successfull.mp3"), std::vector<int64_t>{bandage + 60});
    EXPECT_TRUE(pulsing(s()->settingsPanel->homeItem));

    // Tasks 1 to 13 in order, one after another; 14 never.
    for (int k = 2; k <= 13; ++k) EXPECT_GT(flagFrame[k], flagFrame[k - 1]) << k;
    EXPECT_LT(flagFrame[14], 0);
    wait(5);
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{bandage + 72});
    EXPECT_EQ(effectFrames("TIC SOUND.mp3").size(), 13u);
    EXPECT_FALSE(s()->taskBoard->boardPopupOpen);  // closed a second after the last tick
    EXPECT_FALSE(s()->taskBoard->tickSprites[14]->getScaleX() > 0);

    // Touches do nothing now: the bandage stays put, no tool is picked.
    const Vec2 bandageAt = tool(16)->getPosition();
    down(bandageAt);
    move(bandageAt + Vec2(-100, 0));
    up(bandageAt + Vec2(-100, 0));
    EXPECT_EQ(tool(16)->getPosition(), bandageAt);
    EXPECT_EQ(tool(16)->getTag(), 0);
    EXPECT_TRUE(logs.contains("Vec2(POSX*105,POSY*679)"));

    // The back key still leaves for the level list.
    EXPECT_TRUE(key());
    stepFrames(1);
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(director()->getRunningScene()), nullptr);
}

}  // namespace
}  // namespace level9test
