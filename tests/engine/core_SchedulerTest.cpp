/*
 * Drives the engine one frame at a time and checks in which frame, and in what order within a
 * frame, scheduled callbacks run. Nodes and lambdas mostly push lines of the form name.what@frame
 * into the fixture's journal j, runner.step moves the frame count on, and the test then compares
 * the journal with the expected lines. A frame is 1/60 s, so a delay of 0.5 s falls due 30 frames
 * after the request. The cases cover one-shots, repeating timers, per-frame updates, work queued
 * from another thread, pausing and bad arguments.
 */
#include "core_Fixture.h"

#include <thread>

namespace coretest {

namespace {

// A node with member callbacks that note the frame of each call.
class Ticker : public Node {
public:
    // The node comes back autoreleased, so a test that steps frames while it is outside the scene
    // must retain it first and release it at the end.
    static Ticker* create(std::vector<std::string>* journal, const std::string& name) {
        auto* t = new Ticker;
        t->init();
        t->journal = journal;
        t->name = name;
        t->autorelease();
        return t;
    }
    void tick(float) { note("tick"); }
    void once(float) { note("once"); }
    void selfStopping(float) {
        note("step");
        // Stops itself from inside its own callback, after the note, so the fifth call is still
        // recorded and no sixth follows.
        if (++count == 5) unschedule(&Ticker::selfStopping);
    }
    void update(float dt) override {
        lastDt = dt;
        note("update");
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(name + "." + what + "@" + std::to_string(frameNow()));
    }
    std::vector<std::string>* journal = nullptr;
    std::string name;
    int count = 0;
    float lastDt = 0;
};

}  // namespace

using SchedulerTest = CoreTest;

TEST_F(SchedulerTest, AskingAgainForAPendingOneShotKeepsItsTiming) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    t->scheduleOnce(&Ticker::once, 1.0f);
    runner.step(30);
    // At frame 30 a delay of 0.1 s would mean frame 36; the journal shows only frame 60, the time
    // of the first request.
    t->scheduleOnce(&Ticker::once, 0.1f);  // pending: no second one, the first time stands
    EXPECT_TRUE(t->isScheduled(&Ticker::once));
    runner.step(60);
    EXPECT_EQ(j, (std::vector<std::string>{"t.once@60"}));
}

TEST_F(SchedulerTest, WithdrawThenAskAgainMovesTheTime) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    t->scheduleOnce(&Ticker::once, 1.0f);
    runner.step(30);
    t->unschedule(&Ticker::once);
    // With the old request gone the delay counts from now: 30 + 60 is frame 90, within the 100
    // frames stepped in all.
    t->scheduleOnce(&Ticker::once, 1.0f);
    runner.step(70);
    EXPECT_EQ(j, (std::vector<std::string>{"t.once@90"}));
}

TEST_F(SchedulerTest, DelayZeroFiresInTheNextFrameNeverTheSameOne) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    // Asked for during the timer step of frame 3: runs at frame 4.
    t->scheduleOnce([t](float) { t->scheduleOnce(&Ticker::once, 0.f); }, 0.05f, "asker");
    runner.step(6);
    EXPECT_EQ(j, (std::vector<std::string>{"t.once@4"}));
}

TEST_F(SchedulerTest, RepeatingTimerStaysOnTheFrameGridAndCanStopItself) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    t->schedule(&Ticker::selfStopping, 0.2f);
    // 0.2 s is 12 frames, so five calls end at frame 60; the other 140 frames show that nothing
    // follows.
    runner.step(200);
    EXPECT_EQ(j, (std::vector<std::string>{"t.step@12", "t.step@24", "t.step@36", "t.step@48", "t.step@60"}));
    EXPECT_FALSE(t->isScheduled(&Ticker::selfStopping));

    // Over many calls: no drift.
    int calls = 0;
    int64_t last = 0;
    // Starts at frame 200, so call 1000 is due at 200 + 12 * 1000 = 12200. The lambda holds
    // references to locals, so no frame may be stepped once they are out of scope.
    t->schedule([&](float) { ++calls; last = frameNow(); }, 0.2f, "long");
    runner.step(12 * 1000);
    EXPECT_EQ(calls, 1000);
    EXPECT_EQ(last, 200 + 12 * 1000);
}

TEST_F(SchedulerTest, RepeatCountsAndFirstDelay) {
    std::vector<int64_t> at;
    Node* n = addNode();
    // The 2 counts repeats after the first call, which makes three: 1.0 s is frame 60, then 0.5 s
    // or 30 frames between calls.
    n->schedule([&](float) { at.push_back(frameNow()); }, 0.5f, 2, 1.0f, "three");
    runner.step(200);
    EXPECT_EQ(at, (std::vector<int64_t>{60, 90, 120}));
}

TEST_F(SchedulerTest, TiesGoInTheOrderTheirCurrentDueTimesWereSet) {
    // A 1.0 s clock asked for before a 5.0 s timer: at 5 s the 5.0 s one
    // (armed at 0 s) fires before the clock (re-armed at 4 s).
    Node* n = addNode();
    n->schedule([&](float) { j.push_back("clock@" + std::to_string(frameNow())); }, 1.0f, "clock");
    n->schedule([&](float) { j.push_back("idle@" + std::to_string(frameNow())); }, 5.0f, "idle");
    runner.step(300);
    // Five clock calls (60, 120, 180, 240, 300) and one idle call; the assertion also guards the
    // indexing below.
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[4], "idle@300");
    EXPECT_EQ(j[5], "clock@300");

    // Timers first asked for in one frame keep the order of the calls.
    std::vector<std::string> k;
    for (const char* name : {"c", "a", "b"}) n->scheduleOnce([&k, name](float) { k.push_back(name); }, 0.25f, name);
    runner.step(20);
    EXPECT_EQ(k, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(SchedulerTest, UpdatesRunInSchedulingOrderEvenIfTheNodeRunsLater) {
    Ticker* early = Ticker::create(&j, "early");  // not in the scene yet
    early->retain();
    early->scheduleUpdate();
    Ticker* late = Ticker::create(&j, "late");
    scene->addChild(late);
    late->scheduleUpdate();
    runner.step(1);
    scene->addChild(early);
    runner.step(1);
    // early asked first but is skipped in frame 1 while outside the scene. It keeps its place, so
    // in frame 2 it goes ahead of late.
    EXPECT_EQ(j, (std::vector<std::string>{"late.update@1", "early.update@2", "late.update@2"}));
    EXPECT_FLOAT_EQ(early->lastDt, 1.f / 60.f);
    early->unscheduleUpdate();
    runner.step(1);
    EXPECT_EQ(j.back(), "late.update@3");
    early->release();
}

TEST_F(SchedulerTest, TimersOnANodeNotRunningCountFromItsEntryAndDieWithCleanup) {
    Ticker* t = Ticker::create(&j, "t");
    t->retain();
    t->scheduleOnce(&Ticker::once, 1.0f);
    runner.step(30);
    scene->addChild(t);  // enters at frame 30
    // Reaches frame 89, one short of 30 + 60 = 90; the 30 frames spent outside the scene do not
    // count.
    runner.step(59);
    EXPECT_TRUE(j.empty());
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"t.once@90"}));

    t->schedule(&Ticker::tick, 1.0f);
    t->removeFromParent(true);
    scene->addChild(t);
    runner.step(120);
    EXPECT_EQ(j.size(), 1u);  // the cleanup dropped the repeating tick
    t->release();
}

TEST_F(SchedulerTest, CancelFromAnotherObjectAndCancelAll) {
    Ticker* face = Ticker::create(&j, "face");
    scene->addChild(face);
    face->schedule(&Ticker::tick, 0.5f);
    face->scheduleOnce(&Ticker::once, 0.5f);
    face->scheduleUpdate();
    Node* level = addNode();
    // 0.1 s is frame 6, ahead of the first tick at frame 30, so that tick never reaches the
    // journal.
    level->scheduleOnce([face](float) { face->unschedule(&Ticker::tick); }, 0.1f, "cancel");
    runner.step(31);
    EXPECT_NE(std::find(j.begin(), j.end(), "face.once@30"), j.end());
    face->unscheduleAllCallbacks();
    size_t seen = j.size();
    runner.step(60);
    EXPECT_EQ(j.size(), seen);
    EXPECT_EQ(std::count(j.begin(), j.end(), "face.tick@30"), 0);
}

TEST_F(SchedulerTest, EveryFrameCallbackRunsOncePerFrameAtTheTimerStep) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    t->schedule(&Ticker::tick);
    t->scheduleOnce(&Ticker::once, 0.05f);
    runner.step(3);
    // At frame 3 both are due now; the one-shot's due time was set first.
    EXPECT_EQ(j, (std::vector<std::string>{"t.tick@1", "t.tick@2", "t.once@3", "t.tick@3"}));
}

TEST_F(SchedulerTest, WorkFromOtherThreadsRunsAtStepTwoBeforeInput) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        j.push_back("touch@" + std::to_string(frameNow()));
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, layer);
    runner.touchDown(Vec2(1, 1));
    std::thread worker([&] {
        director()->getScheduler()->performFunctionInMainThread([&] { j.push_back("work@" + std::to_string(frameNow())); });
    });
    // Joining first makes sure the work is queued before the frame starts. It was queued after the
    // touch and still runs ahead of it.
    worker.join();
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"work@1", "touch@1"}));
}

TEST_F(SchedulerTest, OneFrameRunsItsStepsInOrder) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    // The timer step of frame 1 sets up one of each for frame 2.
    t->scheduleOnce([&](float) {
        t->runAction(CallFunc::create([&] { j.push_back("action@" + std::to_string(frameNow())); }));
        t->scheduleUpdate();
        t->scheduleOnce(&Ticker::once, 0.f);
        director()->getScheduler()->performFunctionInMainThread([&] { j.push_back("queued@" + std::to_string(frameNow())); });
    }, 0.f, "setup");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        j.push_back("input@" + std::to_string(frameNow()));
        return false;
    };
    input()->addEventListenerWithSceneGraphPriority(l, t);
    runner.step(1);
    runner.touchDown(Vec2(5, 5));
    runner.step(1);
    t->unscheduleUpdate();
    EXPECT_EQ(j, (std::vector<std::string>{"queued@2", "input@2", "action@2", "t.update@2", "t.once@2"}));
}

TEST_F(SchedulerTest, PauseStopsTheClock) {
    Ticker* t = Ticker::create(&j, "t");
    scene->addChild(t);
    t->scheduleOnce(&Ticker::once, 0.5f);
    runner.step(10);
    runner.pause();
    runner.step(50);
    EXPECT_EQ(director()->getTotalTime(), 10.0 / 60.0);
    runner.resume();
    // 10 frames before the pause and 19 after it make 29; the 50 steps while paused add nothing,
    // so frame 30 comes with the next step.
    runner.step(19);
    EXPECT_TRUE(j.empty());
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"t.once@30"}));
    // T comes from the integer frame count.
    runner.step(570);
    EXPECT_EQ(director()->getTotalTime(), 10.0);
}

TEST_F(SchedulerTest, BadRequestsAreLogged) {
    LogCapture capture;
    director()->getScheduler()->schedule([](float) {}, nullptr, CallbackId::fromKey("x"), 1, 0, 0);
    Node* n = addNode();
    int calls = 0;
    // A negative delay is logged but the request is not dropped: the callback still runs, in the
    // very next frame.
    n->scheduleOnce([&](float) { ++calls; }, -3.f, "neg");
    runner.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.contains("null target"));
    EXPECT_TRUE(capture.contains("negative delay"));
}

}  // namespace coretest
