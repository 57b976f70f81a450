#pragma once
// Shared fixture for the level-9 tests: the headless engine with the game's
// scene additions, a recording sound backend and host, a fresh store and the
// game state as the level list leaves it, and a seeded random source. The
// scene comes in through the level list's 1.0 s fade and starts running in
// frame 1 (sceneStart).
//
// The level's layer keeps scale 1, so touches are given in its own
// coordinates. Each touch call queues the event and steps the frame that
// delivers it. Every step notes the first frame each finish flag is set in
// and every change of the input switch. The use* steps play one task the
// plain way and return once the next tool is live and input is on.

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
#include "Layers/SettingPanel.h"
#include "Level9/Phase9EyeSurgery.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace level9test {

using namespace engine;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::shown;

// Where the finger goes so that tool n's drag marker lands on its ring.
struct Aim {
    Vec2 ring;
    Vec2 markerOffset;
    Vec2 finger() const { return ring - markerOffset; }
};
inline Aim aimFor(int tool, int eyeSide = 1, int gelPass = 1) {
    static const Aim aims[17] = {
        {}, {{216, 676}, {0, -250}}, {{206, 687}, {0, 30}}, {{438, 614}, {0, 30}}, {{482, 488}, {-100, 100}},
        {{489, 503}, {-180, 100}}, {{490, 600}, {-100, -75}}, {{480, 591}, {-140, 0}},
        {{490, 600}, {-125, -135}}, {{489, 503}, {-180, 100}}, {{490, 600}, {-180, 170}},
        {{490, 600}, {-100, -130}}, {{489, 503}, {-200, 150}}, {{490, 600}, {-55, -150}},
        {{490, 600}, {-255, -50}}, {{490, 600}, {-200, -50}}, {{210, 684}, {0, 0}},
    };
    Aim a = aims[tool];
    if (tool == 1 && eyeSide == 2) a.ring = Vec2(542, 676);
    if (tool == 2 && eyeSide == 2) a.ring = Vec2(557, 687);
    if (tool == 15 && gelPass == 2) a.ring = Vec2(484, 506);
    return a;
}

class Level9Test : public ::testing::Test {
public:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        gametest::launchTallScreen();
        I5_Height = 44;  // as the level list leaves it
        whichLevel = 9;
        var_i = 9;
        gametest::openFreshStore("level9-test-store");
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

    // --- entering ---------------------------------------------------------------

    int64_t enter() {
        replaceSceneScaled(TransitionFade::create(1.0f, Phase9EyeSurgery::createScene()));
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    // The frame in which something due `seconds` after the scene started happens.
    int64_t at(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    // Enters and waits until touches are on for good (5.0 s).
    void enterAndStart() {
        enter();
        stepTo(at(5.0));
        ASSERT_TRUE(inputOn());
    }
    Phase9EyeSurgery* s() const { return shown<Phase9EyeSurgery>(); }

    // --- the clock -----------------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (int k = 1; k <= 14; ++k)
                if (EyeBallFinish[k] && flagFrame[k] < 0) flagFrame[k] = frame();
            if (inputOn() != lastInput) {
                lastInput = inputOn();
                inputChanges.emplace_back(frame(), lastInput);
            }
        }
    }
    void wait(double seconds) { stepFrames(int(std::llround(seconds * 60.0))); }
    void stepTo(int64_t n) {
        if (n > frame()) stepFrames(int(n - frame()));
    }
    int64_t stepUntil(const std::function<bool()>& holds, int maxFrames = 1200) {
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

    // --- touches and keys --------------------------------------------------------------

    static bool delivered() { return !input()->lastReport().dropped; }
    bool down(const Vec2& p) {
        runner.touchDown(p);
        stepFrames(1);
        return delivered();
    }
    bool move(const Vec2& p) {
        runner.touchMove(p);
        stepFrames(1);
        return delivered();
    }
    bool up(const Vec2& p) {
        runner.touchUp(p);
        stepFrames(1);
        return delivered();
    }
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    void glide(const Vec2& from, const Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (float(i) / float(moves)));
    }
    bool key() {
        runner.keyRelease(KeyCode::BACK);
        stepFrames(1);
        return delivered();
    }

    // --- the level's steps ---------------------------------------------------------

    Sprite* tool(int n) const { return s()->panelTools[n]; }
    Vec2 slot(int n) const { return s()->toolSlots[n]; }
    Sprite* ring() const { return s()->hintLayer->roundHintSprite; }
    // The next tool is live (pulsing) at its slot and input is on.
    bool live(int n) const {
        return s()->currentTool == n && inputOn() && tool(n)->getActionByTag(5556) != nullptr &&
               tool(n)->getScaleX() > 0.9f && tool(n)->getPosition() == slot(n);
    }
    void untilLive(int n) { ASSERT_GT(stepUntil([this, n] { return live(n); }, 900), 0) << "tool " << n; }
    // Picks tool n at its slot and drags it to where its marker meets the
    // ring; the finger stays down.
    void carry(int n, const Aim& aim) {
        down(slot(n));
        glide(slot(n), aim.finger() + Vec2(0, -120), 4);
        wait(0.25);  // the ring's delay
        glide(aim.finger() + Vec2(0, -120), aim.finger(), 4);
    }
    void drop(int n, const Aim& aim) {
        carry(n, aim);
        up(aim.finger());
    }
    void drop(int n) { drop(n, aimFor(n, s()->eyeSide, s()->gelPass)); }

    void useDrops() {
        for (int eye = 1; eye <= 2; ++eye) {
            drop(1);
            const Vec2 bottle = s()->dropper[eye]->getPosition() + Vec2(0, 30);
            tap(bottle);
            wait(1.8);
            tap(bottle);
            if (eye == 1) untilLive(1);
        }
        untilLive(2);
    }
    void rub(int eye) {
        const Aim aim = aimFor(2, eye);
        carry(2, aim);
        for (int i = 0; i < 60 && s()->redPart[eye]->getOpacity() > 5; ++i)
            move(aim.finger() + Vec2(i % 2 ? 6.f : -6.f, 0));
        up(aim.finger());
    }
    void useTowel() {
        rub(1);
        untilLive(2);
        rub(2);
        wait(0.3);
    }
    void zoomTap() {
        tap(Vec2(216, 700));
        untilLive(3);
    }
    void useSimple(int n) {
        drop(n);
        untilLive(n + 1);
    }
    // Moves the finger to each checkpoint so that the finger's box (the
    // touch its lower-left corner) takes it.
    void trace(const std::vector<Vec2>& points, float below) {
        for (const Vec2& p : points) move(p - Vec2(below, below));
    }
    std::vector<Vec2> penMarks(int from, int to) const {
        std::vector<Vec2> v;
        for (int i = from; i <= to; ++i) v.push_back(s()->penMarks[i]);
        return v;
    }
    std::vector<Vec2> dots(Sprite* const* table, int from, int to) const {
        std::vector<Vec2> v;
        for (int i = from; i <= to; ++i) v.push_back(table[i]->getPosition());
        return v;
    }
    void usePen() {
        drop(7);
        ASSERT_GT(stepUntil([this] { return s()->zoomPen->isVisible() && inputOn(); }), 0);
        down(Vec2(440, 560));
        trace(penMarks(1, 9), 20);
        up(Vec2(440, 500));
        untilLive(8);
    }
    void useTool8() {
        drop(8);
        ASSERT_GT(stepUntil([this] { return s()->tool8Hint->isVisible() && inputOn(); }), 0);
        down(Vec2(470, 530));
        trace(dots(s()->ringDots8, 1, 30), 20);
        up(Vec2(470, 500));
        untilLive(9);
    }
    void useTool10() {
        drop(10);
        ASSERT_GT(stepUntil([this] { return s()->tool10Hint->isVisible() && inputOn(); }), 0);
        down(Vec2(380, 540));
        trace(dots(s()->ringDots10, 1, 35), 20);
        up(Vec2(380, 500));
        untilLive(11);
    }
    // Grabs tool 11's instrument where it stands and traces its line.
    void traceLine() {
        down(s()->zoomTool11->getPosition() + Vec2(10, 10));
        trace(dots(s()->lineDots, 1, 16), 10);
        up(Vec2(380, 500));
    }
    void useTool11() {
        drop(11);
        ASSERT_GT(stepUntil([this] { return s()->tool11Hint->isVisible() && inputOn(); }), 0);
        traceLine();
        untilLive(12);
    }
    void useTool12() {
        drop(12);
        ASSERT_GT(stepUntil([this] { return s()->zoomTool12->getPosition() == Vec2(67, -46) && inputOn(); }), 0);
        wait(0.1);
        down(Vec2(380, 520));
        trace(dots(s()->ringDots10, 1, 16), 20);
        up(Vec2(380, 500));
        ASSERT_GT(stepUntil([this] { return s()->zoomTool11->getNumberOfRunningActions() == 0; }), 0);
        traceLine();
        untilLive(13);
    }
    void useTool13() {
        drop(13);
        ASSERT_GT(stepUntil([this] { return s()->zoomTool13->getPosition() == Vec2(417, 548) && inputOn(); }), 0);
        for (int k = 1; k <= 3; ++k) {
            tap(s()->cutSpotPart[k]->getPosition());
            ASSERT_GT(stepUntil([this, k] { return s()->cutSpot == k + 1 && inputOn(); }), 0);
        }
        tap(s()->cutSpotPart[4]->getPosition());
        untilLive(14);
    }
    void useTool14() {
        drop(14);
        ASSERT_GT(stepUntil([this] { return s()->gelTapArmed && inputOn(); }), 0);
        wait(0.2);
        tap(Vec2(515, 617));
        untilLive(15);
    }
    void useGel() {
        drop(15);
        untilLive(15);
        drop(15);
        untilLive(16);
    }
    void useBandage() { drop(16); }
    // Plays the tasks of tools 1 to n - 1: tool n is then live.
    void playUpTo(int n) {
        const std::function<void()> steps[16] = {
            {},
            [this] { useDrops(); },
            [this] { useTowel(); },
            [this] {
                zoomTap();
                useSimple(3);
            },
            [this] { useSimple(4); },
            [this] { useSimple(5); },
            [this] { useSimple(6); },
            [this] { usePen(); },
            [this] { useTool8(); },
            [this] { useSimple(9); },
            [this] { useTool10(); },
            [this] { useTool11(); },
            [this] { useTool12(); },
            [this] { useTool13(); },
            [this] { useTool14(); },
            [this] { useGel(); },
        };
        for (int t = 1; t < n && t <= 15; ++t) {
            steps[t]();
            if (HasFatalFailure()) return;
        }
    }

    // --- what happened ------------------------------------------------------------

    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    int64_t sceneStart = -1;
    int64_t flagFrame[15] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool lastInput = true;
    std::vector<std::pair<int64_t, bool>> inputChanges;
};

}  // namespace level9test
