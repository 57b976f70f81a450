#pragma once
// Shared fixture for the engine-core tests: a headless runner with a running
// scene; frame 0 has entered it, so the test body runs at T = 0 between
// frames 0 and 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/HeadlessRunner.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace coretest {

using namespace engine;

inline Director* director() { return Director::getInstance(); }
inline EventDispatcher* input() { return director()->getEventDispatcher(); }
inline int64_t frameNow() { return director()->getFrameIndex(); }

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        scene = Scene::create();
        director()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(director()->getRunningScene(), scene);
        ASSERT_EQ(frameNow(), 0);
    }
    void TearDown() override { setLogToStderr(true); }

    // A running node of the scene.
    Node* addNode(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene)->addChild(n);
        return n;
    }

    std::vector<std::string> j;  // journal; outlives the runner's final reset
    HeadlessRunner runner;
    Scene* scene = nullptr;
};

// A scene that records its lifecycle calls with the frame they came in.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* s = new RecordingScene;
        s->init();
        s->_journal = journal;
        s->_name = name;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }
    void note(const std::string& what) {
        if (_journal) _journal->push_back(_name + ":" + what + "@" + std::to_string(frameNow()));
    }

private:
    std::vector<std::string>* _journal = nullptr;
    std::string _name;
};

}  // namespace coretest
