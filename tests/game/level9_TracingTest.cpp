// Level 9's tracing passes: checkpoints count only in order and only once
// the instrument has been grabbed; a lifted finger carries on; the frame and
// the progress ring turn by relative steps; the first line pass repeated
// before tool 12's drop counts as the second; and the render texture holds
// the eye's snapshot that strokes erase.

#include "level9_Fixture.h"

namespace level9test {
namespace {

struct Pass {
    int tool;
    float below;  // how far below and left of a checkpoint the finger runs
    Vec2 grab;
    int skipTo[2];  // checkpoints far enough ahead that the finger's box misses the next one
};

class PassTest : public Level9Test, public ::testing::WithParamInterface<Pass> {
protected:
    // Plays up to the pass, drops its tool and waits for its instrument.
    void reachPass(int n) {
        enterAndStart();
        playUpTo(n);
        ASSERT_FALSE(HasFatalFailure());
        drop(n);
        ASSERT_GT(stepUntil([this] { return inputOn() && s()->currentTool == GetParam().tool && instrumentReady(); }),
                  0);
    }
    bool instrumentReady() const {
        switch (GetParam().tool) {
            case 7: return s()->zoomPen->isVisible();
            case 8: return s()->tool8Hint->isVisible();
            case 10: return s()->tool10Hint->isVisible();
            default: return s()->tool11Hint->isVisible();
        }
    }
    std::vector<Vec2> checkpoints() const {
        switch (GetParam().tool) {
            case 7: return penMarks(1, 9);
            case 8: return dots(s()->ringDots8, 1, 30);
            case 10: return dots(s()->ringDots10, 1, 35);
            default: return dots(s()->lineDots, 1, 16);
        }
    }
};

TEST_P(PassTest, CheckpointsCountInOrderAfterTheGrabAndAcrossLiftedFingers) {
    const Pass c = GetParam();
    reachPass(c.tool);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Vec2> points = checkpoints();
    // Before the grab the checkpoints take nothing.
    const Vec2 elsewhere(60, 300);
    down(elsewhere);
    trace({points[0], points[1]}, c.below);
    up(elsewhere);
    EXPECT_EQ(s()->traceIndex, 1);

    down(c.grab);
    trace({points[0]}, c.below);
    EXPECT_EQ(s()->traceIndex, 2);
    // Skipping ahead takes nothing.
    trace({points[c.skipTo[0]], points[c.skipTo[1]]}, c.below);
    EXPECT_EQ(s()->traceIndex, 2);
    trace({points[1], points[2]}, c.below);
    EXPECT_EQ(s()->traceIndex, 4);
    // The finger lifts; a drag from anywhere carries on.
    up(elsewhere);
    down(elsewhere);
    trace(std::vector<Vec2>(points.begin() + 3, points.end()), c.below);
    up(elsewhere);
    untilLive(c.tool + 1);
    EXPECT_EQ(s()->traceIndex, 1);  // done: back to the first
    EXPECT_TRUE(EyeBallFinish[c.tool == 10 ? 9 : c.tool == 11 ? 10 : c.tool] || c.tool == 11);
}

INSTANTIATE_TEST_SUITE_P(Passes, PassTest,
                         ::testing::Values(Pass{7, 20, {440, 560}, {7, 8}}, Pass{8, 20, {470, 530}, {10, 15}},
                                           Pass{10, 20, {380, 540}, {12, 18}},
                                           Pass{11, 10, {380, 520}, {10, 14}}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

// "Turns by" adds to the turn it has: the frame ends 2 + 3 + ... + 36 = 665
// degrees round, the ring 318 + 3 + ... + 15 = 435 before its last turn.
TEST_F(Level9Test, TheFrameAndTheRingTurnByRelativeSteps) {
    enterAndStart();
    playUpTo(10);
    ASSERT_FALSE(HasFatalFailure());
    drop(10);
    ASSERT_GT(stepUntil([this] { return s()->tool10Hint->isVisible() && inputOn(); }), 0);
    EXPECT_EQ(s()->drawFrame->getRotation(), 0.f);
    down(Vec2(380, 540));
    trace(dots(s()->ringDots10, 1, 3), 20);
    EXPECT_EQ(s()->drawFrame->getRotation(), 2.f + 3.f + 4.f);
    trace(dots(s()->ringDots10, 4, 35), 20);
    EXPECT_EQ(s()->drawFrame->getRotation(), 665.f);
    up(Vec2(380, 500));
    untilLive(11);
    useTool11();
    drop(12);
    ASSERT_GT(stepUntil([this] { return s()->zoomTool12->getPosition() == Vec2(67, -46) && inputOn(); }), 0);
    EXPECT_EQ(s()->progressRing->getRotation(), 318.f);
    down(Vec2(380, 520));
    trace(dots(s()->ringDots10, 1, 15), 20);
    EXPECT_EQ(s()->progressRing->getRotation(), 435.f);
    EXPECT_EQ(s()->progressRing->getPosition(), Vec2(433, 557));
    trace(dots(s()->ringDots10, 16, 16), 20);
    EXPECT_EQ(s()->progressRing->getRotation(), 37.f);
    EXPECT_EQ(s()->zoomTool12->getOpacity(), 254);
    EXPECT_TRUE(logs.contains("DrawPointCount == 17"));
}

// A second trace of tool 11's line before tool 12 is dropped counts as the
// second pass: task 10 is done, tool 12 is skipped, and the level still ends.
TEST_F(Level9Test, ARepeatedFirstLinePassSkipsToolTwelve) {
    enterAndStart();
    playUpTo(12);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(EyeBallFinish[10]);
    EXPECT_TRUE(s()->linePassDone);
    traceLine();
    ASSERT_GT(stepUntil([this] { return live(13); }), 0);
    EXPECT_TRUE(EyeBallFinish[10]);
    EXPECT_EQ(s()->lastShownTool, 14);
    EXPECT_EQ(tool(12)->getScaleX(), 0.f);
    EXPECT_FALSE(s()->zoomTool12->isVisible());
    useTool13();
    useTool14();
    useGel();
    useBandage();
    wait(1.1);
    EXPECT_TRUE(s()->levelDone);
    for (int k = 1; k <= 13; ++k) EXPECT_TRUE(EyeBallFinish[k]) << k;
}

TEST_F(Level9Test, TheTextureHoldsTheEyesSnapshotThatStrokesErase) {
    enterAndStart();
    playUpTo(7);
    ASSERT_FALSE(HasFatalFailure());
    RenderTexture* t = s()->drawTexture;
    ASSERT_EQ(t->getPixelsWide(), 768);
    ASSERT_EQ(t->getPixelsHigh(), 1024);
    EXPECT_EQ(t->getTag(), Phase9EyeSurgery::TEXTURE_ARMED);
    EXPECT_EQ(t->getPixel(300, 700).a, 0);
    drop(7);
    ASSERT_GT(stepUntil([this] { return s()->zoomPen->isVisible() && inputOn(); }), 0);

    // The grab paints the snapshot: the zoomed eye's picture, then its iris.
    const Vec2 grab(412, 539);  // where the first mark is reached
    down(grab);
    EXPECT_EQ(t->getTag(), Phase9EyeSurgery::TEXTURE_PAINTED);
    EXPECT_TRUE(s()->drawBlackPart->isVisible());
    // (The frame shows the last picture of its opening.)
    EXPECT_EQ(t->getPixel(300, 700), placeholderColour("Char_eye_Frame_Animation_5.png"));
    EXPECT_EQ(t->getPixel(432, 556), placeholderColour("P9_ZoomEyeBlackPart_1.png"));

    // A hit within one unit of the last point draws nothing and keeps it.
    trace(penMarks(1, 1), 20);
    EXPECT_EQ(s()->traceIndex, 2);
    EXPECT_EQ(s()->lastDrawPoint, grab);
    EXPECT_EQ(t->getPixel(412, 549).a, 255);
    // The next hit erases a stroke from there, 10 above the finger, 60 wide
    // (the pen stamps at scale 3).
    trace(penMarks(2, 4), 20);
    EXPECT_EQ(t->getPixel(412, 549).a, 0);
    EXPECT_EQ(t->getPixel(415, 530).a, 0);
    EXPECT_EQ(t->getPixel(437, 530).a, 0);
    EXPECT_EQ(t->getPixel(470, 530).a, 255);
    EXPECT_EQ(t->getPixel(415, 600).a, 255);
    EXPECT_EQ(t->getPixel(300, 700).a, 255);

    // The pen's end clears and re-arms it; tool 8's grab paints it again.
    trace(penMarks(5, 9), 20);
    EXPECT_EQ(t->getTag(), Phase9EyeSurgery::TEXTURE_ARMED);
    EXPECT_EQ(t->getPixel(300, 700).a, 0);
    EXPECT_EQ(s()->drawReady, 0);
    up(Vec2(440, 500));
    untilLive(8);
    drop(8);
    ASSERT_GT(stepUntil([this] { return s()->tool8Hint->isVisible() && inputOn(); }), 0);
    down(Vec2(470, 530));
    EXPECT_EQ(t->getTag(), Phase9EyeSurgery::TEXTURE_PAINTED);
    EXPECT_TRUE(s()->drawFrame->isVisible());
    EXPECT_TRUE(s()->drawBlackPart->isVisible());
    EXPECT_EQ(t->getPixel(300, 700).a, 255);
    trace(dots(s()->ringDots8, 1, 30), 20);
    EXPECT_EQ(t->getTag(), Phase9EyeSurgery::TEXTURE_ARMED);
    EXPECT_EQ(t->getPixel(300, 700).a, 0);
}

}  // namespace
}  // namespace level9test
