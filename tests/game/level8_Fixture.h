#pragma once
// Shared fixture for the level-8 tests: the headless engine with the game's
// scene additions, a recording sound backend and host, a fresh store and
// game state as the level list leaves it on the way into level 8. A blank
// scene runs in frame 0; the hip scene comes in through the 1.0 s fade the
// level list uses and starts running in frame 1.
//
// Touches are given in the level layer's own coordinates (the numbers the
// scene tests against) and turned into screen points through the layer's
// transform (it is squeezed to 0.8 in height). Each touch call queues the
// event and steps the frame that delivers it. Every step goes through
// `stepFrames`, which notes the first frame each finish flag is set in,
// every change of the input switch and every celebration on the board.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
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
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level8/Phase8HipSurgery.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"

namespace level8test {

using namespace engine;

using gametest::director;
using gametest::input;
using gametest::inputOn;
using gametest::shown;

inline constexpr int HELD = 1;  // the tag of a held tool

class Level8Test : public ::testing::Test {
public:  // the step tables drive it from outside
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();

        // As launch and the level list leave the game on the way into level 8.
        gametest::launchTallScreen();
        I5_Height = 44;
        whichLevel = 8;
        var_i = 8;

        gametest::openFreshStore("level8-test-store");
        Random::seedAll(20261226u);
        HostRegistry::getInstance().clear();
        host = std::make_unique<RecordingHost>();

        director()->runWithScene(Scene::create());
        runner.step(1);
        ASSERT_EQ(runner.frame(), 0);
        lastInput = inputOn();
    }
    void TearDown() override {
        host.reset();
        HostRegistry::getInstance().clear();
        setLogToStderr(true);
    }

    // --- entering the scene ---------------------------------------------------

    // Hands `scene` over through the 1.0 s fade; it starts running in the
    // next frame (sceneStart). Returns that frame.
    int64_t enter(Scene* scene) {
        replaceSceneScaled(TransitionFade::create(1.0f, scene));
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    int64_t enterHipScene() { return enter(Phase8HipSurgery::createScene()); }
    // The frame in which something due `seconds` of scene time after the
    // scene started happens (the first frame at or past it).
    int64_t at(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    void waitForPlay() {
        stepUntil([] { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()) && inputOn(); });
    }
    // Into the scene, and on until input is back.
    void startPlaying() {
        enterHipScene();
        waitForPlay();
    }

    Phase8HipSurgery* hip() const { return shown<Phase8HipSurgery>(); }

    // --- the clock -------------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (int k = 1; k <= 8; ++k)
                if (but_Finish_Tool[k] && flagFrame[k] < 0) flagFrame[k] = frame();
            if (inputOn() != lastInput) {
                lastInput = inputOn();
                inputChanges.emplace_back(frame(), lastInput);
            }
            noteCelebrations();
        }
    }
    void wait(double seconds) { stepFrames(int(std::llround(seconds * 60.0))); }
    void stepTo(int64_t n) {
        if (n > frame()) stepFrames(int(n - frame()));
    }
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            stepFrames(1);
            if (holds()) return frame();
        }
        return -1;
    }
    std::vector<std::pair<int64_t, bool>> inputChangesSince(int64_t since) const {
        std::vector<std::pair<int64_t, bool>> out;
        for (const auto& c : inputChanges)
            if (c.first >= since) out.push_back(c);
        return out;
    }
    // The frames of the board's celebrations (one entry per call) from `since` on.
    std::vector<int64_t> celebrationsSince(int64_t since) const {
        std::vector<int64_t> out;
        for (int64_t f : celebrationFrames)
            if (f >= since) out.push_back(f);
        return out;
    }

    // --- touches and keys, in the level layer's coordinates -----------------------

    Vec2 screenOf(const Vec2& layerPoint) const { return HeadlessRunner::worldPoint(hip(), layerPoint); }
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
    bool tap(const Vec2& p) {
        const bool reached = down(p);
        up(p);
        return reached;
    }
    bool key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
        return delivered();
    }

    // --- the scene's parts ------------------------------------------------------------

    Sprite* tool(int k) const { return hip()->panelTools[k]; }
    Vec2 home(int k) const { return hip()->toolHome[k]; }
    Sprite* arrow(int n) const { return hip()->targetHints[n]->arrowHintSprite; }
    Vec2 arrowAt(int n) const { return arrow(n)->getPosition(); }
    // Arrow n bobs up from `place` (by at most 15).
    bool bobsAt(int n, const Vec2& place) const {
        const Vec2 p = arrowAt(n);
        return p.x == place.x && p.y >= place.y && p.y <= place.y + 15;
    }
    static bool parked(const Node* node) { return node->getPositionX() >= 10000; }
    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }
    // How many pulses the node runs; stops them to count them.
    static int takePulses(Node* node) {
        int n = 0;
        for (; node->getActionByTag(5556); ++n) node->stopActionByTag(5556);
        return n;
    }
    static std::string pictureOf(const Sprite* sprite) { return sprite->getTextureFileName(); }
    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int particleSystemsIn(const Node* node) const {
        int n = 0;
        for (Node* child : node->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }

    // --- each tool the plain way ---------------------------------------------------------

    // Waits (if need be) until tool k rests at home, grown, and can be picked.
    void settle(int k) {
        auto ready = [this, k] {
            return hip()->currentTool == k && tool(k)->getPosition() == home(k) && tool(k)->isVisible() &&
                   tool(k)->getScaleY() >= 0.99f && tool(k)->getOpacity() == 255 && inputOn();
        };
        if (!ready()) stepUntil(ready);
    }
    // Picks tool k at home and waits until its arrows are in place.
    void pick(int k) {
        settle(k);
        down(home(k));
        wait(0.55);
    }
    // Where the finger goes for the tested sprite to stand on `target`.
    static Vec2 fingerFor(int k, const Vec2& target) {
        switch (k) {
            case 1: return target - Vec2(0, 50);
            case 2: return target + Vec2(230, 40);
            case 4: return target + Vec2(0, 5);
            case 7: return target - Vec2(-45, 45);
            case 8: return target + Vec2(0, 120);
            default: return target;
        }
    }
    // One step of tool k onto `target` (held already), then the touch ends.
    void dropOn(int k, const Vec2& target) {
        const Vec2 finger = fingerFor(k, target);
        move(Vec2(finger.x, 420));
        move(finger);
        up(finger);
    }
    const Vec2 swabRub[2] = {{220, 492}, {320, 492}};
    // Rubs until the swab is let go by its task (or `limit` moves); returns the moves.
    int rubSwab(int limit = 200) {
        int moves = 0;
        while (moves < limit && tool(1)->getTag() == HELD) move(swabRub[moves++ % 2]);
        return moves;
    }
    void useSwab() {
        settle(1);
        down(home(1));
        rubSwab();
        up(swabRub[1]);
    }
    const Vec2 syringeTap{519, 716};
    void useSyringe() {
        pick(2);
        dropOn(2, arrowAt(1));
        tap(syringeTap);
        stepUntil([this] { return hip()->currentTool == 3; });
    }
    void useSupport() {
        pick(3);
        dropOn(3, arrowAt(1));
    }
    void useScrews() {
        for (int i = 1; i <= 2; ++i) {
            pick(4);
            dropOn(4, arrowAt(i));
        }
        stepUntil([this] { return hip()->currentTool == 5; });
    }
    // One needle drop: closes the wound or sews the next stitch.
    void needleOnce() {
        pick(5);
        dropOn(5, arrowAt(1));
        stepUntil(inputOn);
    }
    void useNeedle() {
        for (int i = 0; i < 7; ++i) needleOnce();
        stepUntil([this] { return hip()->currentTool == 6; });
    }
    const Vec2 bandageDrop{267, 542};
    void dropBandage() {
        pick(6);
        dropOn(6, bandageDrop);
    }
    void useBandage() {
        dropBandage();
        stepUntil(inputOn);
        tap(Vec2(277, 537));
    }
    // Pulls stitch j, aiming at the right half of its arrow (the arrows of
    // neighbouring stitches overlap, the lower index is tested first).
    void pullStitch(int j) {
        pick(7);
        dropOn(7, arrowAt(j) + Vec2(20, 0));
    }
    void useStitchRemover() {
        for (int j = 1; j <= 6; ++j) {
            pullStitch(j);
            settle(7 + (j == 6));
        }
    }
    void useCreamTube() {
        pick(8);
        dropOn(8, arrowAt(1));
    }
    // Plays on from the task in play (untouched so far) to the point where
    // tool n is in play and can be picked.
    void playUpTo(int n) {
        const std::function<void()> tasks[] = {[this] { useSwab(); },    [this] { useSyringe(); },
                                               [this] { useSupport(); }, [this] { useScrews(); },
                                               [this] { useNeedle(); },  [this] { useBandage(); },
                                               [this] { useStitchRemover(); }};
        for (int t = hip()->currentTool; t < n; ++t) tasks[t - 1]();
        settle(n);
    }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    int64_t sceneStart = -1;
    int64_t flagFrame[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool lastInput = true;
    std::vector<std::pair<int64_t, bool>> inputChanges;
    std::vector<int64_t> celebrationFrames;

private:
    // Each celebration adds one burst to the board; the board keeps them.
    void noteCelebrations() {
        Phase8HipSurgery* h = hip();
        if (!h || h != watched) {
            watched = h;
            bursts = h ? particleSystemsIn(h->injuryBoard) : 0;
            return;
        }
        const int now = particleSystemsIn(h->injuryBoard);
        for (; bursts < now; ++bursts) celebrationFrames.push_back(frame());
    }
    Phase8HipSurgery* watched = nullptr;
    int bursts = 0;
};

}  // namespace level8test
