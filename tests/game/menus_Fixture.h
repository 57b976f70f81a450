#pragma once
// Shared fixture for the menu tests: the headless engine with the game's
// scene additions, a recording sound backend and a recording host on the
// frame clock, a fresh key-value store and game state, and a seeded random
// source. `start` runs a scene as the first scene; frame 0 enters it, so a
// test body then runs at T = 0 between frames 0 and 1.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_Fixture.h"

#include "headless/RecordingSoundBackend.h"
#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace menustest {

using namespace engine;

using gametest::director;
using gametest::frameOf;
using gametest::input;
// The layer of a scene (its first child that is a T), or null.
using gametest::layerIn;
// The scene that runs on its own or comes in through a transition, and its layer.
using gametest::shown;
using gametest::shownScene;

struct HostCall {
    int64_t frame;
    std::string what;  // "<method>" or "<method> <argument>"
};

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();

        gametest::launchTallScreen();
        storePath = gametest::openFreshStore("menus-test-store");

        Random::seedAll(20261226u);
        recordHost();
    }
    void TearDown() override {
        HostRegistry::getInstance().clear();
        setLogToStderr(true);
    }

    void recordHost() {
        HostRegistry& host = HostRegistry::getInstance();
        host.clear();
        auto add = [&](const char* cls, const char* name, const char* sig) {
            std::string method = name;
            host.registerMethod(cls, name, sig, [this, method](const std::string* argument) {
                hostCalls.push_back({runner.frame(), argument ? method + " " + *argument : method});
            });
        };
        for (const char* m : {"getInstance", "showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"})
            add(hostclass::ACTIVITY, m, hostsig::NO_ARGUMENTS);
        add(hostclass::PROMOTION, "showInterstitialAd", hostsig::NO_ARGUMENTS);
        add(hostclass::BRIDGE, "taskbarRemoveCallback", hostsig::NO_ARGUMENTS);
        add(hostclass::ANALYTICS, "setTrackerWithTrackingId", hostsig::STRING_ARGUMENT);
        add(hostclass::ANALYTICS, "sendScreen", hostsig::STRING_ARGUMENT);
    }

    // Runs `scene` as the first scene and steps frame 0, which enters it.
    void start(Scene* scene) {
        director()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(runner.frame(), 0);
    }

    int64_t frame() const { return runner.frame(); }
    // Steps to the end of frame `n`.
    void stepTo(int64_t n) {
        if (n > runner.frame()) runner.step(int(n - runner.frame()));
    }
    // Steps until the predicate holds after a frame; that frame, or -1.
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            runner.step(1);
            if (holds()) return runner.frame();
        }
        return -1;
    }

    // The pending transition of kind T, or null.
    template <class T>
    static T* pendingTransition() {
        return dynamic_cast<T*>(director()->getNextScene());
    }

    // A tap on the middle of a node, delivered (and stepped) in the next frame.
    void tapOn(const Node* node) {
        runner.tap(HeadlessRunner::centreOf(node));
        runner.step(1);
    }
    void tapAt(const Vec2& point) {
        runner.tap(point);
        runner.step(1);
    }
    void backKey() {
        runner.keyRelease(KeyCode::BACK);
        runner.step(1);
    }

    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    std::vector<int64_t> hostFrames(const std::string& what) const {
        std::vector<int64_t> frames;
        for (const auto& c : hostCalls)
            if (c.what == what) frames.push_back(c.frame);
        return frames;
    }
    std::vector<std::string> hostCallNames() const {
        std::vector<std::string> names;
        for (const auto& c : hostCalls) names.push_back(c.what);
        return names;
    }

    std::vector<HostCall> hostCalls;  // outlives the runner's final reset
    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    LogCapture logs;
    std::string storePath;
};

}  // namespace menustest
