#pragma once
// The headless engine for the application shell's tests: a manual clock in
// frames of 1/60 s, a recording sound backend on that clock, a store in a
// file of its own, a recording host, a log capture and the game's state as
// a fresh process has it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_Fixture.h"

#include "headless/RecordingSoundBackend.h"
#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "App/RecordingHost.h"
#include "App/SceneFactories.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TextureCache.h"
#include "platform/SceneScaling.h"

namespace shelltest {

using namespace engine;

using gametest::director;
using gametest::inputOn;
inline KeyValueStore& store() { return KeyValueStore::getInstance(); }

// A scene with one plain layer.
inline Scene* sceneWithLayer(Layer** layerOut = nullptr) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lumaveil-shell-" + std::to_string(::getpid())) /
              (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtils::getInstance().setWritablePath(dir.string());
        store().open((dir / KeyValueStore::kFileName).string());
        writes.clear();
        store().setWriteObserver([this](const std::string& key, const std::string& value) {
            writes.push_back(key + "=" + value);
        });

        sound = gametest::recordSound();

        resetGlobals();
        setFirstSceneFactory({});
        setLoadingSceneFactory({});
        HostRegistry::getInstance().clear();
        host = std::make_unique<RecordingHost>();
        installSceneAdditions();
        logs.clear();
    }

    void TearDown() override {
        // Factories a test installed must not reach the next test.
        setFirstSceneFactory({});
        setLoadingSceneFactory({});
        store().setWriteObserver({});
        host.reset();
        HostRegistry::getInstance().clear();
        Scene::setDefaultAnchorPoint(Vec2(0.5f, 0.5f));
        SoundEngine::getInstance().setBackend(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        setLogToStderr(true);
    }

    // Runs `scene` as the first scene and steps the frame that enters it
    // (frame 0, T = 0).
    void runFirst(Scene* scene) {
        director()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }

    int64_t frame() const { return runner.frame(); }
    // Steps to the end of frame `n`.
    void stepTo(int64_t n) {
        if (n > runner.frame()) runner.step(int(n - runner.frame()));
    }
    // The frame an event of the recording backend happened in.
    static int64_t frameOf(double time) { return int64_t(time * 60.0 + 0.5); }
    std::vector<RecordingSoundBackend::Event> soundEvents(RecordingSoundBackend::Kind kind) const {
        std::vector<RecordingSoundBackend::Event> out;
        for (const auto& e : sound->events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    std::vector<std::string> writes;
    std::filesystem::path dir;
};

}  // namespace shelltest
