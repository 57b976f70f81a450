#include "core_Fixture.h"

#include <cmath>
#include <functional>

namespace coretest {

namespace {

// A custom interval action in the shape the game derives: only the start
// and stop hooks are overridden. It counts its stops and may run a side
// action on its target from its start.
class HookAction : public ActionInterval {
public:
    static HookAction* create(float duration, int* stops, bool sideAction = false) {
        auto* a = new HookAction;
        a->initWithDuration(duration);
        a->_stops = stops;
        a->_side = sideAction;
        a->autorelease();
        return a;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (_side)
            target->runAction(Sequence::create({DelayTime::create(getDuration()),
                                                CallFunc::create([target] { target->setTag(777); })}));
    }
    void stop() override {
        ActionInterval::stop();
        ++*_stops;
    }

private:
    int* _stops = nullptr;
    bool _side = false;
};

}  // namespace

using ActionTest = CoreTest;

TEST_F(ActionTest, ZeroDurationAndInstantStepsCompleteInTheirFirstStep) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<bool(Node*)> applied;
    };
    const Case cases[] = {
        {"move-to", [] { return MoveTo::create(0, Vec2(5, 6)); }, [](Node* n) { return n->getPosition() == Vec2(5, 6); }},
        {"move-by", [] { return MoveBy::create(0, Vec2(0, -10)); }, [](Node* n) { return n->getPosition() == Vec2(0, -10); }},
        {"scale-to", [] { return ScaleTo::create(0, 0.3f); }, [](Node* n) { return n->getScaleX() == 0.3f; }},
        {"fade-to", [] { return FadeTo::create(0, 17); }, [](Node* n) { return n->getOpacity() == 17; }},
        {"eased move", [] { return EaseBackOut::create(MoveTo::create(0, Vec2(1, 2))); },
         [](Node* n) { return n->getPosition() == Vec2(1, 2); }},
        {"place", [] { return Place::create(Vec2(9, 9)); }, [](Node* n) { return n->getPosition() == Vec2(9, 9); }},
        {"hide", [] { return Hide::create(); }, [](Node* n) { return !n->isVisible(); }},
        {"call-back", [] { return CallFunc::create([] {}); }, [](Node*) { return true; }},
        {"chain of instants", [] { return Sequence::create({Place::create(Vec2(3, 3)), ScaleTo::create(0, 2), Hide::create()}); },
         [](Node* n) { return !n->isVisible() && n->getScaleX() == 2 && n->getPosition() == Vec2(3, 3); }},
    };
    for (const auto& c : cases) {
        Node* n = addNode();
        n->runAction(c.make());
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << c.name;
        runner.step(1);
        EXPECT_TRUE(c.applied(n)) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, SequenceStepsStartAtThePreviousStepsDueTime) {
    // Three 0.01 s delays fall due at 0.03 s: frame 2, not one frame per delay.
    Node* n = addNode();
    int64_t calledAt = -1;
    n->runAction(Sequence::create({DelayTime::create(0.01f), DelayTime::create(0.01f), DelayTime::create(0.01f),
                                   CallFunc::create([&] { calledAt = frameNow(); })}));
    runner.step(5);
    EXPECT_EQ(calledAt, 2);

    // A call-back after a delay runs in the frame the delay ends.
    int64_t after = -1;
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { after = frameNow(); })}));
    runner.step(40);
    EXPECT_EQ(after, 5 + 30);
}

TEST_F(ActionTest, StopStepRunsOnCompletionOrWhenASequenceMovesOnNeverOnEarlyRemoval) {
    struct Case {
        const char* name;
        std::function<void(Node*, int*)> run;
        int expectedStops;
    };
    const Case cases[] = {
        {"completes alone", [](Node* n, int* s) { n->runAction(HookAction::create(0.2f, s)); }, 1},
        {"sequence moves on", [](Node* n, int* s) {
             n->runAction(Sequence::create({HookAction::create(0.1f, s), DelayTime::create(5)}));
         }, 1},
        {"zero duration", [](Node* n, int* s) { n->runAction(HookAction::create(0.f, s)); }, 1},
        {"each pass of a repeat", [](Node* n, int* s) { n->runAction(Repeat::create(HookAction::create(0.1f, s), 3)); }, 3},
        {"stop all", [](Node* n, int* s) {
             n->runAction(HookAction::create(1.f, s));
             n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([n] { n->stopAllActions(); })}));
         }, 0},
        {"holding sequence stopped by tag", [](Node* n, int* s) {
             Action* seq = n->runAction(Sequence::create({HookAction::create(1.f, s), DelayTime::create(1)}));
             seq->setTag(5556);
             n->scheduleOnce([n](float) { n->stopActionByTag(5556); }, 0.1f, "stop");
         }, 0},
        {"stopped by its own call-back", [](Node* n, int* s) {
             auto* seq = Sequence::create({DelayTime::create(0.05f), HookAction::create(0.f, s), HookAction::create(1.f, s)});
             n->runAction(Spawn::create({seq, Sequence::create({DelayTime::create(0.1f),
                                                                 CallFunc::create([n] { n->stopAllActions(); })})}));
         }, 1},
        {"node removed with cleanup", [](Node* n, int* s) {
             n->runAction(HookAction::create(1.f, s));
             n->scheduleOnce([n](float) { n->removeFromParent(true); }, 0.1f, "rm");
         }, 0},
    };
    for (const auto& c : cases) {
        int stops = 0;
        Node* n = addNode();
        c.run(n, &stops);
        runner.step(90);
        EXPECT_EQ(stops, c.expectedStops) << c.name;
    }
}

TEST_F(ActionTest, SceneCleanupDropsActionsWithoutStopSteps) {
    int stops = 0;
    Node* n = addNode();
    n->runAction(HookAction::create(2.f, &stops));
    director()->replaceScene(Scene::create());
    runner.step(200);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(director()->getActionManager()->size(), 0u);
}

TEST_F(ActionTest, ACallBackCanStopTheSequenceItBelongsTo) {
    Node* n = addNode();
    int after = 0;
    n->runAction(Sequence::create({CallFunc::create([n] { n->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    Node* m = addNode();
    Action* own = nullptr;
    own = Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { m->stopAction(own); }),
                            CallFunc::create([&] { ++after; })});
    m->runAction(own);
    runner.step(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CustomActionSideActionsCountAndSurviveTheirHolder) {
    int stops = 0;
    Node* n = addNode();
    Action* seq = n->runAction(Sequence::create({HookAction::create(0.5f, &stops, true), DelayTime::create(1)}));
    seq->setTag(1);
    runner.step(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);  // the side sequence counts
    n->stopActionByTag(1);
    runner.step(40);
    EXPECT_EQ(n->getTag(), 777);  // the side action still lands at 0.5 s
    EXPECT_EQ(stops, 0);

    // Stopping all of the target's actions cancels the pending side action too.
    Node* m = addNode();
    m->runAction(HookAction::create(0.5f, &stops, true));
    runner.step(10);
    m->stopAllActions();
    runner.step(40);
    EXPECT_NE(m->getTag(), 777);
}

TEST_F(ActionTest, ActionRunDuringTheActionStepIsFirstSteppedInTheNextFrame) {
    Node* n = addNode();
    int64_t started = -1;
    std::vector<float> xs;
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       started = frameNow();
                                       n->runAction(MoveBy::create(0.05f, Vec2(60, 0)));
                                   })}));
    for (int i = 0; i < 10; ++i) {
        runner.step(1);
        xs.push_back(n->getPositionX());
    }
    EXPECT_EQ(started, 6);
    EXPECT_EQ(xs[5], 0.f);   // frame 6: run, not yet stepped
    EXPECT_NEAR(xs[6], 20.f, 1e-3);  // frame 7: one frame of 0.05 s
    EXPECT_NEAR(xs[8], 60.f, 1e-3);  // frame 9: due (6/60 + 0.05)
}

TEST_F(ActionTest, RelativeMovesStackAndFollowANewPlacement) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    n->runAction(JumpBy::create(1.f, Vec2(0, 50), 20, 2));
    n->runAction(MoveBy::create(0.5f, Vec2(0, -10))->reverse());  // +10 in y
    runner.step(30);
    n->setPosition(n->getPosition() + Vec2(1000, 1000));  // placed elsewhere: the moves go on from there
    runner.step(40);
    EXPECT_NEAR(n->getPositionX(), 1100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 1000 + 50 + 10, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AbsoluteTargetsLandExactly) {
    Node* n = addNode();
    n->setPosition(0.1f, 0.7f);
    n->setScale(0.75f * 1.3f);
    n->setRotation(350);
    n->setOpacity(3);
    n->runAction(MoveTo::create(0.7f, Vec2(123.456f, 0.3f)));
    n->runAction(EaseSineOut::create(ScaleTo::create(0.4f, 1.3f)));
    n->runAction(RotateTo::create(0.2f, 10));
    n->runAction(FadeTo::create(0.3f, 251));
    n->runAction(TintTo::create(0.2f, 150, 150, 150));
    runner.step(6);
    // Rotate-to takes the short way across 360.
    EXPECT_GT(n->getRotation(), 350.f - 360.f);
    runner.step(60);
    EXPECT_EQ(n->getPosition(), Vec2(123.456f, 0.3f));
    EXPECT_EQ(n->getScaleX(), 1.3f);
    EXPECT_EQ(n->getRotation(), 10.f);
    EXPECT_EQ(n->getOpacity(), 251);
    EXPECT_EQ(n->getColor(), Color3B(150, 150, 150));
}

TEST_F(ActionTest, StartValuesAreReadAtStartAndFadesTruncate) {
    Node* n = addNode();
    n->setOpacity(0);
    n->runAction(Sequence::create({DelayTime::create(0.5f), FadeIn::create(1.f)}));
    n->setOpacity(100);  // changed before the fade starts: the fade starts from it
    runner.step(31);     // fade starts at frame 30, one frame in
    EXPECT_EQ(n->getOpacity(), uint8_t(100 + 155.0 / 60.0));
    runner.step(59);
    EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(ActionTest, HugeRepeatCountsKeepTime) {
    Node* n = addNode();
    std::vector<int64_t> calls;
    auto* rep = Repeat::create(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { calls.push_back(frameNow()); })}),
                               4294967295u);
    EXPECT_EQ(rep->getTimes(), 4294967295u);
    EXPECT_NEAR(rep->getDurationExact(), 0.2 * 4294967295.0, 1e-3);
    n->runAction(rep);
    auto* slide = Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 4294967294u);
    n->runAction(slide);
    runner.step(6000);
    ASSERT_EQ(calls.size(), 500u);
    for (size_t k = 0; k < calls.size(); ++k) ASSERT_EQ(calls[k], int64_t(12 * (k + 1))) << k;  // on the frame grid
    EXPECT_EQ(slide->getCompletedPasses(), 1000u);
    EXPECT_NEAR(n->getPositionX(), 1000.f, 1e-2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTest, RepeatRunsEachPassesStepsAndEnds) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    runner.step(1);
    EXPECT_EQ(calls, 3);
    int forever = 0;
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++forever; })})));
    runner.step(60);
    EXPECT_EQ(forever, 2);
}

struct EaseCase {
    const char* name;
    std::function<float(float)> f;
    float at, expected;
};

TEST(Easing, CurvesAreExactAtTheEndsAndNotClamped) {
    const EaseCase cases[] = {
        {"sine-out", easing::sineOut, 0.5f, std::sin(float(M_PI) / 4)},
        {"back-in", easing::backIn, 0.2f, 0.04f * (2.70158f * 0.2f - 1.70158f)},
        {"back-out", easing::backOut, 0.8f, 1.f + 0.04f * (2.70158f * -0.2f + 1.70158f)},
        {"bounce-out", easing::bounceOut, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {"elastic-out", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.1f,
         float(std::pow(2.0, -1.0) * std::sin((0.1 - 0.075) * 2 * M_PI / 0.3) + 1.0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.f(0.f), 0.f) << c.name;
        EXPECT_EQ(c.f(1.f), 1.f) << c.name;
        EXPECT_NEAR(c.f(c.at), c.expected, 1e-5) << c.name;
    }
    EXPECT_LT(easing::backIn(0.2f), 0.f);
    EXPECT_GT(easing::backOut(0.8f), 1.f);
    EXPECT_LT(easing::backInOut(0.1f), 0.f);
    EXPECT_GT(easing::backInOut(0.9f), 1.f);
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.f);
}

TEST_F(ActionTest, EasedValuesLeaveTheRange) {
    Node* n = addNode();
    n->runAction(EaseBackIn::create(MoveBy::create(1.f, Vec2(100, 0))));
    float minX = 0;
    for (int i = 0; i < 60; ++i) {
        runner.step(1);
        minX = std::min(minX, n->getPositionX());
    }
    EXPECT_LT(minX, -5.f);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
    auto* elastic = EaseElasticOut::create(ScaleTo::create(0.15f, 2.f));
    EXPECT_EQ(elastic->getPeriod(), 0.3f);
}

TEST_F(ActionTest, ActionsOnANodeNotYetRunningCountFromItsEntry) {
    Node* n = Node::create();
    n->retain();  // held by the test until it joins the scene
    int64_t doneAt = -1;
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { doneAt = frameNow(); })}));
    n->runAction(ScaleTo::create(0.5f, 3.f));
    runner.step(60);
    EXPECT_EQ(doneAt, -1);
    scene->addChild(n);  // at T = 1.0 (frame 60)
    runner.step(29);
    EXPECT_EQ(doneAt, -1);
    runner.step(1);
    EXPECT_EQ(doneAt, 90);
    EXPECT_EQ(n->getScaleX(), 3.f);
    n->release();
}

TEST_F(ActionTest, BusyMarkerIsSeenUntilTheDelayEnds) {
    // An empty 0.5 s delay run in an input callback: a press exactly 30
    // frames later is still refused, one 31 frames later accepted.
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<int64_t> accepted;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        if (layer->getNumberOfRunningActions() != 0) return false;
        accepted.push_back(frameNow());
        layer->runAction(DelayTime::create(0.5f));
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, layer);
    runner.tap(Vec2(10, 10));
    runner.step(1);  // frame 1
    runner.step(29);
    runner.tap(Vec2(10, 10));
    runner.step(1);  // frame 31: 30 frames later
    runner.tap(Vec2(10, 10));
    runner.step(1);  // frame 32
    EXPECT_EQ(accepted, (std::vector<int64_t>{1, 32}));
}

TEST_F(ActionTest, NegativeDurationIsLoggedAndTakenAsZero) {
    LogCapture capture;
    Node* n = addNode();
    n->runAction(MoveTo::create(-1.f, Vec2(4, 4)));
    runner.step(1);
    EXPECT_EQ(n->getPosition(), Vec2(4, 4));
    EXPECT_TRUE(capture.contains("negative"));
    Node* m = addNode();
    Action* a = DelayTime::create(1);
    n->runAction(a);
    m->runAction(a);  // already running elsewhere
    EXPECT_TRUE(capture.contains("already runs"));
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, DirectorPauseFreezesActions) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    runner.step(30);
    runner.pause();
    runner.step(100);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(frameNow(), 30);
    runner.resume();
    runner.step(30);
    EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
}

}  // namespace coretest

namespace coretest {

namespace {
// A frame animation that records which frame it shows, as a sprite-frame
// animation would set pictures.
class FrameRecorder : public FrameAnimationAction {
public:
    static FrameRecorder* create(int frames, float delay, std::vector<std::string>* shown) {
        auto* a = new FrameRecorder;
        a->initWithFrames(frames, delay);
        a->_shown = shown;
        a->autorelease();
        return a;
    }

protected:
    void showFrame(int index) override { _shown->push_back(std::to_string(index) + "@" + std::to_string(frameNow())); }
    std::vector<std::string>* _shown = nullptr;
};
}  // namespace

TEST_F(ActionTest, FrameAnimationShowsFrameKFromStartPlusKDelaysAndKeepsTheLast) {
    Node* n = addNode();
    n->runAction(FrameRecorder::create(3, 0.3f, &j));
    runner.step(80);
    EXPECT_EQ(j, (std::vector<std::string>{"0@1", "1@18", "2@36"}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // The picture-change pattern: a delay, then a one-frame animation, run
    // from a custom start inside a sequence; the frame shows after the delay.
    j.clear();
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([n, this] {
                                       n->runAction(Sequence::create({DelayTime::create(0.f), FrameRecorder::create(1, 0.1f, &j)}));
                                   })}));
    int64_t from = frameNow();
    runner.step(20);
    EXPECT_EQ(j, (std::vector<std::string>{"0@" + std::to_string(from + 6 + 1)}));  // the frame after the call-back
}

}  // namespace coretest

namespace coretest {

// The manager reads each action's chain of active steps ahead of the step:
// every link must be a step its holder keeps, and a sequence's must follow
// the step it runs, also when it is restarted or run again after its end.
TEST_F(ActionTest, ActiveStepsFollowTheRunningStep) {
    Node* n = addNode();
    auto* move = MoveBy::create(0.1f, Vec2(6, 0));
    auto* eased = EaseSineOut::create(move);
    auto* wait = DelayTime::create(0.1f);
    auto* scale = ScaleTo::create(0.1f, 2);
    auto* seq = Sequence::create({eased, wait, scale});
    auto* forever = RepeatForever::create(seq);
    EXPECT_EQ(forever->getActiveStep(), seq);
    EXPECT_EQ(eased->getActiveStep(), move);
    EXPECT_EQ(move->getActiveStep(), nullptr);
    EXPECT_EQ(seq->getActiveStep(), eased);

    n->runAction(forever);
    const Action* expected[] = {eased, wait, scale};
    // Each step lasts 6 frames: frame k runs step (k - 1) / 6 % 3 (frame 0
    // has started the repeat; frame 6 ends the first step and starts the next).
    for (int k = 1; k <= 40; ++k) {
        runner.step(1);
        EXPECT_EQ(seq->getActiveStep(), expected[(k / 6) % 3]) << "frame " << k;
    }
    EXPECT_NEAR(n->getPosition().x, 6.0 * 2 + 6.0 * std::sin(4.0 / 6.0 * M_PI / 2), 1e-4);

    // A finished sequence has none; run again, it starts from its first step.
    RefPtr<Sequence> once = Sequence::create({DelayTime::create(0.05f), ScaleTo::create(0.05f, 1)});
    Node* m = addNode();
    m->runAction(once.get());
    runner.step(10);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(once->getActiveStep(), nullptr);
    m->runAction(once.get());
    EXPECT_NE(once->getActiveStep(), nullptr);
    runner.step(10);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m->getScaleX(), 1.f);

    // An empty sequence has none and completes in its first step.
    auto* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    EXPECT_EQ(empty->getActiveStep(), nullptr);
    m->runAction(empty);
    runner.step(1);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

}  // namespace coretest

namespace coretest {

// The manager keeps each action's waiting time beside it in its list; the
// list is compacted as actions end, and the time must stay with its action.
TEST_F(ActionTest, ANodeTakenOutWithoutCleanupResumesWhereItStoppedAfterOthersEnded) {
    std::vector<Node*> early;
    for (int k = 0; k < 5; ++k) {
        early.push_back(addNode());
        early.back()->runAction(DelayTime::create(0.1f));  // ends in frame 6
    }
    Node* waiting = addNode();
    waiting->runAction(MoveBy::create(1.f, Vec2(60, 0)));  // frames 1..60 while in the scene
    Node* steady = addNode();
    steady->runAction(MoveBy::create(1.f, Vec2(0, 60)));
    waiting->retain();
    runner.step(3);
    waiting->removeFromParent(false);  // paused at 3 frames of 60
    runner.step(20);                   // the delays end and the list is compacted
    for (Node* n : early) EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    scene->addChild(waiting);
    waiting->release();
    EXPECT_NEAR(waiting->getPositionX(), 3.f, 1e-3);
    runner.step(56);
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 1u);
    runner.step(1);  // 3 + 57 = 60 frames in the scene
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(waiting->getPositionX(), 60.f);
    EXPECT_EQ(steady->getPositionY(), 60.f);
    // A node that never ran an action has none to count, stop or look up.
    Node* idle = addNode();
    EXPECT_EQ(idle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(idle->getActionByTag(3), nullptr);
    idle->stopAllActions();
    idle->stopActionByTag(3);
}

namespace {
// Takes its node out of the scene in its only step and then touches it: the
// manager must be holding that node through the step.
class LeaveAndTouch : public ActionInterval {
public:
    static LeaveAndTouch* create() {
        auto* a = new LeaveAndTouch;
        a->initWithDuration(0.f);
        a->autorelease();
        return a;
    }
    void update(float) override {
        _target->removeFromParent();
        _target->setPosition(1, 2);
    }
};
}  // namespace

TEST_F(ActionTest, AnActionBegunAgainOnAnotherNodeKeepsThatNodeAliveThroughItsStep) {
    Node* first = addNode();
    Node* second = addNode();
    runner.step(1);  // the frame's end lets the nodes go from the auto-release pool
    RefPtr<Action> action = LeaveAndTouch::create();
    first->runAction(action.get());
    // As a custom action may restart one of its node's actions, but here on
    // another node, whose only owner is the scene.
    action->begin(second, director()->getTotalTime());
    runner.step(1);  // removes and touches `second` (a fault shows under the address checker)
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(action->isDone());
    // The first node still lists the action it was run with (it was begun
    // elsewhere); it goes while the action lives.
    first->removeFromParent();
}

}  // namespace coretest
