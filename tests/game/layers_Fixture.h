#pragma once
// Shared fixture for the shared-layer tests: the headless engine with a
// running scene and a level layer in it, a recording sound backend on the
// frame clock, a log capture and the process-wide game state reset. Frame 0
// has entered the scene, so a test body starts at T = 0 between frames 0
// and 1.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_Fixture.h"

#include "headless/RecordingSoundBackend.h"
#include "Layers/LayersCommon.h"
#include "engine/EventListenerTouch.h"
#include "engine/HeadlessRunner.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace layerstest {

using namespace engine;

using gametest::director;
using gametest::input;

// The game state a fresh process starts with, after launch has set the
// tall-screen layout.
inline void resetGameState() {
    resetGlobals();
    isIphone5 = true;
    I5_Height = 44;
    I5_Width = 120;
}

// A level layer that counts the touches it sees.
class CountingLayer : public Layer {
public:
    static CountingLayer* create() {
        auto* l = new CountingLayer;
        l->init();
        l->addTouchListenerForHooks(false);
        l->autorelease();
        return l;
    }
    bool onTouchesBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    void tickTock(float) { ++ticks; }
    int began = 0;
    int ticks = 0;
};

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        sound = gametest::recordSound();
        resetGameState();
        Random::seedAll(20261226u);
        scene = Scene::create();
        level = CountingLayer::create();
        scene->addChild(level);
        director()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(runner.frame(), 0);
        logs.clear();
    }
    void TearDown() override { setLogToStderr(true); }

    int64_t frame() const { return runner.frame(); }

    // Steps until the predicate holds after a frame; that frame, or -1.
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            runner.step(1);
            if (holds()) return runner.frame();
        }
        return -1;
    }
    // Steps to the end of frame `n`.
    void stepTo(int64_t n) {
        if (n > runner.frame()) runner.step(int(n - runner.frame()));
    }

    // The frames in which `file` was played as an effect.
    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int stopAllCount() const { return gametest::stopAllCount(*sound); }

    // A tap on the middle of a node, delivered (and stepped) in the next frame.
    void tapOn(const Node* node) {
        runner.tap(HeadlessRunner::centreOf(node));
        runner.step(1);
    }
    void tapAt(const Vec2& point) {
        runner.tap(point);
        runner.step(1);
    }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    LogCapture logs;
    Scene* scene = nullptr;
    CountingLayer* level = nullptr;
};

}  // namespace layerstest
