#pragma once
// Shared fixture for the level-6 tests: the headless engine with the game's
// scene additions, a recording sound backend and host, a fresh store, the
// game state the level list leaves (I5_Height 44) and a seeded random
// source. A blank scene runs in frame 0; entering the finger scene hands it
// over through the 1.0 s fade the level list uses, so it starts running in
// frame 1 (sceneStart).
//
// Touches are given in the level layer's own coordinates and turned into
// screen points through its transform (moved up 120, squeezed to 0.82 in
// height). Each touch call queues the event and steps the frame that
// delivers it; every step notes changes of the input switch and of the
// scene's own touch listener.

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
#include "Level6/phase2_Handview.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace level6test {

using namespace engine;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::layerIn;
using gametest::shown;
using gametest::shownScene;

class Level6Test : public ::testing::Test {
public:  // the step tables drive it from outside
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        gametest::launchTallScreen();
        I5_Height = 44;  // as the level list leaves it
        whichLevel = 6;
        var_i = 6;
        storePath = gametest::openFreshStore("level6-test-store");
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
        Yes_Open_popup = false;
        setLogToStderr(true);
    }

    // --- entering ----------------------------------------------------------

    int64_t enter() {
        replaceSceneScaled(TransitionFade::create(1.0f, phase2_Handview::createScene()));
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    // The frame in which something due `seconds` after the scene started happens.
    int64_t at(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    // Into the scene and past its 8 s start lock.
    void enterAndWaitForPlay() {
        enter();
        stepTo(at(8.0));
        ASSERT_EQ(hv()->background->getTag(), BACKGROUND_READY_TAG);
        waitForTouch();
    }
    phase2_Handview* hv() const { return shown<phase2_Handview>(); }

    // --- the clock ---------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            if (inputOn() != lastInput) {
                lastInput = inputOn();
                inputChanges.emplace_back(frame(), lastInput);
            }
            phase2_Handview* scene = hv();
            const bool listener = scene && scene->touch_listener->isEnabled();
            if (scene && listener != lastListener) {
                lastListener = listener;
                listenerChanges.emplace_back(frame(), listener);
            }
        }
    }
    void wait(double seconds) { stepFrames(int(std::llround(seconds * 60.0))); }
    void stepTo(int64_t n) {
        if (n > frame()) stepFrames(int(n - frame()));
    }
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (holds()) return frame();
            stepFrames(1);
        }
        return holds() ? frame() : -1;
    }
    // Both switches on: the next touch reaches the scene's handlers.
    bool touchable() const { return inputOn() && hv()->touch_listener->isEnabled(); }
    void waitForTouch() { stepUntil([this] { return touchable(); }); }
    static std::vector<std::pair<int64_t, bool>> since(const std::vector<std::pair<int64_t, bool>>& changes,
                                                       int64_t from) {
        std::vector<std::pair<int64_t, bool>> out;
        for (const auto& c : changes)
            if (c.first >= from) out.push_back(c);
        return out;
    }

    // --- touches and keys, in the level layer's coordinates ------------------

    Vec2 screenOf(const Vec2& p) const { return HeadlessRunner::worldPoint(hv(), p); }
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
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    // `moves` evenly spaced moves ending at `to`, one a frame.
    void glide(const Vec2& from, const Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (float(i) / float(moves)));
    }
    // Down at `from`, a glide to `to`, up there.
    void drag(const Vec2& from, const Vec2& to, int moves = 8) {
        down(from);
        glide(from, to, moves);
        up(to);
    }
    bool key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
        return delivered();
    }

    // --- the tools, each used the plain way -----------------------------------

    Sprite* icon(int k) const { return hv()->tools[k]; }
    Vec2 iconAt(int k) const { return icon(k)->getPosition(); }
    // Waits until icon k rests in `place` and the scene takes touches.
    void waitForIcon(int k, const Vec2& place) {
        stepUntil([this, k, place] {
            return icon(k)->getNumberOfRunningActions() <= 1 && icon(k)->getPosition() == place && touchable();
        });
    }
    // Where the finger puts each tool's probe on its target.
    const Vec2 tubeOnBurn{448, 493};
    const Vec2 xrayOnHand{504, 379};
    const Vec2 bottle{260, 187};
    const Vec2 swabIntoBottle{251, 276};
    const Vec2 cutterToCut{632, 579};
    const Vec2 firstTongOn{247, 618};
    const Vec2 secondTongOn{697, 618};
    const Vec2 tweezersOnCrack{341, 454};
    const Vec2 tweezersTap{395, 560};
    const Vec2 glueOnWound{636, 525};
    const Vec2 needleOnStitch{380, 690};
    const Vec2 clipOnFinger{470, 612};

    void squeezeTube() {
        waitForIcon(1, Vec2(371, 129));
        drag(iconAt(1), tubeOnBurn);
    }
    // Rubs `moves` times over the blob (alternating two points inside it).
    void rub(int moves) {
        down(Vec2(455, 628));
        for (int i = 0; i < moves; ++i) move(i % 2 ? Vec2(455, 628) : Vec2(462, 630));
        up(Vec2(455, 628));
    }
    void useTube() {
        squeezeTube();
        waitForTouch();
        rub(24);
    }
    void useXray() {
        waitForIcon(2, Vec2(401, 129));
        drag(iconAt(2), xrayOnHand);
    }
    void openTheBottle() {
        waitForIcon(3, bottle);
        tap(bottle);
    }
    void dipSwab() {
        stepUntil([this] { return icon(4)->getOpacity() == 255 && touchable(); });
        drag(iconAt(4), swabIntoBottle);
    }
    // The wet swab, picked up anywhere, dabbed `moves` times over the stain.
    void dabSwab(int moves) {
        stepUntil([this] { return hv()->stick_ready == 1 && hv()->swab->getNumberOfRunningActions() == 0 && touchable(); });
        down(Vec2(462, 383));
        for (int i = 0; i < moves; ++i) move(i % 2 ? Vec2(462, 383) : Vec2(470, 385));
        up(Vec2(462, 383));
    }
    void useSwab() {
        openTheBottle();
        dipSwab();
        dabSwab(40);
    }
    void snapCutter() {
        waitForIcon(5, Vec2(391, 129));
        drag(iconAt(5), cutterToCut);
    }
    // A touch on the snapped cutter and a cut down to `toY`.
    void cutDownTo(float toY, int moves = 10) {
        waitForTouch();
        const Vec2 grip = hv()->tool_uses[5]->getPosition() + Vec2(-20, 0);
        down(grip);
        glide(grip, Vec2(grip.x, toY), moves);
        up(Vec2(grip.x, toY));
    }
    void useCutter() {
        snapCutter();
        cutDownTo(560);
    }
    void useTongs() {
        waitForIcon(6, Vec2(371, 129));
        drag(iconAt(6), firstTongOn);
        waitForIcon(7, Vec2(371, 129));
        drag(iconAt(7), secondTongOn);
    }
    void useTweezers() {
        waitForIcon(8, Vec2(371, 129));
        drag(iconAt(8), tweezersOnCrack);
        for (int i = 0; i < 3; ++i) tap(tweezersTap);
    }
    void useGlue() {
        waitForIcon(9, Vec2(371, 129));
        drag(iconAt(9), glueOnWound);
    }
    void stitchOnce() {
        waitForIcon(10, Vec2(380, 170));
        stepUntil([this] { return icon(10)->isVisible() && touchable(); });
        drag(iconAt(10), needleOnStitch);
    }
    void useNeedle() {
        for (int s = 0; s < 4; ++s) stitchOnce();
    }
    void putClip() {
        waitForIcon(11, Vec2(384, 135));
        drag(iconAt(11), clipOnFinger);
        waitForTouch();
    }
    // The four swipes: right, left, right, left.
    void swipes() {
        drag(Vec2(440, 690), Vec2(520, 690), 8);
        waitForTouch();
        drag(Vec2(520, 600), Vec2(390, 600), 8);
        waitForTouch();
        drag(Vec2(380, 560), Vec2(400, 560), 2);
        waitForTouch();
        drag(Vec2(400, 540), Vec2(390, 540), 2);
    }
    void useClip() {
        putClip();
        swipes();
    }
    void useBandage(int page = 1, const Vec2& bandage = Vec2(384, 280)) {
        waitForIcon(12, Vec2(371, 129));
        tap(iconAt(12));
        for (int p = 1; p < page; ++p) tap(Vec2(726, 280));
        tap(bandage);
        tap(Vec2(460, 626));
        tap(Vec2(460, 626));
    }
    // Plays the level up to the point where task `n` is next (tool order).
    void playUpTo(int n) {
        const std::function<void()> tasks[] = {
            [this] { useTube(); },    [this] { useXray(); },    [this] { openTheBottle(); },
            [this] {
                dipSwab();
                dabSwab(40);
            },
            [this] { useCutter(); },  [this] { waitForIcon(6, Vec2(371, 129)); drag(iconAt(6), firstTongOn); },
            [this] { waitForIcon(7, Vec2(371, 129)); drag(iconAt(7), secondTongOn); },
            [this] { useTweezers(); }, [this] { useGlue(); }, [this] { useNeedle(); }, [this] { useClip(); }};
        for (int t = 1; t < n; ++t) tasks[t - 1]();
    }

    // --- what happened ----------------------------------------------------------

    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int stopAllCount() const { return gametest::stopAllCount(*sound); }
    bool playedSince(const std::string& file, int64_t from) const {
        for (int64_t f : effectFrames(file))
            if (f >= from) return true;
        return false;
    }
    std::string girlAnimation() const {
        TrackEntry* e = hv()->girl->getCurrent(1);
        return e ? e->getAnimationName() : "";
    }
    static std::string pictureOf(const Sprite* sprite) { return sprite->getTextureFileName(); }
    static bool pulsing(const Node* node) { return node->getNumberOfRunningActions() > 0; }
    int shownTicks() const {
        int n = 0;
        for (int k = 1; k <= 11; ++k) n += hv()->ticks[k]->isVisible();
        return n;
    }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    std::string storePath;
    int64_t sceneStart = -1;
    bool lastInput = true;
    bool lastListener = true;
    std::vector<std::pair<int64_t, bool>> inputChanges;
    std::vector<std::pair<int64_t, bool>> listenerChanges;
};

}  // namespace level6test
