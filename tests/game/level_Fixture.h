#pragma once
// What every level's fixture shares: the headless engine with the game's
// scene additions, a recording sound backend and host, a fresh store, the
// game state launch and the level list leave, and a seeded random source.
// A blank scene runs in frame 0.
//
// The clock: every step goes through `stepFrames`, which notes the first
// frame each of the level's finish flags is seen set in, every change of the
// input switch, and whatever else the level watches (`noteFrame`).
// Touches are given in the coordinates of the level's own layer
// (`touchLayer`, the numbers the scenes test against; screen points when it
// is null) and each is delivered in a frame of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_Fixture.h"

#include "headless/RecordingSoundBackend.h"
#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "App/RecordingHost.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"

namespace gametest {

// What a level's tests call by its own name (`using namespace gametest::names;`).
namespace names {
using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::layerIn;
using gametest::shown;
using gametest::shownScene;
}  // namespace names

class LevelTest : public ::testing::Test {
public:  // the step tables drive it from outside
    using Changes = std::vector<std::pair<int64_t, bool>>;

    // `storeFolder` empty: the level's tests open no store.
    LevelTest(int level, std::string storeFolder) : levelNumber(level), storeFolder(std::move(storeFolder)) {}

    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = recordSound();
        // As launch and the level list leave the game on the way into the level.
        launchTallScreen();
        I5_Height = 44;
        whichLevel = levelNumber;
        var_i = levelNumber;
        if (!storeFolder.empty()) storePath = openFreshStore(storeFolder);
        Random::seedAll(20261226u);
        HostRegistry::getInstance().clear();
        host = std::make_unique<RecordingHost>();
        director()->runWithScene(Scene::create());
        runner.step(1);
        ASSERT_EQ(runner.frame(), 0);
        lastInput = inputOn();
        logs.clear();
    }
    void TearDown() override {
        host.reset();
        HostRegistry::getInstance().clear();
        setLogToStderr(true);
    }
    // A fresh engine and game state, for one more row of a table.
    void restart() {
        TearDown();
        runnerSlot.reset();
        runnerSlot.emplace();
        sceneStart = -1;
        for (int64_t& f : flagFrame) f = -1;
        inputChanges.clear();
        SetUp();
    }

    // --- entering ---------------------------------------------------------------

    // Hands `transition` over; its scene starts running in the next frame
    // (sceneStart), which is returned.
    int64_t enterThrough(Scene* transition) {
        replaceSceneScaled(transition);
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    // The frame in which something due `seconds` after `from` happens (the
    // first frame at or past it).
    static int64_t after(int64_t from, double seconds) { return from + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    // The same, `seconds` of scene time after the scene started.
    int64_t at(double seconds) const { return after(sceneStart, seconds); }
    static bool handedOver() { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()); }
    // Steps until no transition runs and input is on.
    void waitForPlay() { stepUntil([] { return handedOver() && inputOn(); }); }

    // --- the clock ---------------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (size_t k = 1; k < flagFrame.size(); ++k)
                if (finishFlags[k] && flagFrame[k] < 0) flagFrame[k] = frame();
            if (inputOn() != lastInput) {
                lastInput = inputOn();
                inputChanges.emplace_back(frame(), lastInput);
            }
            noteFrame();
            if (onFrame) onFrame();
        }
    }
    void wait(double seconds) { stepFrames(int(std::llround(seconds * 60.0))); }
    void stepTo(int64_t n) {
        if (n > frame()) stepFrames(int(n - frame()));
    }
    // Steps until `holds` (checked after each frame, or before it too where
    // the level says so); the frame it held in, -1 if it never did.
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 0) {
        if (maxFrames == 0) maxFrames = until.maxFrames;
        for (int i = 0; i < maxFrames; ++i) {
            if (until.checkFirst && holds()) return frame();
            stepFrames(1);
            if (!until.checkFirst && holds()) return frame();
        }
        if (until.checkFirst && holds()) return frame();
        if (until.failInVain) ADD_FAILURE() << "waited " << maxFrames << " frames in vain";
        return -1;
    }
    // The changes in `changes` from frame `from` on.
    static Changes since(const Changes& changes, int64_t from) {
        Changes out;
        for (const auto& c : changes)
            if (c.first >= from) out.push_back(c);
        return out;
    }
    // The frames in which input went off (false) or on (true), from `from` on.
    Changes inputChangesSince(int64_t from) const { return since(inputChanges, from); }

    // --- touches and keys ------------------------------------------------------------

    Vec2 screenOf(const Vec2& layerPoint) const {
        const Node* layer = touchLayer();
        return layer ? HeadlessRunner::worldPoint(layer, layerPoint) : layerPoint;
    }
    // Whether the last event reached the scene (the dispatcher was on).
    static bool delivered() { return !input()->lastReport().dropped; }
    bool down(const Vec2& p) {
        runner.touchDown(screenOf(p));
        stepFrames(1);
        return delivered();
    }
    bool move(const Vec2& p) {
        runner.touchMove(screenOf(p));
        stepFrames(1);
        return delivered();
    }
    bool up(const Vec2& p) {
        runner.touchUp(screenOf(p));
        stepFrames(1);
        return delivered();
    }
    // Down and up: in one frame where the level taps that way, else a
    // frame each. Whether the down reached the scene.
    bool tap(const Vec2& p) {
        if (oneFrameTaps) {
            runner.tap(screenOf(p));
            stepFrames(1);
            return delivered();
        }
        const bool reached = down(p);
        up(p);
        return reached;
    }
    bool tapScreen(const Vec2& screenPoint) {
        runner.tap(screenPoint);
        stepFrames(1);
        return delivered();
    }
    // A press on a menu item, wherever its ancestors put it.
    bool press(const Node* item) { return tapScreen(HeadlessRunner::centreOf(item)); }
    // `moves` evenly spaced moves ending at `to`, one a frame.
    void glide(const Vec2& from, const Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (float(i) / float(moves)));
    }
    // Down at `from`, a glide to `to` (the level's own number of moves
    // unless given), up there.
    void drag(const Vec2& from, const Vec2& to, int moves = 0) {
        down(from);
        glide(from, to, moves > 0 ? moves : dragMoves);
        up(to);
    }
    bool key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
        return delivered();
    }

    // --- what was heard ----------------------------------------------------------------

    using Kind = RecordingSoundBackend::Kind;
    // The frames in which `file` was played as an effect.
    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int plays(const std::string& file) const { return int(effectFrames(file).size()); }
    // The frame of the last play of `file`, -1 when it never played.
    int64_t lastPlay(const std::string& file) const {
        const std::vector<int64_t> frames = effectFrames(file);
        return frames.empty() ? -1 : frames.back();
    }
    bool playedSince(const std::string& file, int64_t from) const {
        for (int64_t f : effectFrames(file))
            if (f >= from) return true;
        return false;
    }
    int stopAllCount() const { return gametest::stopAllCount(*sound); }
    // The id of the last play of `file` (0 when never played).
    unsigned lastId(const std::string& file) const { return lastIdWhere(file, false); }
    // The id of the last looping play of `file` (0 when none).
    unsigned loopId(const std::string& file) const { return lastIdWhere(file, true); }
    bool playing(const std::string& file) const { return playingCount(file) > 0; }
    int playingCount(const std::string& file) const {
        int n = 0;
        for (const auto& [id, effect] : sound->effects()) n += effect.file == file;
        return n;
    }
    // The frame effect `id` was stopped in, by id or by a stop of all; -1 if not.
    int64_t stopFrame(unsigned id) const {
        bool started = false;
        for (const auto& e : sound->events()) {
            if (e.kind == Kind::PlayEffect && e.id == id) started = true;
            if (!started) continue;
            if ((e.kind == Kind::StopEffect && e.id == id) || e.kind == Kind::StopAll) return frameOf(e.time);
        }
        return -1;
    }

    // --- what was seen -------------------------------------------------------------------

    static std::string pictureOf(const Sprite* sprite) { return sprite->getTextureFileName(); }
    static bool parked(const Node* node) { return node->getPositionX() >= 10000; }
    static int particleSystemsIn(const Node* node) {
        int n = 0;
        for (Node* child : node->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }

    std::optional<HeadlessRunner> runnerSlot{std::in_place};
    HeadlessRunner& runner = *runnerSlot;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    std::string storePath;
    int64_t sceneStart = -1;
    // The frame in which finish flag k was first seen set, -1 before.
    std::vector<int64_t> flagFrame;
    bool lastInput = true;
    Changes inputChanges;
    // Called after each frame's bookkeeping, where a test wants to look.
    std::function<void()> onFrame;

protected:
    // The layer touches are given in; null for screen points.
    virtual const Node* touchLayer() const = 0;
    // What else the level notes after each frame.
    virtual void noteFrame() {}
    // Flags 1..last of `flags` get their frames noted.
    void watchFlags(const bool* flags, int last) {
        finishFlags = flags;
        flagFrame.assign(size_t(last + 1), -1);
    }

    // How the level steps until something holds.
    struct Until {
        int maxFrames = 1200;
        bool checkFirst = false;  // a condition that holds already holds in this frame
        bool failInVain = false;  // a wait in vain is a failure of the test
    } until;
    bool oneFrameTaps = false;
    int dragMoves = 6;

private:
    unsigned lastIdWhere(const std::string& file, bool looping) const {
        unsigned id = 0;
        for (const auto& e : sound->events())
            if (e.kind == Kind::PlayEffect && e.file == file && (!looping || e.loop)) id = e.id;
        return id;
    }

    int levelNumber;
    std::string storeFolder;
    const bool* finishFlags = nullptr;
};

}  // namespace gametest
