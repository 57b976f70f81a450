// The loading screen: its bar, the advertisement call, the letters' seeded
// hops, the hand-over to the level list and the absence of any input.

#include "Menus/Level_Screen.h"
#include "Menus/LoadingScene.h"
#include "menus_Fixture.h"

using namespace menustest;

namespace {

// Steps the loading scene through a headless engine at 60 frames a second and checks it from
// outside: bar progress, letter sprites, recorded host calls and the scene waiting in the
// director. Each test calls startLoading first, because it puts the scene on screen and fills the
// pointer that the checks read. Times therefore appear as frame numbers, with 2.2 s being frame
// 132, where the level list takes over.
class LoadingTest : public MenusTest {
protected:
    void startLoading() {
        start(LoadingScene::createScene());
        loading = shown<LoadingScene>();
        ASSERT_NE(loading, nullptr);
    }
    LoadingScene* loading = nullptr;
};

TEST_F(LoadingTest, BarFillsFromPointTwoToTwoPointTwoAndThenTheListFadesIn) {
    startLoading();
    EXPECT_EQ(hostCallNames(), (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
    EXPECT_FLOAT_EQ(loading->getProgressPercentage(), 0.f);
    float last = 0.f;
    bool backwards = false;
    // Stops at frame 131, the last one before the hand-over. The bar waits 0.2 s (12 frames) and
    // then fills evenly over 120, so frame 72 gives (72 - 12) / 120 = 50 percent and frame 131
    // about 99.2.
    while (frame() < 131) {
        runner.step(1);
        float p = loading->getProgressPercentage();
        backwards |= p < last;
        last = p;
        if (frame() == 12) {
            EXPECT_FLOAT_EQ(p, 0.f);
        }
        if (frame() == 72) {
            EXPECT_NEAR(p, 50.f, 1e-3);
        }
        ASSERT_EQ(director()->getNextScene(), nullptr) << "frame " << frame();
    }
    EXPECT_FALSE(backwards);
    EXPECT_LT(last, 100.f);
    runner.step(1);  // frame 132, 2.2 s
    EXPECT_FLOAT_EQ(loading->getProgressPercentage(), 100.f);
    auto* fade = pendingTransition<TransitionRoundFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(layerIn<Level_Screen>(fade->getInScene()), nullptr);
    runner.step(1);
    EXPECT_NE(shown<Level_Screen>(), nullptr);
}

TEST_F(LoadingTest, AsksForOneAdvertisementAtOneSecondAndSendsNoScreenView) {
    startLoading();
    stepTo(200);
    EXPECT_EQ(hostFrames("showInterstitialAd"), std::vector<int64_t>{60});
    for (const auto& call : hostCalls) {
        if (call.frame < 132) {  // the list is built at 2.2 s
            // rfind with position 0 matches only at the start, so this catches sendScreen whatever
            // screen name follows it.
            EXPECT_EQ(call.what.rfind("sendScreen", 0), std::string::npos) << call.what;
            EXPECT_NE(call.what, "showMore");
            EXPECT_NE(call.what, "mainScreenTrue");
        }
    }
}

TEST_F(LoadingTest, LettersHopAtTheirOwnSeededRhythm) {
    const uint32_t seed = 77u;
    Random::seedAll(seed);
    // Copied after seeding and before the scene is built; a later copy would already be past the
    // nine draws.
    Random expected = Random::global();  // the same draws, made here
    startLoading();
    // Otherwise the scene would be replaced at frame 132, long before the loop below ends at 400.
    loading->unschedule(&LoadingScene::Redirect);  // stay to watch several hops
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const float d = expected.nextFloat(1.2f, 2.0f);
        EXPECT_FLOAT_EQ(loading->letterDelays[k], d);
        EXPECT_GE(d, 1.2f);
        EXPECT_LT(d, 2.0f);
    }
    // Each letter leaves its place in the first frame after its delay, and
    // again one delay plus 0.4 s later.
    std::vector<std::vector<int64_t>> hops(10);
    std::vector<bool> up(10, false);
    while (frame() < 400) {
        runner.step(1);
        for (int k = 1; k <= 9; ++k) {
            Sprite* letter = loading->letterSprites[k];
            const bool nowUp = letter->getScaleY() > 1.f;
            // Counts only the change from down to up, so a hop lasting many frames is noted once.
            if (nowUp && !up[size_t(k)]) hops[size_t(k)].push_back(frame());
            if (!nowUp) {
                EXPECT_EQ(letter->getPosition(), loading->letterPositions[k]) << "frame " << frame();
            }
            up[size_t(k)] = nowUp;
        }
    }
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const double d = loading->letterDelays[k];
        ASSERT_GE(hops[size_t(k)].size(), 2u);
        // With a delay of 1.51 s the first hop is at floor(90.6) + 1 = 91 and the second at
        // floor(205.2) + 1 = 206. Even a delay near 2.0 s puts the second hop by frame 265.
        EXPECT_EQ(hops[size_t(k)][0], int64_t(std::floor(d * 60.0)) + 1);
        EXPECT_EQ(hops[size_t(k)][1], int64_t(std::floor((2 * d + 0.4) * 60.0)) + 1);
    }
}

TEST_F(LoadingTest, EveryVisitDrawsNewDelays) {
    startLoading();
    std::vector<float> first(loading->letterDelays + 1, loading->letterDelays + 10);
    // This scene is never run: the delays are drawn while it is built, from the same generator
    // without a new seed.
    Scene* again = LoadingScene::createScene();
    auto* second = layerIn<LoadingScene>(again);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, std::vector<float>(second->letterDelays + 1, second->letterDelays + 10));
}

TEST_F(LoadingTest, TouchesAndKeysDoNothing) {
    startLoading();
    EXPECT_FALSE(loading->touchListener->isEnabled());
    EXPECT_FALSE(loading->keyListener->isEnabled());
    stepTo(30);
    tapAt(Vec2(396, 714));
    backKey();
    stepTo(frameOf(1.5));
    // The key listener is on by now, so the second back key shows that the scene itself ignores
    // it.
    EXPECT_TRUE(loading->keyListener->isEnabled());
    tapAt(Vec2(384, 512));
    backKey();
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(shown<LoadingScene>(), loading);
    EXPECT_EQ(hostCallNames(), (std::vector<std::string>{"mainScreenFalse", "hideMore", "showInterstitialAd"}));
}

}  // namespace
