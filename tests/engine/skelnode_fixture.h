#pragma once
// Skeleton-node tests: the runtime's small fixture skeleton, shared by every
// node a test builds, and a headless runner whose scene is running (frame 0
// has entered it, so a test body runs at T = 0 between frames 0 and 1).

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "skeleton_fixture.h"

namespace skelnode_test {

using namespace engine;

class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(skeleton_fixture::kAtlas, "fixture.atlas");
        data = SkeletonData::createFromJson(skeleton_fixture::skeletonJson(), atlas.get(), 1.f, "fixture.json");
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(Director::getInstance()->getFrameIndex(), 0);
    }
    void TearDown() override { setLogToStderr(true); }

    SkeletonNode* addSkeleton() {
        SkeletonNode* node = SkeletonNode::createWithData(data.get());
        scene->addChild(node);
        return node;
    }
    static double trackTime(SkeletonNode* node, int track = 0) {
        TrackEntry* e = node->getCurrent(track);
        return e ? e->getTrackTime() : -1.0;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    RefPtr<SkeletonData> data;
};

}  // namespace skelnode_test
