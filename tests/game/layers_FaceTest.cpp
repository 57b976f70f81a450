#include "Layers/Main_Character.h"
#include "layers_Fixture.h"

namespace layerstest {

class FaceTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        Runnnig_View = 2;
        CharacterNo = 0;
        face = Main_Character::create();
        level->addChild(face);
        leftRest = face->leftEyeRest;
        rightRest = face->rightEyeRest;
    }
    // How far the right eyeball stands from its rest.
    Vec2 rightOffset() const { return face->rightEyeball->getPosition() - rightRest; }
    Vec2 leftOffset() const { return face->leftEyeball->getPosition() - leftRest; }
    bool clockRuns() const { return face->isScheduled(&Main_Character::Clock); }

    Main_Character* face = nullptr;
    Vec2 leftRest, rightRest;
};

TEST_F(FaceTest, BuiltWithItsPicturesInPlaceAndReportsItsScreen) {
    EXPECT_EQ(face->leftEyeRest, Vec2(312, 664));
    EXPECT_EQ(face->rightEyeRest, Vec2(473, 665));
    EXPECT_EQ(face->eyebrowSprite->getPosition(), Vec2(391, 723));
    EXPECT_FALSE(face->eyelidSprite->isVisible());
    EXPECT_TRUE(face->eyelashSprite->isVisible());
    EXPECT_EQ(CharacterNo, 1);
    EXPECT_TRUE(face->canGlance);
    EXPECT_FALSE(clockRuns());
    // Everything of the features draws over the eyes; inside, the closed eye last.
    const auto& kids = face->getChildren();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0], face->eyeGroup);
    EXPECT_EQ(kids[1], face->featureGroup);
    EXPECT_EQ(face->featureGroup->getChildren().back(), face->eyelidSprite);
}

TEST_F(FaceTest, BreathesThreePointsEveryThreeSeconds) {
    stepTo(239);
    EXPECT_GT(face->eyeGroup->getPositionY(), 2.9f);
    stepTo(240);  // risen by 4.0 s
    EXPECT_NEAR(face->eyeGroup->getPositionY(), 3.f, 1e-4);
    EXPECT_NEAR(face->featureGroup->getPositionY(), 3.f, 1e-4);
    stepTo(300);
    EXPECT_NEAR(face->eyeGroup->getPositionY(), 0.f, 1e-4);
    stepTo(390);  // the next breath is halfway up
    EXPECT_NEAR(face->eyeGroup->getPositionY(), 1.5f, 1e-3);
}

TEST_F(FaceTest, BlinksForThreeTenthsOfASecondEveryFivePointThreeSeconds) {
    EXPECT_EQ(stepUntil([&] { return face->eyelidSprite->isVisible(); }), 300);
    EXPECT_FALSE(face->eyelashSprite->isVisible());
    EXPECT_EQ(stepUntil([&] { return !face->eyelidSprite->isVisible(); }), 318);
    EXPECT_TRUE(face->eyelashSprite->isVisible());
    EXPECT_EQ(stepUntil([&] { return face->eyelidSprite->isVisible(); }), 318 + 300);
}

TEST_F(FaceTest, EyeballsFollowTheFingerAndGlideBackWhenItLifts) {
    const Vec2 centre(384, 512);
    runner.touchDown(centre + Vec2(384, 512));
    runner.step(1);
    EXPECT_NEAR(rightOffset().x, 2.304f, 1e-3);
    EXPECT_NEAR(rightOffset().y, 3.072f, 1e-3);
    runner.touchMove(centre + Vec2(384, 512));
    runner.step(1);
    EXPECT_NEAR(leftOffset().x, 6.528f, 1e-3);
    EXPECT_NEAR(leftOffset().y, 8.704f, 1e-3);
    runner.touchUp(centre);
    runner.step(1);
    EXPECT_TRUE(logs.contains("POSX*384.000000,POSY*512.000000"));
    stepTo(frame() + 12);  // 0.2 s
    EXPECT_EQ(face->leftEyeball->getPosition(), leftRest);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);

    // A touch at the centre leaves them at rest.
    runner.touchDown(centre);
    runner.step(1);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);
}

// One touch and then nothing: glances at 5 s and 10 s, the look-around at
// 15 s cuts the glance that starts with it, and the eyes look down at 21 s.
TEST_F(FaceTest, IdleClockGlancesLooksAroundAndLooksDown) {
    Random mirror(20261226u);  // the fixture's seed: the same draws as the face
    tapAt(Vec2(384, 512));
    ASSERT_EQ(frame(), 1);
    EXPECT_TRUE(clockRuns());

    const float first = mirror.next() % 2 == 0 ? -9.f : 9.f;
    stepTo(1 + 300 - 1);
    EXPECT_EQ(rightOffset(), Vec2());
    stepTo(1 + 300 + 12);  // the glance's first move has landed
    EXPECT_NEAR(rightOffset().x, first, 1e-3);
    EXPECT_NEAR(leftOffset().x, first, 1e-3);
    EXPECT_FALSE(face->canGlance);
    stepTo(1 + 300 + 12 + 90 + 12);  // back after 1.5 s and 0.2 s
    EXPECT_NEAR(rightOffset().x, 0.f, 1e-3);
    stepTo(1 + 408);  // 1.8 s after the glance began
    EXPECT_TRUE(face->canGlance);

    const float second = mirror.next() % 2 == 0 ? -9.f : 9.f;
    stepTo(1 + 600 + 12);
    EXPECT_NEAR(rightOffset().x, second, 1e-3);

    // 15 s: the third glance begins and the look-around cuts it at once.
    mirror.next();
    stepTo(1 + 900);
    EXPECT_FALSE(clockRuns());
    EXPECT_FALSE(face->isScheduled(&Main_Character::Idle_Expression));
    EXPECT_EQ(face->idleSeconds, 15);
    stepTo(1 + 900 + 12);  // both look left first, whatever the glance drew
    EXPECT_NEAR(rightOffset().x, -9.f, 1e-3);
    EXPECT_NEAR(leftOffset().x, -9.f, 1e-3);
    stepTo(1 + 900 + 12 + 90 + 24);
    EXPECT_NEAR(rightOffset().x, 9.f, 1e-3);

    stepTo(1 + 1260 - 1);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);
    stepTo(1 + 1260);  // 21 s: she looks down, and stays so
    EXPECT_EQ(rightOffset(), Vec2(0, -5));
    EXPECT_EQ(leftOffset(), Vec2(0, -5));
    runner.advance(30.0);
    EXPECT_EQ(rightOffset(), Vec2(0, -5));
}

TEST_F(FaceTest, GlancesFollowTheRandomBit) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Random::seedAll(seed);
        const float expected = Random(seed).next() % 2 == 0 ? -9.f : 9.f;
        face->canGlance = true;
        const int64_t t0 = frame();
        face->Idle_Expression();
        stepTo(t0 + 13);
        EXPECT_NEAR(rightOffset().x, expected, 1e-3) << seed;
        stepTo(t0 + 120);
        EXPECT_NEAR(rightOffset().x, 0.f, 1e-3) << seed;
    }
}

TEST_F(FaceTest, FingerHeldKeepsTheClockOffUntilItLifts) {
    runner.touchDown(Vec2(100, 100));
    runner.step(1);
    runner.advance(60.0);
    EXPECT_FALSE(clockRuns());
    EXPECT_EQ(face->idleSeconds, 0);
    runner.touchUp(Vec2(100, 100));
    runner.step(1);
    const int64_t lifted = frame();
    EXPECT_EQ(stepUntil([&] { return face->idleSeconds == 15; }), lifted + 900);
}

TEST_F(FaceTest, LaterTouchEndDoesNotRestartARunningGlanceTimer) {
    tapAt(Vec2(300, 300));
    const double due = director()->getScheduler()->getDueTime(
        CallbackId::fromMember(&Main_Character::Idle_Expression), face);
    runner.advance(2.0);
    tapAt(Vec2(300, 300));
    EXPECT_DOUBLE_EQ(
        director()->getScheduler()->getDueTime(CallbackId::fromMember(&Main_Character::Idle_Expression), face),
        due);
}

TEST_F(FaceTest, OnTheEyeViewTouchesOnlyMoveTheEyes) {
    Runnnig_View = 1;
    tapAt(Vec2(700, 900));
    EXPECT_FALSE(clockRuns());
    runner.advance(40.0);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);
    EXPECT_EQ(face->idleSeconds, 0);
}

TEST_F(FaceTest, SleepEndsTheBlinkAndTheIdleMachineryForGood) {
    tapAt(Vec2(300, 300));
    ASSERT_TRUE(clockRuns());
    face->scheduleOnce(&Main_Character::Normal_Expression, 1.0f);
    face->Sleeping_Expression();
    EXPECT_TRUE(face->eyelidSprite->isVisible());
    EXPECT_FALSE(face->eyelashSprite->isVisible());
    for (auto id : {&Main_Character::Clock, &Main_Character::Idle_Expression,
                     &Main_Character::Normal_Expression, &Main_Character::Sad_Expression}) {
        EXPECT_FALSE(face->isScheduled(id));
    }
    runner.advance(12.0);
    EXPECT_TRUE(face->eyelidSprite->isVisible());  // no blink any more
    EXPECT_FALSE(face->eyelashSprite->isVisible());

    // Touches still move the eyes behind the lid, but nothing idles again.
    runner.touchDown(Vec2(700, 900));
    runner.step(1);
    EXPECT_NE(face->rightEyeball->getPosition(), rightRest);
    runner.touchUp(Vec2(700, 900));
    runner.step(1);
    EXPECT_FALSE(clockRuns());
    runner.advance(0.2);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);
    // Breathing goes on.
    EXPECT_TRUE(face->isScheduled(&Main_Character::Breathing));
}

TEST_F(FaceTest, SadThenNormalBringsTheEyesBackAndReArmsGlancesLater) {
    face->Sad_Expression();
    EXPECT_EQ(rightOffset(), Vec2(0, -5));
    EXPECT_FALSE(face->canGlance);
    face->scheduleOnce(&Main_Character::Normal_Expression, 1.0f);
    stepTo(60);
    EXPECT_EQ(rightOffset(), Vec2());
    EXPECT_FALSE(face->canGlance);
    stepTo(60 + 107);
    EXPECT_FALSE(face->canGlance);
    stepTo(60 + 108);  // 1.8 s after Normal_Expression
    EXPECT_TRUE(face->canGlance);
}

TEST_F(FaceTest, TouchDuringAGlanceStacksOnItAndTheEndBringsTheEyesHome) {
    face->Happy_Expression_Right();
    stepTo(6);
    const float partway = rightOffset().x;
    ASSERT_GT(partway, 0.f);
    runner.touchDown(Vec2(384 + 1000, 512));  // 6 points right of rest on began
    runner.step(1);
    stepTo(frame() + 6);
    // The jump to the finger replaces the place; the rest of the glance's
    // move still adds to it.
    EXPECT_NEAR(rightOffset().x, 6.f + (9.f - partway), 1e-3);
    runner.touchUp(Vec2(384, 512));
    runner.step(1);
    runner.advance(0.3);
    EXPECT_EQ(face->rightEyeball->getPosition(), rightRest);
    EXPECT_EQ(face->leftEyeball->getPosition(), leftRest);
}

}  // namespace layerstest
