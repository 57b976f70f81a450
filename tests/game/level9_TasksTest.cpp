// Level 9's tasks outside the tracing: the bottle's busy time, the towel's
// progress across releases, the zoom tap's rules, the input-off window of
// every drop, the cut spots' order, the second liquid's missing flag and
// the gel's two rings.

#include "level9_Fixture.h"

namespace level9test {
namespace {

const Vec2 kBottle1(220, 895);

TEST_F(Level9Test, TheBottleTakesOneTapPerSecondAndSevenTenthsAndTwoDropsAnEye) {
    enterAndStart();
    drop(1);
    tap(Vec2(545, 895));  // the other eye's bottle is hidden
    EXPECT_TRUE(effectFrames("eye drop.mp3").empty());
    tap(kBottle1);
    const int64_t first = frame() - 1;
    EXPECT_EQ(s()->dropCount, 1);
    stepTo(first + 100);
    tap(kBottle1);  // 1.67 s: still busy
    EXPECT_EQ(s()->dropCount, 1);
    stepTo(first + 103);
    tap(kBottle1);
    EXPECT_EQ(s()->dropCount, 2);
    // A third drop cannot come: the bottle is busy until it hides.
    for (int i = 0; i < 6; ++i) {
        wait(0.3);
        tap(kBottle1);
    }
    EXPECT_EQ(effectFrames("eye drop.mp3").size(), 2u);
    EXPECT_FALSE(s()->dropper[1]->isVisible());
    EXPECT_EQ(s()->eyeSide, 2);
}

TEST_F(Level9Test, TheTowelLetGoKeepsWhatItHasCleaned) {
    enterAndStart();
    playUpTo(2);
    ASSERT_FALSE(HasFatalFailure());
    const Aim aim = aimFor(2);
    carry(2, aim);
    for (int i = 0; i < 20; ++i) move(aim.finger() + Vec2(i % 2 ? 5.f : -5.f, 0));
    const uint8_t rubbed = s()->redPart[1]->getOpacity();
    EXPECT_LT(rubbed, 255);
    EXPECT_GT(rubbed, 5);
    up(aim.finger());
    ASSERT_GT(stepUntil([this] { return live(2); }), 0);
    EXPECT_EQ(s()->redPart[1]->getOpacity(), rubbed);
    // The next rub goes on from there: (rubbed - 5) / 5 more moves finish it.
    carry(2, aim);
    const int left = s()->redPart[1]->getOpacity() / 5 - 1;
    for (int i = 0; i < left - 1; ++i) move(aim.finger() + Vec2(i % 2 ? 5.f : -5.f, 0));
    EXPECT_EQ(s()->eyeSide, 1);
    move(aim.finger());
    EXPECT_EQ(s()->eyeSide, 2);
    EXPECT_LE(s()->redPart[1]->getOpacity(), 5);
}

TEST_F(Level9Test, TheZoomTapWaitsForTheTowelAndCountsOnce) {
    enterAndStart();
    playUpTo(2);
    ASSERT_FALSE(HasFatalFailure());
    tap(Vec2(216, 700));
    EXPECT_FALSE(s()->zoomTapDone);  // the lashes are at 255 until both eyes are clean
    useTowel();
    ASSERT_EQ(s()->eyeLash->getOpacity(), 250);
    // The area reaches past the top of the screen.
    tap(Vec2(420, 1020));
    EXPECT_TRUE(s()->zoomTapDone);
    EXPECT_EQ(s()->currentTool, 3);
    EXPECT_FALSE(inputOn());
    wait(1.1);
    tap(Vec2(216, 700));
    EXPECT_EQ(effectFrames("USe the tong.mp3").size(), 1u);
}

// How long each drop keeps input off, from the frame of the drop.
struct DropWindow {
    int tool;
    double seconds;
};
class DropWindowTest : public Level9Test, public ::testing::WithParamInterface<DropWindow> {};

TEST_P(DropWindowTest, InputComesBackWhenTheSequenceEnds) {
    const DropWindow c = GetParam();
    enterAndStart();
    playUpTo(c.tool);
    ASSERT_FALSE(HasFatalFailure());
    const int64_t before = frame() + 1;
    drop(c.tool);
    const auto changes = inputChangesSince(before);
    ASSERT_FALSE(changes.empty());
    ASSERT_FALSE(changes.front().second);
    const int64_t off = changes.front().first;
    stepUntil(inputOn);
    const auto after = inputChangesSince(off);
    ASSERT_GE(after.size(), 2u);
    EXPECT_TRUE(after[1].second);
    EXPECT_NEAR(double(after[1].first - off), c.seconds * 60, 1.0) << "tool " << c.tool;
}

INSTANTIATE_TEST_SUITE_P(Tools, DropWindowTest,
                         ::testing::Values(DropWindow{4, 1.8}, DropWindow{5, 4.0}, DropWindow{6, 3.5},
                                           DropWindow{7, 1.0}, DropWindow{8, 2.5}, DropWindow{9, 4.0},
                                           DropWindow{10, 2.5}, DropWindow{11, 1.5}, DropWindow{12, 1.5},
                                           DropWindow{13, 1.5}, DropWindow{14, 3.0}, DropWindow{15, 3.5}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

TEST_F(Level9Test, TheSecondLiquidSetsNoFlag) {
    enterAndStart();
    playUpTo(9);
    ASSERT_FALSE(HasFatalFailure());
    bool before[15];
    for (int k = 1; k <= 14; ++k) before[k] = EyeBallFinish[k];
    useSimple(9);
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(EyeBallFinish[k], before[k]) << k;
    EXPECT_EQ(effectFrames("liquid apply.mp3").size(), 2u);
}

TEST_F(Level9Test, CutSpotsAreTakenOnlyInTheirOrder) {
    enterAndStart();
    playUpTo(13);
    ASSERT_FALSE(HasFatalFailure());
    drop(13);
    ASSERT_GT(stepUntil([this] { return s()->zoomTool13->getPosition() == Vec2(417, 548) && inputOn(); }), 0);
    // The spots' pictures are still hidden: their areas work all the same,
    // but only the next one's.
    ASSERT_FALSE(s()->cutSpotPart[3]->isVisible());
    tap(s()->cutSpotPart[3]->getPosition());
    tap(s()->cutSpotPart[2]->getPosition());
    EXPECT_EQ(s()->cutSpot, 1);
    EXPECT_TRUE(inputOn());
    tap(s()->cutSpotPart[1]->getPosition());
    EXPECT_FALSE(inputOn());
    ASSERT_GT(stepUntil([this] { return s()->cutSpot == 2 && inputOn(); }), 0);
    EXPECT_EQ(s()->zoomTool13->getPosition(), Vec2(366, 554));
    EXPECT_EQ(s()->zoomTool13->getRotation(), 35.f);
    EXPECT_EQ(ring()->getPosition(), Vec2(438, 512));  // over the second spot
    EXPECT_TRUE(logs.contains("eye Cut APrt == 2"));
}

TEST_F(Level9Test, TheGelsSecondPassHasItsOwnRingAndReturnsTheFace) {
    enterAndStart();
    playUpTo(15);
    ASSERT_FALSE(HasFatalFailure());
    drop(15);
    untilLive(15);
    EXPECT_EQ(s()->gelPass, 2);
    EXPECT_EQ(tool(15)->getRotation(), 10.f);
    EXPECT_EQ(s()->cutPart[2]->getOpacity(), 0);
    down(slot(15));
    EXPECT_EQ(ring()->getPosition(), Vec2(484, 506));
    const Aim aim = aimFor(15, 1, 2);
    glide(slot(15), aim.finger(), 6);
    EXPECT_EQ(tool(15)->getRotation(), -25.f);
    up(aim.finger());
    untilLive(16);
    EXPECT_EQ(s()->zoomLayer->getPositionX(), 100000.f);
    EXPECT_EQ(tool(15)->getOpacity(), 250);
    EXPECT_EQ(s()->cutPart[1]->getOpacity(), 0);
}

}  // namespace
}  // namespace level9test
