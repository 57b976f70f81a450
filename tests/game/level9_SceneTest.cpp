// Level 9's scene: its timed start, its back key (with the board, the busy
// background and the way out), and the timings of the zoomed eye opening
// and closing.

#include "level9_Fixture.h"

#include "Menus/Level_Screen.h"
#include "engine/MenuItemImage.h"

namespace level9test {
namespace {

using gametest::layerIn;

const Vec2 kSmallBoard(70, 794);

bool leaving() { return dynamic_cast<TransitionRoundFade*>(director()->getRunningScene()) != nullptr; }

TEST_F(Level9Test, StartsWithTwoPromptsAndKeepsTheKeyBusyUntilTheSecond) {
    enter();
    EXPECT_FALSE(inputOn());  // the fade keeps it off
    EXPECT_EQ(host->callNames(),
              (std::vector<std::string>{"sendScreen(lumaveil : Ps_lips_File)", "mainScreenFalse", "hideMore"}));
    stepTo(at(0.5));
    EXPECT_FALSE(key());  // lost under the fade
    stepTo(at(1.5));
    ASSERT_TRUE(inputOn());  // back as the fade ends, before the scene's own switch at 5 s
    EXPECT_TRUE(key());
    stepFrames(2);
    EXPECT_FALSE(leaving());  // the second prompt's wait keeps it busy
    stepTo(at(3.0));
    EXPECT_EQ(effectFrames("LET'S BEGIN THE SURGERY.mp3"), std::vector<int64_t>{at(1.0)});
    EXPECT_EQ(effectFrames("let's put the eye drops.mp3"), std::vector<int64_t>{at(2.82)});
    EXPECT_TRUE(key());
    stepFrames(1);
    ASSERT_TRUE(leaving());
    EXPECT_FALSE(inputOn());
    // Input stays off until the fade brings the list in: later keys and touches are lost.
    EXPECT_FALSE(key());
    EXPECT_FALSE(down(Vec2(219, 239)));
}

TEST_F(Level9Test, ToolsCanBePickedAsSoonAsTheFadeEnds) {
    enter();
    stepTo(at(1.1));
    down(slot(1));
    EXPECT_EQ(tool(1)->getTag(), Phase9EyeSurgery::TOOL_HELD_TAG);
    EXPECT_TRUE(s()->toolHintBubble->isVisible());
}

TEST_F(Level9Test, TheKeyClosesTheBoardThenWaitsHalfASecondThenLeaves) {
    enterAndStart();
    tap(kSmallBoard);
    ASSERT_TRUE(s()->taskBoard->boardPopupOpen);
    EXPECT_TRUE(key());
    EXPECT_FALSE(s()->taskBoard->boardPopupOpen);
    const int64_t closed = frame();
    stepTo(closed + 20);
    key();
    stepFrames(1);
    EXPECT_FALSE(leaving());
    stepTo(closed + 31);
    key();
    stepFrames(1);
    EXPECT_TRUE(leaving());
    // The round fade leads to the level list.
    stepUntil([] { return !leaving(); }, 120);
    EXPECT_NE(layerIn<Level_Screen>(director()->getRunningScene()), nullptr);
}

// The key's own wait on the background must not cancel the second prompt.
TEST_F(Level9Test, ClosingTheBoardDuringTheStartKeepsTheSecondPrompt) {
    enter();
    stepTo(at(1.2));
    tap(kSmallBoard);
    ASSERT_TRUE(s()->taskBoard->boardPopupOpen);
    stepTo(at(1.5));
    key();
    EXPECT_FALSE(s()->taskBoard->boardPopupOpen);
    stepTo(at(3.5));
    EXPECT_EQ(effectFrames("let's put the eye drops.mp3"), std::vector<int64_t>{at(2.82)});
}

// After the drops of an eye the background carries the wait before the
// next eye; a key then (the board closed meanwhile) does not cancel it.
TEST_F(Level9Test, TheBoardsKeyDuringTheEndOfDropsStillMovesToTheNextEye) {
    enterAndStart();
    drop(1);
    tap(Vec2(220, 895));
    wait(1.8);
    tap(Vec2(220, 895));
    tap(kSmallBoard);
    ASSERT_TRUE(s()->taskBoard->boardPopupOpen);
    key();
    key();  // busy: nothing
    EXPECT_FALSE(leaving());
    untilLive(1);
    EXPECT_EQ(s()->eyeSide, 2);
}

TEST_F(Level9Test, TheZoomedEyeOpensWithItsTickAndPrompts) {
    enterAndStart();
    playUpTo(3);
    zoomTap();
    ASSERT_FALSE(HasFatalFailure());
    carry(3, aimFor(3));
    ASSERT_FALSE(tool(3)->isVisible());  // dropped in the last move
    const int64_t dropped = frame();
    const int64_t call = dropped + 30;  // EyeZoomIn 0.5 s after the drop
    stepTo(call + 100);
    EXPECT_EQ(flagFrame[3], call + 83);
    EXPECT_EQ(effectFrames("Make a cut caefuly.mp3"), std::vector<int64_t>{call + 83});
    EXPECT_EQ(effectFrames("tong wide.mp3"), std::vector<int64_t>{call + 90});
    EXPECT_EQ(s()->eyeFrame->getTextureFileName(), "Char_eye_Frame_Animation_5.png");
    EXPECT_EQ(s()->currentTool, 4);
    EXPECT_TRUE(pulsing(tool(4)));
}

TEST_F(Level9Test, TheGelTapClosesTheEyeAndTheLastPairFollows) {
    enterAndStart();
    playUpTo(14);
    ASSERT_FALSE(HasFatalFailure());
    drop(14);
    ASSERT_GT(stepUntil([this] { return s()->gelTapArmed && inputOn(); }), 0);
    wait(0.2);
    down(Vec2(515, 617));
    const int64_t call = frame();
    up(Vec2(515, 617));
    EXPECT_FALSE(s()->gelTapArmed);
    // A second tap on the ring's place does nothing.
    tap(Vec2(515, 617));
    EXPECT_EQ(effectFrames("apply some gel.mp3").back(), call);
    stepTo(call + 142);
    EXPECT_EQ(tool(15)->getScaleX(), 0.f);
    stepTo(call + 144);
    EXPECT_GT(tool(15)->getScaleX(), 0.f);
    EXPECT_FALSE(pulsing(tool(15)));
    stepTo(call + 149);
    EXPECT_TRUE(pulsing(tool(15)));
    EXPECT_EQ(s()->eyeFrame->getTextureFileName(), "Char_eye_Frame_Animation_1.png");
}

}  // namespace
}  // namespace level9test
