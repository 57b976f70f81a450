/*
 * Asks a ParticleSetup for bursts and checks in which frame, at what place and with which sound
 * they appear among its children. ResetParticle just notes the request; the burst is made on a
 * later frame, so the tests step to exact frames, at 60 a second, and look on both sides of the
 * due one. Bursts are not removed when they have played, so a test that counts them twice must
 * clear the children between.
 */
#include "Layers/ParticleSetup.h"
#include "engine/ParticleSystem.h"
#include "layers_Fixture.h"

namespace layerstest {

class ParticleTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        particles = ParticleSetup::create();
        level->addChild(particles, 1000);
    }
    // Follows the order of the children, which the engine keeps by z once sorted, so an index
    // tells the drawing order and not the order of creation.
    std::vector<ParticleSystem*> bursts() const {
        std::vector<ParticleSystem*> found;
        for (Node* child : particles->getChildren()) {
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) found.push_back(p);
        }
        return found;
    }
    ParticleSetup* particles = nullptr;
};

// One kind of burst and what it should show; the place is where the burst ends up, which can
// differ from the place asked for.
struct BurstCase {
    bool levelDone;
    const char* plist;
    const char* sound;
    Vec2 where;
    int z;
};

TEST_F(ParticleTest, EachKindPlaysItsSoundAndSystemWhenTheDelayEnds) {
    const BurstCase cases[] = {
        {false, "eventPartical1.plist", "particle ToolComplete.mp3", Vec2(200, 300), 10000},
        // The level burst rises from the bottom edge at x 512, whatever was asked.
        {true, "PhaseCompleteParticle.plist", "particle LvlComplete.mp3", Vec2(512, 0), 9990},
    };
    for (const auto& c : cases) {
        // Clears the burst of the row before, which would otherwise still be counted.
        particles->removeAllChildren();
        sound->clearEvents();
        const int64_t t0 = frame();
        particles->ResetParticle(c.levelDone, Vec2(200, 300), 0.5f);
        // 0.5 s is 30 frames: nothing at t0 + 29, burst and sound together at t0 + 30.
        stepTo(t0 + 29);
        EXPECT_TRUE(bursts().empty());
        stepTo(t0 + 30);
        ASSERT_EQ(bursts().size(), 1u);
        ParticleSystem* burst = bursts()[0];
        EXPECT_EQ(burst->getFileName(), c.plist);
        EXPECT_EQ(burst->getPosition(), c.where);
        EXPECT_EQ(burst->getLocalZOrder(), c.z);
        EXPECT_EQ(burst->getScaleX(), POSX);
        EXPECT_EQ(burst->getScaleY(), POSY);
        EXPECT_EQ(effectFrames(c.sound), std::vector<int64_t>{t0 + 30});
    }
}

TEST_F(ParticleTest, ASecondRequestWhileOneWaitsKeepsTheFirstTimeButTakesTheNewKindAndPlace) {
    particles->ResetParticle(false, Vec2(100, 100), 1.0f);
    stepTo(30);
    // Alone this request would be due at frame 36. The waiting one was made at frame 0 for 1.0 s,
    // so the burst comes at frame 60, already with the new kind.
    particles->ResetParticle(true, Vec2(400, 400), 0.1f);
    EXPECT_TRUE(particles->isLevelBurst);
    stepTo(59);
    EXPECT_TRUE(bursts().empty());
    // Well past both times, so a second burst from the later request would show.
    stepTo(120);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getFileName(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{60});
    EXPECT_TRUE(effectFrames("particle ToolComplete.mp3").empty());
}

// The level's end and its board: the level burst keeps its kind and time,
// and the board's task burst plays beside it at its own.
TEST_F(ParticleTest, ATaskBurstAskedWhileALevelBurstWaitsPlaysOnItsOwn) {
    particles->ResetParticle(true, Vec2(384, 512), 0.7f);
    stepTo(12);
    // Zero delay asked at frame 12 plays at 13, while the level burst keeps its 0.7 s, frame 42.
    particles->ResetParticle(false, Vec2(100, 900), 0.f);
    stepTo(13);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getFileName(), "eventPartical1.plist");
    EXPECT_EQ(bursts()[0]->getPosition(), Vec2(100, 900));
    stepTo(42);
    // The level burst came later but has z 9990 against 10000, so it moves to index 0 and the task
    // burst to index 1.
    ASSERT_EQ(bursts().size(), 2u);
    EXPECT_EQ(bursts()[0]->getFileName(), "PhaseCompleteParticle.plist");  // drawn below the task's
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"), std::vector<int64_t>{13});
    EXPECT_EQ(effectFrames("particle LvlComplete.mp3"), std::vector<int64_t>{42});
}

TEST_F(ParticleTest, NoDelayPlaysOnTheNextFrame) {
    particles->ResetParticle(false, Vec2(10, 10), 0.f);
    EXPECT_TRUE(bursts().empty());
    runner.step(1);
    EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(ParticleTest, BurstsStayChildrenUntilTheSceneEnds) {
    for (int i = 0; i < 4; ++i) {
        particles->ResetParticle(i % 2 == 1, Vec2(float(10 * i), 10), 0.1f);
        // Longer than the 0.1 s delay, so each burst has played before the next request and none
        // are merged.
        runner.advance(0.5);
    }
    runner.advance(30.0);
    EXPECT_EQ(bursts().size(), 4u);
}

TEST_F(ParticleTest, LevelBurstAsksForTheEmptyFollowUpTwoSecondsLater) {
    // The place can be left at zero because a level burst goes to its fixed spot.
    particles->ResetParticle(true, Vec2(), 0.f);
    runner.step(1);
    EXPECT_TRUE(particles->isScheduled(&ParticleSetup::CongressScreen));
    // The burst plays on frame 1, at 1/60 s, and the follow-up is due 2 s after that.
    EXPECT_NEAR(director()->getScheduler()->getDueTime(CallbackId::fromMember(&ParticleSetup::CongressScreen),
                                                        particles),
                1.0 / 60 + 2.0, 1e-6);
    // Passes the due time; the callback runs once, is no longer scheduled and adds no burst.
    runner.advance(2.1);
    EXPECT_FALSE(particles->isScheduled(&ParticleSetup::CongressScreen));
    EXPECT_EQ(bursts().size(), 1u);
}

}  // namespace layerstest
