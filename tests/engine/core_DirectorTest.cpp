/*
 * Drives the director one frame at a time and checks in which frame a scene change takes effect,
 * with and without a transition in between. Scenes write their life-cycle calls to the shared
 * journal `j` as name, event and frame, such as "a:enter@1", so a test can compare both order and
 * timing. A request made with replaceScene() only takes effect in the next step, so the tests set
 * up scenes, timers and touches first and then step. Frame numbers continue from the fixture: the
 * first step inside a test is frame 1.
 */
#include "core_Fixture.h"

#include <algorithm>

#include "engine/TransitionScene.h"

namespace coretest {

namespace {

// The shape of the game's round fade: a ring child driven by one sequence
// that calls the base swap and finish steps.
class RingFade : public TransitionScene {
public:
    // On failure the object is deleted directly, as it is not yet in the auto-release pool, and
    // the caller gets null. On success the pool holds it, so it has to be handed on, here to
    // replaceScene(), before the pool lets it go.
    static RingFade* create(float duration, Scene* scene) {
        auto* t = new RingFade;
        if (!t->initWithDuration(duration, scene)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    // The base entry runs first, then the ring's sequence sets the pace. With a duration of 1.0 s
    // each half is 0.5 s, so the swap comes 30 frames after entry and the finish after 60.
    void onEnter() override {
        TransitionScene::onEnter();
        Sprite* ring = Sprite::create("ring.png");
        ring->setPosition(384, 512);
        ring->setScale(17.f);
        // Stays hidden until the first call-back runs hideOutShowIn() at the halfway point.
        _inScene->setVisible(false);
        addChild(ring, 2, 0xFADEFADE);
        float half = _duration / 2;
        getChildByTag(0xFADEFADE)->runAction(Sequence::create({ScaleTo::create(half, 1.f), CallFunc::create([this] { hideOutShowIn(); }),
                                                                ScaleTo::create(half, 17.f), CallFunc::create([this] { finish(); })}));
    }
    void onExit() override {
        TransitionScene::onExit();
        removeChildByTag(0xFADEFADE, false);
    }
};

// rfind() with position 0 matches only at the start of an entry. The prefix "in:enter@" therefore
// leaves out "in:enterDone@64", while "b:enter" would count both kinds.
int countOf(const std::vector<std::string>& j, const std::string& prefix) {
    return int(std::count_if(j.begin(), j.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}
bool has(const std::vector<std::string>& j, const std::string& s) { return std::find(j.begin(), j.end(), s) != j.end(); }

}  // namespace

using DirectorTest = CoreTest;

TEST_F(DirectorTest, ReplacementSwitchesAtTheStartOfTheNextFrame) {
    auto* a = RecordingScene::create(&j, "a");
    director()->replaceScene(a);
    EXPECT_EQ(director()->getNextScene(), a);
    EXPECT_EQ(director()->getRunningScene(), scene);
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a:enter@1", "a:enterDone@1"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

// The second request cleans up the scene still pending, at once and without ever entering it. The
// running scene is left alone until the next step, where it exits and the last scene asked for
// enters.
TEST_F(DirectorTest, APendingSceneReplacedAgainNeverRuns) {
    auto* a = RecordingScene::create(&j, "a");
    director()->replaceScene(a);
    runner.step(1);
    j.clear();
    auto* b = RecordingScene::create(&j, "b");
    int bFired = 0;
    // A zero delay would fire as soon as this scene ran, so a count of 0 shows that it never did.
    b->scheduleOnce([&](float) { ++bFired; }, 0.f, "init");
    auto* c = RecordingScene::create(&j, "c");
    director()->replaceScene(b);
    director()->replaceScene(c);
    // Checked before any further step: the cleanup belongs to the second replaceScene() call, not
    // to the switch in frame 2.
    EXPECT_EQ(j, (std::vector<std::string>{"b:cleanup@1"}));
    runner.step(5);
    EXPECT_EQ(bFired, 0);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_TRUE(has(j, "a:exit@2") && has(j, "a:cleanup@2") && has(j, "c:enter@2"));
    EXPECT_EQ(countOf(j, "b:enter"), 0);
}

TEST_F(DirectorTest, WindowSizeAndInterval) {
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
    EXPECT_EQ(director()->getVisibleSize(), Size(768, 1024));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The y axis is flipped against the window height: 1024 - 24 = 1000, with x unchanged.
    EXPECT_EQ(director()->convertToGL(Vec2(10, 24)), Vec2(10, 1000));
}

struct TransitionKind {
    const char* name;
    std::function<Scene*(float, Scene*)> make;
    bool hidesIncomingUntilSwap;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TransitionKind& k, std::ostream* os) { *os << k.name; }

class TransitionTimeline : public CoreTest, public ::testing::WithParamInterface<TransitionKind> {};

// Duration 1.0 s asked for at frame 1: entered at T0 = frame 2; swap at
// T0 + 30; finish at T0 + 60; hand-over at T0 + 61; left at T0 + 62.
TEST_P(TransitionTimeline, FollowsTheFrameTimelineWithInputOffThroughout) {
    auto* out = RecordingScene::create(&j, "out");
    director()->replaceScene(out);
    runner.step(1);
    int64_t outLast = -1;
    // Interval 0 means every frame. The replacement is asked for before the next step, so a single
    // tick would be enough to move outLast off -1.
    out->schedule([&](float) { outLast = frameNow(); }, 0.f, "tick");
    // A step of the outgoing scene that would switch input on mid-fade.
    out->scheduleOnce([&](float) { input()->setEnabled(true); }, 0.5f, "Touch_Enable");

    auto* in = RecordingScene::create(&j, "in");
    Layer* layer = Layer::create();
    in->addChild(layer);
    std::vector<int64_t> touches;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        touches.push_back(frameNow());
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, layer);
    int64_t inOneShot = -1;
    // Due 1.0 s after the incoming scene's entry, at T0 + 60, while the transition still runs. The
    // request to switch input on must not show before T0 + 62.
    in->scheduleOnce(
        [&](float) {
            inOneShot = frameNow();
            input()->setEnabled(true);  // waits for the transition's end
        },
        1.0f, "EnableKeyBack");
    input()->setEnabled(true);  // what an initialiser might do: overridden at entry

    std::vector<int64_t> handOvers;
    // The handler takes over the hand-over, so it must pass the scene on to replaceScene() itself;
    // that is what makes it the next scene at T0 + 61.
    director()->setReplaceSceneHandler([&](Scene* s) {
        handOvers.push_back(frameNow());
        director()->replaceScene(s);
    });
    Scene* transition = GetParam().make(1.0f, in);
    director()->replaceScene(transition);
    // Drops the outgoing scene's own entry, so the comparison at T0 sees only what the transition
    // caused.
    j.clear();

    const int64_t T0 = 2;
    int64_t firstVisible = -1;
    std::vector<bool> inputOn;
    for (int64_t f = T0; f <= T0 + 63; ++f) {
        // One tap is queued before every step, so the frames in `touches` show exactly when input
        // reaches the incoming layer.
        runner.touchDown(Vec2(100, 100));
        runner.touchUp(Vec2(100, 100));
        runner.step(1);
        ASSERT_EQ(frameNow(), f);
        inputOn.push_back(input()->isEnabled());
        if (firstVisible < 0 && in->isVisible()) firstVisible = f;
        if (f == T0) {
            EXPECT_EQ(director()->getRunningScene(), transition);
            EXPECT_EQ(j, (std::vector<std::string>{"out:exitStart@2", "in:enter@2"}));
        }
        if (f == T0 + 60) {
            EXPECT_TRUE(in->isVisible());
            EXPECT_FALSE(out->isVisible());
            EXPECT_EQ(in->getScaleX(), 1.f);
            EXPECT_EQ(in->getPosition(), Vec2(0, 0));
            EXPECT_TRUE(handOvers.empty());
        }
        if (f == T0 + 61) {
            EXPECT_EQ(handOvers, (std::vector<int64_t>{T0 + 61}));
            EXPECT_EQ(director()->getNextScene(), in);
            EXPECT_EQ(director()->getRunningScene(), transition);
            EXPECT_TRUE(out->isVisible());  // made visible again at the hand-over
        }
        if (f == T0 + 62) {
            EXPECT_EQ(director()->getRunningScene(), in);
            // The outgoing scene had only its exitStart at T0. Its exit and cleanup, and the
            // incoming scene's enterDone, wait until the transition is left in frame 2 + 62 = 64.
            EXPECT_TRUE(has(j, "out:exit@64") && has(j, "out:cleanup@64") && has(j, "in:enterDone@64"));
        }
    }
    // Input: off from entry through the hand-over frame, on when left.
    for (int64_t f = T0; f <= T0 + 61; ++f) EXPECT_FALSE(inputOn[size_t(f - T0)]) << f;
    // Index 62 is frame T0 + 62, as the first entry was taken at T0.
    EXPECT_TRUE(inputOn[62]);
    EXPECT_EQ(touches, (std::vector<int64_t>{T0 + 62, T0 + 63}));
    EXPECT_EQ(countOf(j, "in:enter@"), 1);  // entered once, at the start
    EXPECT_EQ(inOneShot, T0 + 60);          // the incoming clock started at entry
    EXPECT_EQ(outLast, -1);                 // the outgoing scene did nothing once it was being left
    if (GetParam().hidesIncomingUntilSwap)
        EXPECT_EQ(firstVisible, T0 + 30);
    else
        EXPECT_EQ(firstVisible, T0);
    // The handler captures the local handOvers by reference, so it must be gone before this test
    // returns.
    director()->setReplaceSceneHandler(nullptr);
}

// The last flag picks the expected first visible frame: the cross-fade shows the incoming scene
// from entry, the others from the swap. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTimeline,
    ::testing::Values(TransitionKind{"ring", [](float d, Scene* s) -> Scene* { return RingFade::create(d, s); }, true},
                      TransitionKind{"fade", [](float d, Scene* s) -> Scene* { return TransitionFade::create(d, s); }, true},
                      TransitionKind{"crossfade", [](float d, Scene* s) -> Scene* { return TransitionCrossFade::create(d, s); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, ATransitionReplacedBeforeItHandsOverTakesBothScenesDown) {
    auto* out = RecordingScene::create(&j, "out");
    director()->replaceScene(out);
    runner.step(1);
    auto* in = RecordingScene::create(&j, "in");
    // Keeps the scene alive for the isRunning() check after the transition has let it go.
    in->retain();
    director()->replaceScene(TransitionFade::create(1.f, in));
    // Frames 2 to 11, short of the swap at frame 32; the replacement then lands in frame 12, where
    // both scenes are taken down and input comes back on.
    runner.step(10);
    EXPECT_FALSE(input()->isEnabled());
    auto* other = RecordingScene::create(&j, "other");
    director()->replaceScene(other);
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), other);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(has(j, "out:cleanup@12") && has(j, "in:exit@12") && has(j, "in:cleanup@12"));
    EXPECT_FALSE(in->isRunning());
    in->release();
}

// Sets up an endless action, a per-frame update and a touch listener, so that each count would
// stay above zero if reset() missed its kind. The frame index returns to -1, before the first
// frame.
TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(DelayTime::create(1)));
    n->scheduleUpdate();
    Layer* l = Layer::create();
    scene->addChild(l);
    l->addTouchListenerForHooks();
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getActionManager()->size(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(input()->listenerCount(), 0u);
    EXPECT_EQ(director()->getFrameIndex(), -1);
}

// From the moment its replacement is asked for, the running scene does
// nothing more: no timer, update, action or listener of its subtree acts,
// children added later included; it only shows until the transition swaps.
TEST_F(DirectorTest, ASceneBeingLeftDoesNothingFromTheRequestOn) {
    auto* out = RecordingScene::create(&j, "out");
    director()->replaceScene(out);
    runner.step(1);
    Layer* layer = Layer::create();
    out->addChild(layer);
    int acted = 0;
    // This timer and the action below are both due after 6 frames, well inside the 70 stepped, so
    // either would be counted if it still ran.
    layer->scheduleOnce([&](float) { ++acted; }, 0.1f, "prompt");
    layer->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++acted; })}));
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++acted;
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, layer);

    runner.touchDown(Vec2(100, 100));  // queued before the request, delivered after it
    director()->replaceScene(TransitionFade::create(1.0f, RecordingScene::create(&j, "in")));
    Node* late = Node::create();
    layer->addChild(late);
    late->runAction(CallFunc::create([&] { ++acted; }));
    late->scheduleOnce([&](float) { ++acted; }, 0.f, "late");
    // Asked for after the request but before the transition's entry: even so, the queued touch
    // must not reach the layer.
    input()->setEnabled(true);
    for (int f = 0; f < 70; ++f) {
        runner.step(1);
        // The eleventh step is frame 12, before the swap at frame 32, so the scene is still shown
        // although it no longer acts.
        if (f == 10) EXPECT_TRUE(out->isVisible());
    }
    EXPECT_EQ(acted, 0);
}

}  // namespace coretest
