#pragma once
// Level 2 on the headless engine: the game state the level list leaves
// (tall-screen layout, level 2, icon 2), a recording sound backend and host,
// and a finger that touches in the face layer's own coordinates (the numbers
// the scene tests against). The scene comes in through the level list's
// 1.0 s fade and starts running in frame 1 (sceneStart). Every gesture step
// is delivered in a frame of its own; every frame goes through stepFrames,
// which notes the first frame each finish flag is seen set in.
//
// The use* helpers play one tool the way a player would, aiming each tool's
// probe (its invisible tip) at the targets: the finger goes to the target
// minus the tool's probe offset.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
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
#include "Level2/Phase2_Face.h"
#include "Menus/Level_Screen.h"
#include "Shared/Toolkit.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace level2test {

using namespace engine;
using Kind = RecordingSoundBackend::Kind;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::shown;

// Tool ids (currentTool) and where each tool's probe rides from the finger.
enum Tool { SYRINGE = 100, LASER, OINTMENT, REMOVER, BUDS, SYRINGE2 };
inline Vec2 probeOffset(int tool) {
    switch (tool) {
        case SYRINGE: return {-95, 20};
        case LASER: return {-135, 100};
        case OINTMENT: return {15, 150};
        case REMOVER: return {-150, 150};
        case BUDS: return {-15, 120};
        case SYRINGE2: return {-105, -30};
        default: return {};
    }
}
// The finger that puts `tool`'s probe on `target`.
inline Vec2 fingerFor(int tool, const Vec2& target) { return target - probeOffset(tool); }

inline const Vec2 kLaserSpots[2] = {{336, 747}, {465, 502}};
inline const Vec2 kOintmentSpots[2] = {{315, 766}, {424, 478}};
inline const Vec2 kPimples[3] = {{308, 558}, {489, 599}, {372, 736}};

// The second syringe's injection points by number (0 left eye side, 1 left
// cheek, 2 forehead, 3 right cheek, 4 right eye side): the ring on it and
// the round hint over the placed syringe, where a tap gives the injection.
struct InjectionAim {
    Vec2 ring;
    Vec2 tapAt;
};
inline const InjectionAim kPoints[5] = {
    {{337, 587}, {488, 679}}, {{319, 515}, {442, 631}}, {{376, 748}, {521, 840}},
    {{451, 515}, {602, 615}}, {{427, 590}, {575, 681}},
};

class Level2Test : public ::testing::Test {
public:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        // As launch and the level list leave the game on the way into level 2.
        gametest::launchTallScreen();
        I5_Height = 44;
        whichLevel = 2;
        var_i = 2;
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

    // --- entering ----------------------------------------------------------------
    // Brings the scene in through the 1.0 s fade; it runs from the next frame.
    int64_t enter() {
        replaceSceneScaled(TransitionFade::create(1.0f, Phase2_Face::scene()));
        stepFrames(1);
        sceneStart = frame();
        face = shown<Phase2_Face>();
        return sceneStart;
    }
    // The first frame at or past `seconds` of scene time.
    int64_t at(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    // Entered, the fade over and input back.
    void enterAndPlay() {
        enter();
        stepUntil([] { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()) && inputOn(); });
    }

    // --- the clock ---------------------------------------------------------------
    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (int k = 1; k <= 5; ++k)
                if (Face_Finish_Tool[k] && flagFrame[k] < 0) flagFrame[k] = frame();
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

    // --- the finger, in the face layer's coordinates ----------------------------------
    Vec2 screenOf(const Vec2& p) const { return HeadlessRunner::worldPoint(face, p); }
    void down(const Vec2& p) {
        runner.touchDown(screenOf(p));
        stepFrames(1);
    }
    void move(const Vec2& p) {
        runner.touchMove(screenOf(p));
        stepFrames(1);
    }
    void up(const Vec2& p) {
        runner.touchUp(screenOf(p));
        stepFrames(1);
    }
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    void key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
    }
    // A tap on a menu item, wherever its ancestors put it.
    void press(const Node* item) {
        runner.tap(HeadlessRunner::centreOf(item));
        stepFrames(1);
    }

    // --- the tools, each used the plain way --------------------------------------------
    Sprite* icon(int tool) const {
        Sprite* icons[6] = {face->syringeIcon, face->laserIcon,  face->ointmentIcon,
                            face->removerIcon, face->budsIcon,   face->syringe2Icon};
        return icons[tool - SYRINGE];
    }
    // Picks `tool` at its icon (a touch that stays down).
    void pick(int tool) { down(icon(tool)->getPosition()); }
    // The probe onto `target`, in one move of the finger held since the pick.
    void aim(int tool, const Vec2& target) { move(fingerFor(tool, target)); }

    // Onto the face and tapped; returns the frame of the tap. The laser's
    // icon is unlocked 1.4 s later.
    int64_t useSyringe1(bool waitForStep = true) {
        pick(SYRINGE);
        move({300, 300});
        move({500, 450});
        up({500, 450});
        tap({560, 600});
        const int64_t tapped = frame() - 1;
        if (waitForStep) stepUntil([this] { return face->laserIcon->getOpacity() == 255; });
        return tapped;
    }
    // Both spots and the drop; returns the frame of the second hit.
    int64_t useLaser() {
        pick(LASER);
        aim(LASER, kLaserSpots[0]);
        aim(LASER, kLaserSpots[1]);
        const int64_t goal = frame();
        wait(0.6);
        up(fingerFor(LASER, kLaserSpots[1]));
        return goal;
    }
    int64_t useOintment() {
        pick(OINTMENT);
        aim(OINTMENT, kOintmentSpots[1]);
        aim(OINTMENT, kOintmentSpots[0]);
        const int64_t goal = frame();
        wait(0.6);
        up(fingerFor(OINTMENT, kOintmentSpots[0]));
        return goal;
    }
    int64_t useRemover() {
        pick(REMOVER);
        for (const Vec2& p : kPimples) aim(REMOVER, p);
        const int64_t goal = frame();
        wait(0.6);
        up(fingerFor(REMOVER, kPimples[2]));
        // The ear buds slide in.
        stepUntil([this] { return face->budsIcon->getPosition() == Vec2(291, 180); });
        return goal;
    }
    // One rub of mark l from a new pick; returns the frame of the hit.
    int64_t rub(int l) {
        pick(BUDS);
        aim(BUDS, kPimples[l]);
        const int64_t hit = frame();
        wait(0.7);
        up(fingerFor(BUDS, kPimples[l]));
        return hit;
    }
    void useBuds() {
        for (int l = 0; l < 3; ++l) rub(l);
    }
    // One injection at point p: pick, place, tap; returns the frame of the tap.
    int64_t inject(int p, bool waitForStep = true) {
        pick(SYRINGE2);
        // Round the others, from the right.
        move({720, kPoints[p].ring.y + 30});
        aim(SYRINGE2, kPoints[p].ring);
        up(fingerFor(SYRINGE2, kPoints[p].ring));
        tap(kPoints[p].tapAt);
        const int64_t tapped = frame() - 1;
        if (waitForStep) wait(1.3);
        return tapped;
    }
    // The scene played until `tool` is the one to use next.
    void playUpTo(int tool) {
        if (tool > SYRINGE) useSyringe1();
        if (tool > LASER) useLaser();
        if (tool > OINTMENT) useOintment();
        if (tool > REMOVER) useRemover();
        if (tool > BUDS) useBuds();
        // The hand shows at the next icon.
        stepUntil([this] { return face->pointerHand->isVisible(); });
        stepFrames(2);
    }

    // --- what was seen and heard --------------------------------------------------------
    std::vector<int64_t> playFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int plays(const std::string& file) const { return int(playFrames(file).size()); }
    unsigned lastId(const std::string& file) const {
        unsigned id = 0;
        for (const auto& e : sound->events())
            if (e.kind == Kind::PlayEffect && e.file == file) id = e.id;
        return id;
    }
    // The id of the last looping play of `file` (0 when none).
    unsigned loopId(const std::string& file) const {
        unsigned id = 0;
        for (const auto& e : sound->events())
            if (e.kind == Kind::PlayEffect && e.file == file && e.loop) id = e.id;
        return id;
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
    // Points that went through the layer's squeeze come back within a hair.
    static ::testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
        if (actual.distance(expected) < 0.01f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                             << ", " << expected.y << ")";
    }
    static bool parked(const Node* node) { return node->getPositionX() >= 10000; }
    static bool pulsing(const Node* node) { return node->getNumberOfRunningActions() > 0 && node->getScaleX() != 0; }
    static std::vector<ParticleSystem*> bursts(const Node* layer) {
        std::vector<ParticleSystem*> out;
        for (Node* child : layer->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) out.push_back(p);
        return out;
    }
    bool cornerHintShown() const {
        for (Sprite* hint : face->cornerHints)
            if (hint->isVisible()) return true;
        return false;
    }
    bool panelShown() const { return face->getChildByTag(PANEL_TAG) && settingObj21->panelMenu->isVisible(); }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    Phase2_Face* face = nullptr;
    int64_t sceneStart = -1;
    int64_t flagFrame[6] = {-1, -1, -1, -1, -1, -1};
};

}  // namespace level2test
