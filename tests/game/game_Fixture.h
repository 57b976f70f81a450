#pragma once
// What the game's test fixtures share: the director and its input switch,
// the scene on show, a recording sound backend on the frame clock and what
// it heard, the launch state of the tall screen and a fresh store per test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/RecordingSoundBackend.h"
#include "App/Globals.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"

namespace gametest {

using namespace engine;

inline Director* director() { return Director::getInstance(); }
inline EventDispatcher* input() { return director()->getEventDispatcher(); }
inline bool inputOn() { return input()->isEnabled(); }
// The frame (of 1/60 s) a clock time falls in.
inline int64_t frameOf(double time) { return int64_t(std::llround(time * 60.0)); }

// The scene that runs on its own or comes in through a transition.
inline Scene* shownScene() {
    Scene* running = director()->getRunningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(running)) return t->getInScene();
    return running;
}
// The first child of `scene` that is a T, or null.
template <class T>
T* layerIn(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}
template <class T>
T* shown() {
    return layerIn<T>(shownScene());
}

// A fresh sound engine on a recording backend that stamps events with the
// director's clock; the backend stays owned by the engine.
inline RecordingSoundBackend* recordSound() {
    auto backend = std::make_unique<RecordingSoundBackend>([] { return director()->getTotalTime(); });
    RecordingSoundBackend* recording = backend.get();
    SoundEngine::getInstance().reset();
    SoundEngine::getInstance().setBackend(std::move(backend));
    return recording;
}
// The frames in which `file` was played as an effect.
inline std::vector<int64_t> effectFrames(const RecordingSoundBackend& sound, const std::string& file) {
    std::vector<int64_t> frames;
    for (const auto& e : sound.events())
        if (e.kind == RecordingSoundBackend::Kind::PlayEffect && e.file == file) frames.push_back(frameOf(e.time));
    return frames;
}
inline int stopAllCount(const RecordingSoundBackend& sound) {
    int n = 0;
    for (const auto& e : sound.events()) n += e.kind == RecordingSoundBackend::Kind::StopAll;
    return n;
}

// The game state launch leaves on the tall screen, from a fresh process.
inline void launchTallScreen() {
    resetGlobals();
    isIphone5 = true;
    I5_Width = 120;
    BtnScaleY = 0.8f;
}

// Opens an empty store of the running test's own in `folder` under the
// build tree; returns its path.
inline std::string openFreshStore(const std::string& folder) {
    std::string dir = std::string(LUMAVEIL_BINARY_DIR) + "/" + folder;
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    std::filesystem::remove(path);
    KeyValueStore::getInstance().open(path);
    return path;
}

}  // namespace gametest
