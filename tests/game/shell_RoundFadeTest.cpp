// The round fade's timeline, its input gating, and the scaled replacement
// that every scene change goes through.

#include "shell_Fixture.h"

#include "engine/Actions.h"
#include "engine/EventListenerTouch.h"
#include "engine/Sprite.h"
#include "platform/TransitionRoundFade.h"

namespace shelltest {
namespace {

// A layer that counts the touches it gets and sets the dispatcher the way
// its initialiser is told to.
class TouchCountingLayer : public Layer {
public:
    static TouchCountingLayer* create(int inputAtInit) {
        auto* layer = new TouchCountingLayer;
        layer->init();
        layer->addTouchListenerForHooks(false);
        if (inputAtInit >= 0) director()->getEventDispatcher()->setEnabled(inputAtInit != 0);
        layer->autorelease();
        return layer;
    }
    bool onTouchesBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class RoundFadeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        store().setFloatForKey("Scale_Ratio", 1.f);
        outgoing = sceneWithLayer();
        runFirst(outgoing);
    }
    Scene* incomingWith(int inputAtInit, TouchCountingLayer** layerOut = nullptr) {
        Scene* scene = Scene::create();
        auto* layer = TouchCountingLayer::create(inputAtInit);
        scene->addChild(layer);
        if (layerOut) *layerOut = layer;
        return scene;
    }
    Scene* outgoing = nullptr;
};

TEST_F(RoundFadeTest, RingClosesSwapsOpensAndHandsOverFrameByFrame) {
    TouchCountingLayer* layer = nullptr;
    Scene* incoming = incomingWith(-1, &layer);
    RefPtr<Scene> outgoingKept(outgoing);
    RefPtr<TransitionRoundFade> fade(TransitionRoundFade::create(1.f, incoming));
    replaceSceneScaled(fade.get());  // at T = 0, after frame 0
    EXPECT_EQ(director()->getNextScene(), fade.get());
    EXPECT_TRUE(inputOn());

    // Frame 1 (T0 = 1/60): entered; input off; the ring at full size over both.
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), fade.get());
    EXPECT_FALSE(inputOn());
    RefPtr<Node> ring(fade->getChildByTag(int(0xFADEFADE)));
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getTag(), -86050082);
    EXPECT_EQ(ring->getLocalZOrder(), 2);
    EXPECT_EQ(ring->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(ring->getScale(), 17.f);
    EXPECT_EQ(static_cast<Sprite*>(ring.get())->getTextureFileName(), "CCTransitionRoundFade.png");
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_TRUE(outgoing->isVisible());

    // Closing until frame 31 (T0 + 0.5), where the scenes swap under the closed ring.
    stepTo(30);
    EXPECT_GT(ring->getScale(), 1.f);
    EXPECT_FALSE(incoming->isVisible());
    stepTo(31);
    EXPECT_FLOAT_EQ(ring->getScale(), 1.f);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(outgoing->isVisible());

    // Open again at frame 61 (T0 + 1.0): the finish step asks for the hand-over.
    stepTo(60);
    EXPECT_LT(ring->getScale(), 17.f);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(61);
    EXPECT_FLOAT_EQ(ring->getScale(), 17.f);
    EXPECT_FALSE(inputOn());
    stepTo(62);
    EXPECT_EQ(director()->getNextScene(), incoming);
    EXPECT_FALSE(inputOn());

    // Frame 63: the incoming scene runs, input is back, the ring is gone
    // (taken out without its clean-up).
    runner.tap(Vec2(100, 100));
    stepTo(63);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(layer->touches, 1);
    EXPECT_EQ(fade->getChildByTag(int(0xFADEFADE)), nullptr);
    EXPECT_EQ(ring->getParent(), nullptr);
    EXPECT_FALSE(ring->isCleanedUp());
    EXPECT_TRUE(outgoingKept->isCleanedUp());
}

TEST_F(RoundFadeTest, InputIsOffForTheWholeFadeWhateverTheInitialiserDid) {
    for (int inputAtInit : {1, 0}) {
        SCOPED_TRACE(inputAtInit);
        TouchCountingLayer* layer = nullptr;
        Scene* incoming = incomingWith(inputAtInit, &layer);
        replaceSceneScaled(TransitionRoundFade::create(1.f, incoming));
        const int64_t start = frame();
        // Taps in the entry frame, at the swap and in the frame of the hand-over are dropped.
        for (int64_t at : {start + 1, start + 31, start + 62}) {
            runner.tap(Vec2(100, 100));
            stepTo(at);
            EXPECT_FALSE(inputOn()) << at - start;
        }
        EXPECT_EQ(layer->touches, 0);
        runner.tap(Vec2(100, 100));
        stepTo(start + 63);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(layer->touches, 1);
        EXPECT_EQ(director()->getRunningScene(), incoming);
        outgoing = incoming;
    }
}

TEST_F(RoundFadeTest, SqueezeReachesTheTransitionAndThenTheIncomingScene) {
    store().setFloatForKey("Scale_Ratio", 0.9f);
    outgoing->setScaleY(0.9f);
    Node* child = outgoing->getChildren()[0];
    outgoing->runAction(ScaleTo::create(5.f, 1.f, 0.5f));
    child->runAction(MoveBy::create(5.f, Vec2(100, 0)));

    Scene* incoming = incomingWith(-1);
    auto* fade = TransitionRoundFade::create(1.f, incoming);
    replaceSceneScaled(fade);
    // The outgoing scene's own actions stop and it is back at full height;
    // its children's go on. The transition is squeezed, the incoming scene not yet.
    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(outgoing->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(fade->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(fade->getScaleX(), 1.f);
    EXPECT_EQ(fade->getAnchorPoint(), Vec2(0.5f, 1.f));
    EXPECT_TRUE(fade->isIgnoreAnchorPointForPosition());
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 1.f);

    stepTo(62);  // the hand-over: the finish step reset it, then the squeeze again
    EXPECT_EQ(director()->getNextScene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(incoming->getScaleX(), 1.f);
    EXPECT_EQ(incoming->getAnchorPoint(), Vec2(0.5f, 1.f));
    // Top edge in place, strip free at the bottom.
    EXPECT_FLOAT_EQ(incoming->convertToWorldSpace(Vec2(0, 1024)).y, 1024.f);
    EXPECT_FLOAT_EQ(incoming->convertToWorldSpace(Vec2(0, 0)).y, 1024.f * 0.1f);
    stepTo(63);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.9f);
}

TEST_F(RoundFadeTest, EngineFadeHandsOverThroughTheScaledReplacementToo) {
    store().setFloatForKey("Scale_Ratio", 0.9f);
    Scene* incoming = incomingWith(-1);
    replaceSceneScaled(TransitionFade::create(0.5f, incoming));
    // Entered in frame 1, finished in frame 31, handed over in 32.
    stepTo(31);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 1.f);
    stepTo(32);
    EXPECT_EQ(director()->getNextScene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.9f);
    stepTo(33);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(inputOn());
}

TEST_F(RoundFadeTest, UnsqueezedChangesLeaveEveryScaleAtOne) {
    outgoing->runAction(DelayTime::create(5.f));
    Scene* next = sceneWithLayer();
    replaceSceneScaled(next);
    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(next->getScaleX(), 1.f);
    EXPECT_EQ(next->getScaleY(), 1.f);
}

TEST_F(RoundFadeTest, SecondReplacementBeforeTheFirstTakesEffectDropsTheFirst) {
    Layer* firstLayer = nullptr;
    RefPtr<Scene> first(sceneWithLayer(&firstLayer));
    RefPtr<Node> firstLayerKept(firstLayer);
    Scene* second = sceneWithLayer();
    replaceSceneScaled(first.get());
    replaceSceneScaled(first.get());  // already pending: nothing
    EXPECT_EQ(director()->getNextScene(), first.get());
    replaceSceneScaled(second);
    EXPECT_EQ(director()->getNextScene(), second);
    EXPECT_TRUE(first->isCleanedUp());
    runner.step(3);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(firstLayerKept->isRunning());

    replaceSceneScaled(nullptr);
    EXPECT_TRUE(logs.contains("replaceSceneScaled: null scene ignored"));
}

TEST(RoundFadeFirstScene, NothingRunningYetMeansRunNotSqueeze) {
    HeadlessRunner runner;
    installSceneAdditions();
    Scene* first = sceneWithLayer();
    first->setScaleY(1.f);
    replaceSceneScaled(first);
    EXPECT_EQ(director()->getNextScene(), first);
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(first->getScaleY(), 1.f);
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 1.f));
    Scene::setDefaultAnchorPoint(Vec2(0.5f, 0.5f));
}

TEST_F(RoundFadeTest, ColourIsKeptWithAlphaZeroAndANullSceneMakesNoFade) {
    auto* fade = TransitionRoundFade::create(1.f, Scene::create(), Color3B(10, 20, 30));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColour(), Color4B(10, 20, 30, 0));
    EXPECT_EQ(TransitionRoundFade::create(1.f, Scene::create())->getColour(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(TransitionRoundFade::create(1.f, nullptr), nullptr);
}

}  // namespace
}  // namespace shelltest
