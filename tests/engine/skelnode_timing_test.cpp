#include <vector>

#include "engine/Actions.h"
#include "engine/Scheduler.h"
#include "skelnode_fixture.h"

using namespace skelnode_test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records the world rotation of a bone in its own per-frame update.
class BoneWatcher : public Node {
public:
    static BoneWatcher* create(SkeletonNode* skeleton) {
        auto* w = new BoneWatcher;
        w->init();
        w->_skeleton = skeleton;
        w->autorelease();
        return w;
    }
    void update(float) override { seen.push_back(_skeleton->findBone("lower")->getWorldRotationX()); }
    std::vector<float> seen;

private:
    SkeletonNode* _skeleton = nullptr;
};

}  // namespace

// "pose" turns the lower bone from 0 to 40 degrees over 2 s.
TEST_F(SkeletonNodeTest, SixtyUpdatesInARunningScenePlayOneSecond) {
    SkeletonNode* node = addSkeleton();
    TrackEntry* entry = node->setAnimation(0, "pose", false);
    ASSERT_NE(entry, nullptr);
    SkeletonNode* fast = addSkeleton();
    fast->setTimeScale(2.f);
    fast->setAnimation(0, "pose", false);
    EXPECT_FLOAT_EQ(node->findBone("lower")->rotation, 0.f);  // nothing moves before the first update

    runner.step(59);
    EXPECT_NEAR(trackTime(node), 59 * kFrame, 1e-6);
    runner.step(1);
    EXPECT_NEAR(trackTime(node), 1.0, 1e-6);
    EXPECT_NEAR(trackTime(fast), 2.0, 1e-6);
    EXPECT_NEAR(node->findBone("lower")->rotation, 20.f, 1e-3f);
    EXPECT_NEAR(node->findBone("lower")->getWorldRotationX(), 20.f, 1e-3f);  // world values follow

    runner.step(61);
    EXPECT_EQ(node->getCurrent(0), entry);  // finished, holds its last pose
    EXPECT_TRUE(entry->isComplete());
    EXPECT_NEAR(node->findBone("lower")->rotation, 40.f, 1e-3f);
}

TEST_F(SkeletonNodeTest, WaitsUntilRunningFreezesWithPauseAndStopsAfterCleanup) {
    RefPtr<SkeletonNode> node = SkeletonNode::createWithData(data.get());
    node->setAnimation(0, "pose", false);
    runner.step(10);
    EXPECT_EQ(trackTime(node.get()), 0.0);

    scene->addChild(node.get());
    runner.step(30);
    EXPECT_NEAR(trackTime(node.get()), 0.5, 1e-6);

    runner.pause();
    runner.step(10);
    EXPECT_NEAR(trackTime(node.get()), 0.5, 1e-6);
    runner.resume();
    runner.step(6);
    EXPECT_NEAR(trackTime(node.get()), 0.6, 1e-6);

    // Out of the scene without cleanup it holds, and goes on when back.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    node->removeFromParent(false);
    EXPECT_FALSE(scheduler->isUpdateScheduled(node.get()));
    runner.step(5);
    EXPECT_NEAR(trackTime(node.get()), 0.6, 1e-6);
    scene->addChild(node.get());
    EXPECT_TRUE(scheduler->isUpdateScheduled(node.get()));
    runner.step(6);
    EXPECT_NEAR(trackTime(node.get()), 0.7, 1e-6);

    node->removeFromParent(true);
    EXPECT_FALSE(scheduler->isUpdateScheduled(node.get()));
    runner.step(10);
    EXPECT_NEAR(trackTime(node.get()), 0.7, 1e-6);
}

// An update scheduled before the skeleton entered the scene (a bone follower
// made in an initialiser) runs first and sees the previous frame's bones; one
// scheduled after sees the current frame's.
TEST_F(SkeletonNodeTest, UpdatesScheduledBeforeEnteringSeeTheBonesOneFrameBehind) {
    RefPtr<SkeletonNode> node = SkeletonNode::createWithData(data.get());
    BoneWatcher* early = BoneWatcher::create(node.get());
    node->addChild(early);
    early->scheduleUpdate();
    node->setAnimation(0, "pose", false);
    scene->addChild(node.get());
    BoneWatcher* late = BoneWatcher::create(node.get());
    scene->addChild(late);
    late->scheduleUpdate();

    runner.step(3);
    const float perFrame = 40.f / 120.f;
    ASSERT_EQ(early->seen.size(), 3u);
    ASSERT_EQ(late->seen.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_NEAR(early->seen[size_t(f)], perFrame * float(f), 1e-4f) << "frame " << f + 1;
        EXPECT_NEAR(late->seen[size_t(f)], perFrame * float(f + 1), 1e-4f) << "frame " << f + 1;
    }
}

// "idle" loops every 0.5 s (30 frames): an entry queued in its first cycle
// starts at the end of that cycle, not at once.
TEST_F(SkeletonNodeTest, QueuedBehindALoopStartsAtTheEndOfTheCycle) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "idle", true);
    runner.step(10);
    TrackEntry* queued = node->addAnimation(0, "pose", false, 0.f);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(node->getCurrent(0)->getNext(), queued);

    runner.step(19);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "idle");
    runner.step(1);
    EXPECT_EQ(node->getCurrent(0), queued);
    EXPECT_NEAR(trackTime(node), 0.0, 1e-6);
    EXPECT_EQ(queued->getNext(), nullptr);
}

// A delay run on the skeleton is the game's busy marker: it counts as a
// running action up to the frame in which the delay ends, and the call-back
// after it runs in that frame. Stopping the node's actions leaves the tracks.
TEST_F(SkeletonNodeTest, RunsActionsLikeAnyNode) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "idle", true);
    int64_t calledAt = -1;
    node->runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([&] { calledAt = Director::getInstance()->getFrameIndex(); })}));
    node->runAction(DelayTime::create(1.f));

    runner.step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(calledAt, -1);
    runner.step(1);
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    runner.step(6);
    EXPECT_NEAR(trackTime(node), 36 * kFrame, 1e-6);
}
