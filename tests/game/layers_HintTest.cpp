/*
 * Calls the hint methods for a hand, a ring and an arrow and samples position, opacity and scale
 * at exact frames, 60 to the second. Unused sprites are parked far off the screen. Slides and
 * blinks share the one hand sprite, so a later call replaces the running hint but keeps a hand
 * that already shows visible. The ring and the hand take their new place at once and appear after
 * a delay, whereas the arrow stays parked until its delay ends.
 */
#include "Layers/HintAnimation.h"
#include "layers_Fixture.h"

namespace layerstest {

// Starts with no hint running, so the first hint call of a test is made at frame 0.
class HintTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        hints = HintAnimation::create();
        level->addChild(hints, 100);
    }
    HintAnimation* hints = nullptr;
};

TEST_F(HintTest, CreatedWithHandAndRingParkedUnseenAndArrowParkedOpaque) {
    EXPECT_EQ(hints->handSprite->getPosition(), Vec2(1000000, 1000000));
    EXPECT_EQ(hints->roundHintSprite->getPosition(), Vec2(1000000, 1000000));
    // Hand and ring are hidden twice over, by place and by opacity. The arrow relies on its place
    // alone.
    EXPECT_EQ(hints->handSprite->getOpacity(), 0);
    EXPECT_EQ(hints->roundHintSprite->getOpacity(), 0);
    EXPECT_EQ(hints->arrowHintSprite->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hints->arrowHintSprite->getOpacity(), 255);
    EXPECT_EQ(hints->arrowHintSprite->getLocalZOrder(), 20);
    // Hand first, ring second: at equal z the ring draws over the hand.
    const auto& kids = hints->getChildren();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0], hints->handSprite);
    EXPECT_EQ(kids[1], hints->roundHintSprite);
}

TEST_F(HintTest, RingIsADropTargetDuringItsDelayAndShowsWhenTheDelayEnds) {
    const Vec2 target(300, 400);
    hints->RoundHint(target, 1.0f);
    EXPECT_EQ(hints->roundHintSprite->getPosition(), target);
    EXPECT_EQ(hints->roundHintSprite->getLocalZOrder(), 100000);

    stepTo(30);  // 0.5 s: the pulse has grown the ring to 0.3
    EXPECT_EQ(hints->roundHintSprite->getOpacity(), 0);
    EXPECT_NEAR(hints->roundHintSprite->getScale(), 0.3f, 1e-4);
    const Rect box = hints->roundHintSprite->getBoundingBox();
    // At scale 0.3 the ring is 48 points wide and reaches 24 from its centre, so a point 20 away
    // on both axes hits it although it is still unseen.
    EXPECT_TRUE(box.containsPoint(target + Vec2(20, 20)));
    EXPECT_NEAR(box.size.width, 160 * 0.3f, 0.01);

    // The 0.01 s fade starts with the frame of 1.0 s and ends with the next.
    EXPECT_EQ(stepUntil([&] { return hints->roundHintSprite->getOpacity() == 255; }), 61);
}

TEST_F(HintTest, SecondRingCallMovesAtOnceRestartsTheScaleAndCancelsTheFirstFadeIn) {
    hints->RoundHint(Vec2(100, 100), 1.0f);
    // Frame 36 is inside the first call's delay, so its fade-in is still to come when the second
    // call arrives.
    stepTo(36);
    const Vec2 second(500, 600);
    hints->RoundHint(second, 1.0f);
    EXPECT_EQ(hints->roundHintSprite->getPosition(), second);
    EXPECT_EQ(hints->roundHintSprite->getScale(), 0.f);
    // The first fade-in would have finished at frame 61. Still unseen at 90, the ring must be
    // waiting for the second one, due at 36 + 61 = 97.
    stepTo(90);
    EXPECT_EQ(hints->roundHintSprite->getOpacity(), 0);  // the first call's fade-in is gone
    EXPECT_EQ(stepUntil([&] { return hints->roundHintSprite->getOpacity() == 255; }), 36 + 61);
}

TEST_F(HintTest, ShowingRingStaysVisibleAtItsNewPlace) {
    hints->RoundHint(Vec2(100, 100), 0.f);
    stepTo(10);
    ASSERT_EQ(hints->roundHintSprite->getOpacity(), 255);
    hints->RoundHint(Vec2(200, 200), 1.0f);
    // The second call's delay lasts until frame 70, so an opaque ring at 20 shows that the delay
    // doesn't hide one already showing.
    stepTo(20);
    EXPECT_EQ(hints->roundHintSprite->getOpacity(), 255);
    EXPECT_EQ(hints->roundHintSprite->getPosition(), Vec2(200, 200));
}

TEST_F(HintTest, OneWaySlideShowsAfterTheDelayAndEndsVisibleAtItsStart) {
    Sprite* hand = hints->handSprite;
    hints->OneWayHintAnimation(0.5f, 100, 200, 300, 400, 2, 1);
    // The slide starts 50 points to the right of the x it was given: 100 becomes 150.
    const Vec2 start(150, 200);
    EXPECT_EQ(hand->getPosition(), start);
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_EQ(stepUntil([&] { return hand->getOpacity() == 255; }), 30);
    stepTo(90);  // 1.5 s: the first pass has reached the end
    EXPECT_EQ(hand->getPosition(), start);  // hidden and back at the start for the 0.2 s wait
    EXPECT_FALSE(hand->isVisible());
    // The wait runs from frame 90 to 102, and this is the last frame in which the hand is still
    // hidden.
    stepTo(101);
    EXPECT_FALSE(hand->isVisible());
    stepTo(102);  // 0.2 s later it shows again at the start
    EXPECT_TRUE(hand->isVisible());
    // Two passes of 1.2 s after the 0.5 s delay: done at 2.9 s.
    EXPECT_EQ(stepUntil([&] { return hand->getNumberOfRunningActions() == 0; }), 174);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), start);
}

TEST_F(HintTest, OneWaySlideWhileTheHandShowsJumpsToTheNewStartAndStaysVisible) {
    Sprite* hand = hints->handSprite;
    hints->BlinkHint(Vec2(50, 50));
    stepTo(40);
    ASSERT_GT(hand->getOpacity(), 0);
    // Kept for comparison: the slide must leave the opacity exactly as the blink had it, neither
    // restarting from 0 nor fading further.
    const uint8_t before = hand->getOpacity();
    hints->OneWayHintAnimation(1.0f, 400, 400, 600, 400, -1, 1);
    EXPECT_EQ(hand->getPosition(), Vec2(450, 400));
    stepTo(50);
    EXPECT_EQ(hand->getOpacity(), before);
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(HintTest, SlideCountMinusOneRunsOnAndHundredStopsAtTheStart) {
    hints->OneWayHintAnimation(0.f, 0, 0, 100, 0, -1, 1);
    runner.advance(200.0);
    EXPECT_EQ(hints->handSprite->getNumberOfRunningActions(), 1u);  // the slide; the show step is long done

    // Replaces the endless slide, since the hand still has just one action afterwards. Unlike the
    // one-way slide, this one starts exactly at the point given.
    hints->TwoWayHintAnimation(0.f, 10, 20, 110, 20, 100, 1);
    // A two-way pass goes out and back in 2.0 s, so a hundred of them last 200 s. The samples at
    // 199.9 s and 200.1 s enclose that end.
    runner.advance(199.9);
    EXPECT_EQ(hints->handSprite->getNumberOfRunningActions(), 1u);
    runner.advance(0.2);
    EXPECT_EQ(hints->handSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hints->handSprite->getPosition(), Vec2(10, 20));
}

TEST_F(HintTest, BlinkCyclesEveryOneAndAHalfSeconds) {
    hints->BlinkHint(Vec2(200, 300));
    EXPECT_EQ(stepUntil([&] { return hints->handSprite->getOpacity() == 255; }), 30);
    EXPECT_EQ(stepUntil([&] { return hints->handSprite->getOpacity() == 0; }), 78);  // 0.5 + 0.5 + 0.3 s
    // The second cycle begins at frame 90, 1.5 s after the first, and shows the hand 30 frames
    // later as before.
    EXPECT_EQ(stepUntil([&] { return hints->handSprite->getOpacity() == 255; }), 90 + 30);
}

// A direction code and how far from its resting point the arrow stands at the far end of a bob.
struct ArrowCase {
    int direction;
    Vec2 offset;
};

TEST_F(HintTest, ArrowWaitsThenBobsFifteenPointsInItsDirection) {
    // Codes 0 to 7 cover the four straight and four diagonal directions. With 8 and -1, both
    // outside that range, the arrow still appears but stays in place.
    const ArrowCase cases[] = {
        {0, {0, -15}}, {1, {0, 15}},   {2, {15, 0}},  {3, {-15, 0}}, {4, {-15, -15}},
        {5, {15, 15}}, {6, {15, -15}}, {7, {-15, 15}}, {8, {0, 0}},  {-1, {0, 0}},
    };
    for (const auto& c : cases) {
        // Parks the arrow and ends the bob of the previous case, so the check during the delay
        // starts from a known place.
        hints->HideArrowHint();
        const int64_t t0 = frame();
        hints->ShowArrowHint(Vec2(300, 300), 45.f, 0.5f, c.direction);
        EXPECT_EQ(hints->arrowHintSprite->getRotation(), 45.f);
        stepTo(t0 + 29);
        EXPECT_EQ(hints->arrowHintSprite->getPosition(), Vec2(10000, 10000)) << c.direction;
        // The delay ends at frame 30, the bob reaches its far end 30 frames later and is back at
        // its start at 90.
        stepTo(t0 + 60);  // the first bob's far end
        const Vec2 p = hints->arrowHintSprite->getPosition();
        EXPECT_NEAR(p.x, 300 + c.offset.x, 1e-3) << c.direction;
        EXPECT_NEAR(p.y, 300 + c.offset.y, 1e-3) << c.direction;
        stepTo(t0 + 90);
        EXPECT_NEAR(hints->arrowHintSprite->getPosition().x, 300, 1e-3) << c.direction;
        EXPECT_NEAR(hints->arrowHintSprite->getPosition().y, 300, 1e-3) << c.direction;
    }
}

TEST_F(HintTest, HideArrowKeepsItsOpacityWhileHideHintClearsItEitherWayTheNextArrowShows) {
    hints->ShowArrowHint(Vec2(100, 100), 0.f, 0.f, 0);
    stepTo(20);
    hints->HideArrowHint();
    EXPECT_EQ(hints->arrowHintSprite->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hints->arrowHintSprite->getOpacity(), 255);
    EXPECT_EQ(hints->arrowHintSprite->getNumberOfRunningActions(), 0u);

    // Ring and hand are set going too, so that HideHint has to stop and park all three sprites.
    hints->RoundHint(Vec2(200, 200), 0.f);
    hints->BlinkHint(Vec2(300, 300));
    stepTo(40);
    hints->HideHint();
    for (Sprite* s : {hints->handSprite, hints->arrowHintSprite, hints->roundHintSprite}) {
        // This parking place differs in y from the one HideArrowHint uses, which tells the two
        // ways of hiding apart.
        EXPECT_EQ(s->getPosition(), Vec2(10000, 100000));
        EXPECT_EQ(s->getOpacity(), 0);
        EXPECT_TRUE(s->isVisible());  // parked, never switched off
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    }
    hints->ShowArrowHint(Vec2(100, 100), 0.f, 1.f, 1);
    // HideHint left the arrow at opacity 0, so ShowArrowHint has to restore it. It does so at
    // once, even though the arrow is still parked for its delay.
    EXPECT_EQ(hints->arrowHintSprite->getOpacity(), 255);
}

TEST_F(HintTest, HiddenRingKeepsTheScaleThePulseLeft) {
    hints->RoundHint(Vec2(200, 200), 0.f);
    stepTo(15);
    const float s = hints->roundHintSprite->getScale();
    hints->HideRoundHint();
    EXPECT_EQ(hints->roundHintSprite->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hints->roundHintSprite->getOpacity(), 0);
    // The pulse would have changed the scale within these 45 frames, so an equal value shows that
    // hiding stopped it.
    stepTo(60);
    EXPECT_EQ(hints->roundHintSprite->getScale(), s);
}

TEST_F(HintTest, ToolEffectsStopWhateverTheIconWasDoing) {
    Sprite* icon = Sprite::create("tool.png");
    level->addChild(icon);

    hints->setScalingEffect(icon);
    stepTo(18);  // 0.3 s: the pulse's peak
    EXPECT_NEAR(icon->getScaleX(), 1.1f, 1e-4);

    // A squash-and-stretch ends the pulse and rests at the design scale.
    hints->ToolPut(icon);
    // The scale drops from the pulse's 1.1 to 1 within the call itself, so the squash starts from
    // the design size wherever the pulse stood.
    EXPECT_EQ(icon->getScaleX(), 1.f);
    stepTo(18 + 6);
    // After 0.1 s the icon is at its widest and flattest; by 0.3 s it has settled again.
    EXPECT_NEAR(icon->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(icon->getScaleY(), 0.9f, 1e-4);
    stepTo(18 + 18);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon->getScaleX(), 1.f);
    EXPECT_EQ(icon->getScaleY(), 1.f);

    // Stopping a pulse that never ran only resets the scale and stops the rest.
    icon->setScale(3.f);
    // A move unrelated to scaling, to show that StopScalingEffect ends all the icon's actions and
    // not just a pulse.
    icon->runAction(MoveBy::create(5.f, Vec2(100, 0)));
    hints->StopScalingEffect(icon);
    EXPECT_EQ(icon->getScaleX(), 1.f);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, NodeEffectsWithoutANodeLogAndDoNothing) {
    hints->setScalingEffect(nullptr);
    hints->StopScalingEffect(nullptr);
    hints->ToolPut(nullptr);
    // One message for each of the three calls: a null node is reported and otherwise ignored.
    EXPECT_EQ(logs.count("no node given"), 3);
}

}  // namespace layerstest
