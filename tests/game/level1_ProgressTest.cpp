// Progress figures from real touches: the pencil's line, the laser's and the
// cream's bars, and the cotton's counted rub moves.

#include "level1_Fixture.h"

namespace level1test {

TEST_F(Level1Test, PencilMarksTheLineByTheFingersDistanceFromX425) {
    startFirstScene();
    settle();
    useTissue();
    useSyringe();
    down({444, 176});
    glide({444, 176}, {450, 650}, 6);
    ASSERT_TRUE(view1->pencilOnLine);
    EXPECT_EQ(view1->pencilIcon->getPosition(), Vec2(460, 745));
    EXPECT_EQ(view1->pencilIcon->getRotation(), 180.f);
    const struct {
        float x;
        float percent;
        Vec2 pencil;  // where it rides after the step
    } table[] = {
        {460, 22, {468, 745}}, {480, 35, {488, 745}}, {500, 48, {508, 745}}, {520, 61, {528, 745}},
        {540, 74, {542, 758}},  // past 64 % it rides up with the slanted end
        {548, 79, {550, 758}},
    };
    for (const auto& s : table) {
        move({s.x, 745});
        EXPECT_EQ(view1->markLine->getPercentage(), s.percent) << s.x;
        EXPECT_EQ(view1->pencilIcon->getPosition(), s.pencil) << s.x;
        EXPECT_FALSE(Eye_Finish_Tool[3]) << s.x;
    }
    EXPECT_TRUE(logs.contains(" dis=79"));
    EXPECT_TRUE(logs.contains("current= 548.000000"));
    // Moving left changes nothing.
    move({530, 745});
    EXPECT_EQ(view1->markLine->getPercentage(), 79.f);
    EXPECT_EQ(view1->pencilIcon->getPosition(), Vec2(550, 758));
    // x 549 is 124 from x 425: 80 %, the line is done.
    move({549, 745});
    EXPECT_EQ(view1->markLine->getPercentage(), 80.f);
    EXPECT_TRUE(Eye_Finish_Tool[3]);
    EXPECT_EQ(view1->pencilIcon->getPosition(), Vec2(444, 176));
    EXPECT_EQ(view1->pencilIcon->getTextureFileName(), "p1pencil_icon.png");
    EXPECT_EQ(view1->pencilIcon->getRotation(), 0.f);
    EXPECT_EQ(view1->towelIcon->getOpacity(), 255);
}

TEST_F(Level1Test, LaserBarFollowsTheSweepAndEndsAt85) {
    startZoomedScene();
    settle();
    useCotton();
    down({132, 0});
    glide({132, 0}, {171, 432}, 8);
    // Placed by the probe (at the laser's tip) meeting the left target, left
    // of where the sweep starts counting.
    ASSERT_TRUE(view2->laserPlaced);
    EXPECT_EQ(view2->laserBar->getPercentage(), 0.f);
    const struct {
        float x;
        float percent;
        Vec2 laser;
    } table[] = {{440, 70, {510, 470}}, {455, 77, {531, 470}}, {469, 84, {545, 470}}};
    for (const auto& s : table) {
        move({s.x, 494});
        EXPECT_EQ(view2->laserBar->getPercentage(), s.percent) << s.x;
        EXPECT_EQ(view2->laserInUse->getPosition(), s.laser) << s.x;
    }
    // Once the sweep has started, moves to the left are not taken.
    move({430, 494});
    EXPECT_EQ(view2->laserBar->getPercentage(), 84.f);
    EXPECT_EQ(view2->laserInUse->getPosition(), Vec2(545, 470));
    EXPECT_FALSE(Eye_Finish_Tool[6]);
    move({470, 494});
    EXPECT_TRUE(Eye_Finish_Tool[6]);
    EXPECT_EQ(view2->laserBar->getPercentage(), 100.f);
    EXPECT_EQ(view2->laserInUse->getPositionX(), 100000.f);
    EXPECT_EQ(view2->laserIcon->getPosition(), Vec2(132, 0));
    EXPECT_EQ(view2->creamTube->getOpacity(), 255);
}

TEST_F(Level1Test, CreamBarFillsFromX200AndEndsAt100) {
    startZoomedScene();
    settle();
    useCotton();
    useLaser();
    down({325, 126});
    EXPECT_EQ(view2->creamTube->getTextureFileName(), "tube_use.png");
    // Carried 150 below the finger until it meets the left target.
    move({300, 400});
    EXPECT_EQ(view2->creamTube->getPosition(), Vec2(300, 250));
    glide({300, 400}, {200, 744}, 4);
    ASSERT_TRUE(view2->creamPlaced);
    EXPECT_EQ(view2->creamBar->getPercentage(), 0.f);
    const struct {
        float x;
        float percent;
        Vec2 tube;
    } table[] = {{285, 50, {285, 560}},
                 {340, 82, {340, 600}},  // past 79 % it rides higher
                 {350, 88, {390, 650}},  // past 85 % a little to the right
                 {369, 99, {409, 650}}};
    for (const auto& s : table) {
        move({s.x, 744});
        EXPECT_EQ(view2->creamBar->getPercentage(), s.percent) << s.x;
        EXPECT_EQ(view2->creamTube->getPosition(), s.tube) << s.x;
    }
    EXPECT_FALSE(Eye_Finish_Tool[7]);
    move({370, 744});
    EXPECT_TRUE(Eye_Finish_Tool[7]);
    EXPECT_EQ(view2->creamTube->getPosition(), Vec2(325, 126));
    EXPECT_EQ(view2->creamTube->getOpacity(), 155);
    // The treated line fades out over 2.0 s.
    stepFrames(120);
    for (Node* line : {static_cast<Node*>(view2->laserBar), static_cast<Node*>(view2->creamBar),
                       static_cast<Node*>(view2->cottonLine), static_cast<Node*>(view2->markLine)}) {
        EXPECT_EQ(line->getOpacity(), 0);
    }
}

TEST_F(Level1Test, CottonNeeds121MovesInsideTheRubArea) {
    startZoomedScene();
    settle();
    down({115, 125});
    int inside = 0;
    for (int k = 0; k < 240; ++k) {
        // Every third move is outside the area and counts for nothing.
        const bool out = k % 3 == 2;
        move(out ? Vec2(400, 650) : (k % 2 == 0 ? Vec2(144, 520) : Vec2(622, 590)));
        inside += !out;
        if (inside == 120 && !out) {
            EXPECT_EQ(view2->cottonLine->getOpacity(), 240);
            EXPECT_FALSE(Eye_Finish_Tool[5]);
        }
        if (inside == 121) break;
    }
    EXPECT_EQ(view2->cottonLine->getOpacity(), 255);
    EXPECT_TRUE(Eye_Finish_Tool[5]);
    EXPECT_EQ(view2->cottonIcon->getPosition(), Vec2(115, 125));
    EXPECT_EQ(view2->cottonIcon->getOpacity(), 150);
    EXPECT_EQ(view2->laserIcon->getOpacity(), 255);
    // The rub sound starts at most once per 0.5 s (SetSound re-arms it).
    const std::vector<int64_t> rubs = effectFrames("cotton rub.mp3");
    ASSERT_GE(rubs.size(), 2u);
    for (size_t k = 1; k < rubs.size(); ++k) EXPECT_GE(rubs[k] - rubs[k - 1], 31) << k;
}

}  // namespace level1test
