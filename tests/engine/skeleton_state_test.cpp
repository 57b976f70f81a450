#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SkeletonInstance.h"
#include "skeleton_fixture.h"

using namespace engine;
namespace fx = skeleton_fixture;

namespace {

constexpr float kFrame = 1.f / 60.f;

class SkeletonTracks : public ::testing::Test {
protected:
    void SetUp() override {
        RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(fx::kAtlas);
        data = SkeletonData::createFromJson(fx::skeletonJson(), atlas.get(), 1.f, "fixture.json");
        skeleton = std::make_unique<SkeletonInstance>(data.get());
    }

    // Steps frames until the track's current animation is `name`; returns
    // the frame number (1-based) or -1 after `limit` frames.
    int framesUntil(int track, const std::string& name, int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            skeleton->update(kFrame);
            TrackEntry* e = skeleton->getCurrent(track);
            if (e && e->getAnimationName() == name) return f;
        }
        return -1;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) skeleton->update(kFrame);
    }

    RefPtr<SkeletonData> data;
    std::unique_ptr<SkeletonInstance> skeleton;
};

}  // namespace

TEST_F(SkeletonTracks, AddOnAnEmptyTrackStartsAtOnceAndTracksMaySkipIndices) {
    TrackEntry* e = skeleton->addAnimation(1, "idle", true, 0.f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(skeleton->getCurrent(1), e);
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(e->getAnimationName(), "idle");
    EXPECT_TRUE(e->getLoop());
    EXPECT_EQ(e->getNext(), nullptr);
    step(15);  // 0.25 s into a 0 -> 20 degree turn over 0.5 s
    EXPECT_NEAR(skeleton->findBone("upper")->rotation, 10.f, 1e-3f);
}

TEST_F(SkeletonTracks, QueuedEntryStartsAtTheEndOfTheRunningLoopCycle) {
    struct Case {
        int queuedAtFrame;  // frames of the looping 0.5 s "idle" played before queueing
        int startsAfter;    // further frames until "pose" is current
        int boundaryFrame;  // the cycle end it started at
    };
    // Queued inside the first cycle it waits for frame 30; queued 20 frames
    // into the second cycle it waits for frame 60. A queue made exactly on a
    // boundary counts the cycle just played as ended: it starts next frame.
    const Case cases[] = {{0, 30, 30}, {10, 20, 30}, {50, 10, 60}, {30, 1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queuedAtFrame);
        skeleton->clearTracks();
        skeleton->setAnimation(0, "idle", true);
        step(c.queuedAtFrame);
        TrackEntry* queued = skeleton->addAnimation(0, "pose", false, 0.f);
        EXPECT_EQ(skeleton->getCurrent(0)->getNext(), queued);
        EXPECT_EQ(framesUntil(0, "pose"), c.startsAfter);
        // Time past the boundary carries into the new entry.
        TrackEntry* now = skeleton->getCurrent(0);
        EXPECT_NEAR(now->getTrackTime(), (c.queuedAtFrame + c.startsAfter - c.boundaryFrame) / 60.0, 1e-5);
        EXPECT_EQ(now->getNext(), nullptr);
    }
}

TEST_F(SkeletonTracks, QueuedEntryStartsWhenANonLoopingOneEndsAndChainsKeepTime) {
    skeleton->setAnimation(0, "pose", false);  // 2.0 s
    skeleton->addAnimation(0, "idle", false, 0.f);  // behind it: 0.5 s
    skeleton->addAnimation(0, "swing", false, 0.f);  // behind that: 1.5 s
    EXPECT_EQ(framesUntil(0, "idle"), 120);
    EXPECT_EQ(framesUntil(0, "swing"), 30);
    // Finished and nothing queued: stays current, holding its last pose.
    step(200);
    TrackEntry* last = skeleton->getCurrent(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getAnimationName(), "swing");
    EXPECT_TRUE(last->isComplete());
    EXPECT_NEAR(skeleton->findBone("upper")->rotation, 90.f, 1e-3f);
    // Queued behind a finished entry: starts on the next frame.
    skeleton->addAnimation(0, "idle", true, 0.f);
    EXPECT_EQ(framesUntil(0, "idle"), 1);
}

TEST_F(SkeletonTracks, PositiveDelayCountsFromTheStartOfTheEntryBefore) {
    skeleton->setAnimation(0, "idle", true);
    step(6);
    skeleton->addAnimation(0, "pose", false, 0.25f);
    EXPECT_EQ(framesUntil(0, "pose"), 9);  // 15 frames after "idle" began
    // On an empty track the delay holds the start back; nothing is posed meanwhile.
    skeleton->clearTracks();
    skeleton->getPose().setToSetupPose();
    TrackEntry* late = skeleton->addAnimation(2, "idle", true, 0.5f);
    step(15);
    EXPECT_LT(late->getTrackTime(), 0.0);
    EXPECT_FLOAT_EQ(skeleton->findBone("upper")->rotation, 0.f);
    step(30);
    EXPECT_NEAR(skeleton->findBone("upper")->rotation, 10.f, 1e-3f);
}

TEST_F(SkeletonTracks, SetDiscardsTheQueue) {
    skeleton->setAnimation(1, "idle", true);
    skeleton->addAnimation(1, "pose", false, 0.f);
    skeleton->addAnimation(1, "swing", false, 0.f);
    TrackEntry* e = skeleton->setAnimation(1, "swing", false);
    EXPECT_EQ(skeleton->getCurrent(1), e);
    EXPECT_EQ(e->getNext(), nullptr);
    EXPECT_EQ(e->getTrackTime(), 0.0);
    EXPECT_EQ(framesUntil(1, "pose", 300), -1);
}

TEST_F(SkeletonTracks, ClearKeepsThePoseAndPlaysNothingUntilSet) {
    skeleton->setAnimation(1, "swing", false);
    step(30);
    const float rotation = skeleton->findBone("upper")->rotation;
    const float lowerX = skeleton->findBone("lower")->getWorldX();
    skeleton->findSlot("handSlot")->color.a = 0.25f;
    skeleton->clearTracks();
    step(30);
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(skeleton->findBone("upper")->rotation, rotation);
    EXPECT_FLOAT_EQ(skeleton->findBone("lower")->getWorldX(), lowerX);
    EXPECT_FLOAT_EQ(skeleton->findSlot("handSlot")->color.a, 0.25f);
    // Queueing on the cleared track starts at once.
    skeleton->addAnimation(1, "idle", false, 0.f);
    EXPECT_EQ(skeleton->getCurrent(1)->getAnimationName(), "idle");
}

TEST_F(SkeletonTracks, UnknownNamesAndBadTracksLeaveTheTrackAsItWas) {
    TrackEntry* idle = skeleton->setAnimation(0, "idle", true);
    LogCapture logs;
    EXPECT_EQ(skeleton->setAnimation(0, "Idle", true), nullptr);
    EXPECT_EQ(skeleton->addAnimation(0, "nope", false, 0.f), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(skeleton->addAnimation(AnimationState::kMaxTracks, "idle", true, 0.f), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0), idle);
    EXPECT_EQ(idle->getNext(), nullptr);
    EXPECT_TRUE(logs.contains("no animation named \"Idle\""));
    EXPECT_TRUE(logs.contains("no animation named \"nope\""));
    EXPECT_EQ(logs.count("refused"), 2);
    EXPECT_EQ(skeleton->findBone("elbow"), nullptr);
    EXPECT_EQ(skeleton->findSlot("hat"), nullptr);
    EXPECT_TRUE(logs.contains("no bone named \"elbow\""));
    EXPECT_TRUE(logs.contains("no slot named \"hat\""));
}

TEST_F(SkeletonTracks, AMissingAnimationAskedForEveryFrameIsLoggedOncePerSkeletonAndName) {
    LogCapture logs;
    SkeletonInstance other(data.get());  // the same skeleton, placed twice
    for (int frame = 0; frame < 600; ++frame) {
        skeleton->setAnimation(0, "blink", false);
        skeleton->addAnimation(1, "blink", true, 0.f);
        other.setAnimation(0, "blink", false);
        skeleton->setAnimation(2, "wave", true);
        skeleton->update(kFrame);
    }
    EXPECT_EQ(logs.count("no animation named \"blink\""), 1);
    EXPECT_EQ(logs.count("no animation named \"wave\""), 1);
    EXPECT_EQ(logs.lines().size(), 2u);
    // Another skeleton without it says so for itself.
    RefPtr<SkeletonData> second =
        SkeletonData::createFromJson(fx::skeletonJson(), data->getAtlas(), 1.f, "second.json");
    SkeletonInstance elsewhere(second.get());
    elsewhere.setAnimation(0, "blink", false);
    EXPECT_EQ(logs.count("Skeleton second.json: no animation named \"blink\""), 1);
}

TEST_F(SkeletonTracks, HigherTracksOverrideLowerOnesOnTheSameBone) {
    skeleton->setAnimation(0, "idle", true);   // upper: 0 -> 20
    skeleton->setAnimation(3, "swing", false);  // upper: 0 -> 90
    step(30);
    EXPECT_NEAR(skeleton->findBone("upper")->rotation, 45.f, 1e-3f);
}
