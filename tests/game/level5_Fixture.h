#pragma once
// Shared fixture for the level-5 tests: the headless engine with the game's
// scene additions, a recording sound backend and host, a fresh store and the
// game state the level list leaves, and a seeded random source. A blank
// scene runs in frame 0; the pimple scene comes in through the level list's
// 1.0 s fade and starts running in frame 1.
//
// Touches are given in the level layer's own coordinates and turned into
// screen points through the layer's transform (squeezed to 0.8 in height).
// Each touch call queues the event and steps the frame that delivers it.
// The spots ride on the girl's bones, so the aims are read from the bones at
// the frame of the touch.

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
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level5/PimpleView.h"
#include "Shared/SkeletonSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace level5test {

using namespace engine;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::layerIn;
using gametest::shown;
using gametest::shownScene;

inline const char* const kSpotBones[8] = {nullptr,    "Pimple_1", "Pimple_2", "Pimple_3",
                                          "Pimple_4", "Pimple_5", "dot-spot", "dot-spot2"};
inline const char* const kLines[5] = {nullptr, "lines_0000s_0000_Group-49", "lines_0000s_0001_Shape-26-copy-43",
                                      "lines_0000s_0002_Group-55", "lines_0000s_0003_Group-56"};

class Level5Test : public ::testing::Test {
public:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        // As launch and the level list leave the game on the way in.
        gametest::launchTallScreen();
        I5_Height = 44;
        whichLevel = 5;
        var_i = 5;
        gametest::openFreshStore("level5-test-store");
        Random::seedAll(20261226u);
        HostRegistry::getInstance().clear();
        host = std::make_unique<RecordingHost>();
        director()->runWithScene(Scene::create());
        runner.step(1);
        ASSERT_EQ(runner.frame(), 0);
        logs.clear();
    }
    void TearDown() override {
        host.reset();
        HostRegistry::getInstance().clear();
        setLogToStderr(true);
    }

    // The scene through the level list's fade; returns its first frame.
    int64_t enter() {
        replaceSceneScaled(TransitionFade::create(1.0f, PimpleView::createScene()));
        step();
        sceneStart = frame();
        return sceneStart;
    }
    // The frame in which something due `seconds` after the scene started happens.
    int64_t at(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    PimpleView* view() const { return shown<PimpleView>(); }
    // Enters and waits until the first touch can reach the scene (3.0 s).
    void enterAndWait() {
        enter();
        stepTo(at(3.0));
        ASSERT_TRUE(touchOn());
    }
    bool touchOn() const { return view()->touchListener->isEnabled() && inputOn(); }

    // --- the clock ---------------------------------------------------------------
    int64_t frame() const { return runner.frame(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            if (onFrame) onFrame();
        }
    }
    void wait(double seconds) { step(int(std::llround(seconds * 60.0))); }
    void stepTo(int64_t n) {
        if (n > frame()) step(int(n - frame()));
    }
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (holds()) return frame();
        }
        return -1;
    }
    void waitForTouch() {
        if (!touchOn()) stepUntil([this] { return touchOn(); });
    }

    // --- touches, in the layer's coordinates ------------------------------------------
    Vec2 screenOf(const Vec2& p) const { return HeadlessRunner::worldPoint(view(), p); }
    void down(const Vec2& p) {
        runner.touchDown(screenOf(p));
        step();
    }
    void move(const Vec2& p) {
        runner.touchMove(screenOf(p));
        step();
    }
    void up(const Vec2& p) {
        runner.touchUp(screenOf(p));
        step();
    }
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    void key() {
        runner.keyRelease(KeyCode::BACK);
        step();
    }

    // --- where things are ---------------------------------------------------------
    Vec2 spot(int i) const { return view()->boneInLayer(kSpotBones[i]); }
    Vec2 line(int i) const { return view()->boneInLayer(kLines[i]); }
    Vec2 home(int k) const { return view()->toolHome[k]; }
    float slotAlpha(const std::string& slot) const { return view()->girl->findSlot(slot)->color.a; }
    std::string trackName() const {
        TrackEntry* e = view()->girl->getCurrent(1);
        return e ? e->getAnimationName() : std::string();
    }
    int ticksShown() const {
        int n = 0;
        for (int k = 1; k <= 7; ++k) n += view()->boardTicks[k]->isVisible();
        return n;
    }

    // --- the tools, each used the plain way ---------------------------------------------
    // Where the finger goes so that tool k's probe lies on `target`.
    static Vec2 fingerFor(int k, const Vec2& target, bool bottomEnd = false) {
        switch (k) {
            case 3: return target - Vec2(0, 80);
            case 4: return target + Vec2(120, -170);
            case 5: return target + Vec2(140, -55);
            case 6: return bottomEnd ? target + Vec2(0, 100) : target + Vec2(3, -100);
            case 7: return target + Vec2(80, 120);
            case 8: return target + Vec2(40, -190);
            default: return target;
        }
    }
    void pick(int k) {
        waitForTouch();
        stepUntil([this, k] { return view()->panelTools[k]->isVisible() && view()->panelTools[k]->getPosition() == home(k); });
        waitForTouch();
        down(home(k));
    }
    void openBottle() {
        waitForTouch();
        tap(home(2));
    }
    void dipSwab() {
        pick(3);
        move(Vec2(400, 300));
        move(Vec2(250, 444));
        up(Vec2(250, 444));
    }
    // The swab held and dipped: `moves` moves on spot i, each aimed at the
    // bone as it is in that frame.
    void rubAlcohol(int i, int moves) {
        for (int n = 0; n < moves; ++n) move(fingerFor(3, spot(i)) + Vec2(n % 2 ? 2.f : -2.f, 0));
    }
    void useAlcohol() {
        openBottle();
        dipSwab();
        pick(3);
        for (int i = 1; i <= 7; ++i) {
            move(fingerFor(3, spot(i)) + Vec2(0, -40));
            rubAlcohol(i, 32);
        }
        up(Vec2(600, 300));
    }
    void hit(int k, const Vec2& target, bool bottomEnd = false) {
        move(fingerFor(k, target, bottomEnd) + Vec2(0, -60));
        move(fingerFor(k, target, bottomEnd));
    }
    void useLaser() {
        for (int d = 6; d <= 7; ++d) {
            pick(4);
            hit(4, spot(d));
            up(Vec2(600, 300));
            stepUntil([this] { return !view()->isScheduled("Panel3Action6") && !view()->isScheduled("Panel3Action7"); });
        }
    }
    void useRemover() {
        for (int i = 1; i <= 5; ++i) {
            pick(5);
            hit(5, spot(i));
            up(Vec2(600, 300));
        }
    }
    void useCleaningSwab() {
        pick(6);
        for (int i = 1; i <= 5; ++i) hit(6, spot(i), i == 2);
        up(Vec2(600, 300));
    }
    // The finger rubs the hand hint of spot m until its cream is in.
    void rubCream(int m, int limit = 80) {
        Sprite* hand = view()->handHints[m];
        stepUntil([hand] { return hand->isVisible(); });
        for (int n = 0; n < limit && hand->isVisible(); ++n) move(hand->getPosition() + Vec2(n % 2 ? 4.f : -4.f, 0));
    }
    void useTube() {
        for (int m = 1; m <= 7; ++m) {
            pick(7);
            hit(7, spot(m));
            rubCream(m);
            up(Vec2(600, 300));
        }
    }
    void useScanner() {
        for (int i = 1; i <= 4; ++i) {
            pick(8);
            hit(8, line(i));
            up(Vec2(600, 300));
        }
    }
    // Opens the mask box and picks mask k; returns the frame of the pick.
    int64_t pickAMask(int k) {
        waitForTouch();
        stepUntil([this] { return view()->panelTools[9]->getPosition() == home(9); });
        tap(home(9));
        waitForTouch();
        const Vec2 thumb(80.f + 120.f * float(k - 1), 325);
        down(thumb);
        const int64_t pick = frame();
        up(thumb);
        return pick;
    }
    // Plays on from the current stage up to the start of `stage`, with touch
    // back on.
    void playUpTo(int stage) {
        const std::function<void()> uses[] = {[this] { useAlcohol(); },      [this] { useLaser(); },
                                              [this] { useRemover(); },      [this] { useCleaningSwab(); },
                                              [this] { useTube(); },         [this] { useScanner(); }};
        for (int s = view()->stage; s < stage; ++s) {
            uses[s - 2]();
            stepUntil([this, s] { return view()->stage == s + 1; });
        }
        waitForTouch();
    }

    // --- what happened -------------------------------------------------------------
    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    static int particleSystemsIn(const Node* node) {
        int n = 0;
        for (Node* child : node->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }
    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    int64_t sceneStart = -1;
    std::function<void()> onFrame;
};

}  // namespace level5test
