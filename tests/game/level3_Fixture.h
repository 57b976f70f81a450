#pragma once
// Level 3 on the headless engine: the game state the level list leaves on
// the way in (tall screen, level 3), a recording sound backend and host, a
// fresh store and a seeded random source. A blank scene runs in frame 0;
// each lips scene comes in the way the game brings it (the first through
// the level list's 1.0 s fade, the others through their 0.5 s cross-fade)
// and starts running one frame later (sceneStart).
//
// Touches are given in the scene layer's own coordinates (the numbers the
// scenes test against) and turned into screen points through the layer's
// 0.8 height squeeze. Each touch call queues the event and steps the frame
// that delivers it. The use* helpers play one task the way a player would.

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
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level3/PS_File_2.h"
#include "Level3/Phase3_Lips1.h"
#include "Level3/Ps_lips_File.h"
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

namespace level3test {

using namespace engine;
using Kind = RecordingSoundBackend::Kind;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::layerIn;
using gametest::shown;
using gametest::shownScene;

// Where things are, in the scenes' own coordinates (I5_Height is 44).
namespace at {
// The first scene.
inline const Vec2 tissueIcon{140, 231}, injectionIcon{315, 196}, markerIcon{445, 241}, towelIcon{575, 211};
// A tissue, marker or towel held here (50 below it) lies on the lips.
inline const Vec2 overLips{400, 450};
// Here the syringe's needle (80 right, 55 above the finger) is on the lips.
inline const Vec2 needleOnLips{320, 445};
inline const Vec2 syringeOnLips{325, 550}, markerOnLips{384, 560};
inline const Vec2 light{720, 630}, lightOnLips{500, 500};
// The zoomed lips.
inline const Vec2 waxBox{150, 231}, cottonIcon{305, 191}, knifeIcon{455, 186}, injectionIcon2{600, 191};
inline const Vec2 overLeftHalf{265, 670}, overRightHalf{485, 670};
inline const Vec2 knifeOnStain{455, 560}, knifeOnLip{400, 635};
// The empty syringe's needle in the bottle's mouth (170, 555).
inline const Vec2 needleInBottle{250, 445};
inline const Vec2 syringeAtBottle{245, 495};
inline const Vec2 filledIcon{590, 201}, needleInCut{450, 420}, syringeOnCut{450, 470};
// The stitching.
inline const Vec2 needleIcon{295, 226}, needleOnWound{453, 470}, stitchTap{420, 529};
inline const Vec2 bandageIcon{535, 201}, bandageOnWound{383, 480};
}  // namespace at

class Level3Test : public ::testing::Test {
public:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        // As launch and the level list leave the game on the way into level 3.
        gametest::launchTallScreen();
        I5_Height = 44;
        whichLevel = 3;
        var_i = 3;
        storePath = gametest::openFreshStore("level3-test-store");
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

    // --- entering the scenes ------------------------------------------------------

    int64_t enter(Scene* transition) {
        replaceSceneScaled(transition);
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    int64_t enterFirstScene() { return enter(TransitionFade::create(1.0f, Phase3_Lips1::scene())); }
    int64_t enterZoomedScene() { return enter(TransitionCrossFade::create(0.5f, Ps_lips_File::scene())); }
    int64_t enterStitchingScene() { return enter(TransitionCrossFade::create(0.5f, PS_File_2::scene())); }
    // Enters scene 1, 2 or 3 and waits until it takes input.
    void startScene(int n) {
        if (n == 1) enterFirstScene();
        if (n == 2) enterZoomedScene();
        if (n == 3) enterStitchingScene();
        waitForPlay();
    }
    // The frame in which something due `seconds` after the scene started happens.
    int64_t sceneTime(double seconds) const { return sceneStart + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }
    static bool handedOver() { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()); }
    void waitForPlay() { stepUntil([] { return handedOver() && inputOn(); }); }

    Phase3_Lips1* first() const { return shown<Phase3_Lips1>(); }
    Ps_lips_File* zoomed() const { return shown<Ps_lips_File>(); }
    PS_File_2* stitching() const { return shown<PS_File_2>(); }
    Layer* level() const {
        if (PS_File_2* s = stitching()) return s;
        if (Ps_lips_File* z = zoomed()) return z;
        return first();
    }

    // --- the clock ------------------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (int k = 1; k <= 9; ++k)
                if (Lip_Finish_Tool[k] && flagFrame[k] < 0) flagFrame[k] = frame();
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
        ADD_FAILURE() << "waited " << maxFrames << " frames in vain";
        return -1;
    }

    // --- touches and keys, in the scene layer's coordinates ----------------------------

    Vec2 screenOf(const Vec2& p) const { return HeadlessRunner::worldPoint(level(), p); }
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
    // Down at `from`, a few moves to `to`, up there.
    void drag(const Vec2& from, const Vec2& to, int moves = 4) {
        down(from);
        glide(from, to, moves);
        up(to);
    }
    bool key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
        return delivered();
    }
    // A tap on a menu item, wherever its ancestors put it.
    void press(const Node* item) {
        runner.tap(HeadlessRunner::centreOf(item));
        stepFrames(1);
    }

    // --- the first scene's tasks ----------------------------------------------------------

    void useTissue() {
        drag(at::tissueIcon, at::overLips);
        stepUntil([this] { return Lip_Finish_Tool[1] && first()->touchSwitchOn; });
    }
    void placeSyringe() { drag(at::injectionIcon, at::needleOnLips); }
    void useInjection() {
        placeSyringe();
        tap(at::syringeOnLips);
        stepUntil([this] { return Lip_Finish_Tool[2] && first()->touchSwitchOn; });
    }
    void placeMarker() { drag(at::markerIcon, at::overLips); }
    void useMarker() {
        placeMarker();
        drag(at::markerOnLips, at::markerOnLips + Vec2(70, 0), 7);
    }
    void useTowel() { drag(at::towelIcon, at::overLips); }
    // The first scene up to its n-th task (1..4), each done.
    void playFirstSceneTasks(int n) {
        const std::function<void()> tasks[] = {[this] { useTissue(); }, [this] { useInjection(); },
                                               [this] { useMarker(); }, [this] { useTowel(); }};
        for (int t = 0; t < n; ++t) tasks[t]();
    }
    // The light onto the lips; returns once the zoomed scene takes input.
    void useLight() {
        drag(at::light, at::lightOnLips);
        sceneStart = stepUntil([this] { return zoomed() != nullptr; });
        waitForPlay();
    }

    // --- the zoomed scene's tasks ------------------------------------------------------------

    void useWax() {
        drag(at::waxBox, at::overLeftHalf);
        drag(at::waxBox, at::overRightHalf);
        stepUntil([] { return Lip_Finish_Tool[5]; });
    }
    // Rubs the cotton over the stain until it is full (or `limit` moves).
    int rubCotton(int limit = 300) {
        int moves = 0;
        while (moves < limit && zoomed()->cottonHeld) {
            move(moves % 2 ? Vec2(420, 480) : Vec2(330, 480));
            ++moves;
        }
        return moves;
    }
    void useCotton() {
        down(at::cottonIcon);
        rubCotton();
        up(Vec2(420, 480));
    }
    void layKnife() { drag(at::knifeIcon, at::knifeOnStain); }
    void useKnife() {
        layKnife();
        drag(at::knifeOnLip, at::knifeOnLip + Vec2(120, 0), 6);
    }
    void fillSyringe() {
        drag(at::injectionIcon2, at::needleInBottle);
        tap(at::syringeAtBottle);
        stepUntil([this] { return zoomed()->syringeState == Ps_lips_File::SYRINGE_READY; });
    }
    void injectSyringe() {
        drag(at::filledIcon, at::needleInCut);
        tap(at::syringeOnCut);
    }
    // The inject tap; returns once the stitching scene takes input.
    void playZoomedSceneTasks(int n) {
        const std::function<void()> tasks[] = {[this] { useWax(); }, [this] { useCotton(); },
                                               [this] { useKnife(); }, [this] { fillSyringe(); }};
        for (int t = 0; t < n; ++t) tasks[t]();
    }
    void useInjectionAndWaitForStitching() {
        injectSyringe();
        sceneStart = stepUntil([this] { return stitching() != nullptr; });
        waitForPlay();
    }

    // --- the stitching scene's tasks ------------------------------------------------------------

    void placeNeedle() { drag(at::needleIcon, at::needleOnWound); }
    void stitchAll() {
        for (int s = 0; s < 4; ++s) {
            tap(at::stitchTap);
            wait(0.55);
        }
    }
    void useBandage() { drag(at::bandageIcon, at::bandageOnWound); }

    // --- what happened -------------------------------------------------------------------------

    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int plays(const std::string& file) const { return int(effectFrames(file).size()); }
    int stopAllCount() const { return gametest::stopAllCount(*sound); }
    bool playing(const std::string& file) const {
        for (const auto& [id, effect] : sound->effects())
            if (effect.file == file) return true;
        return false;
    }
    static std::string pictureOf(const Sprite* sprite) { return sprite->getTextureFileName(); }
    static bool parked(const Node* node) { return node->getPositionX() >= 10000; }
    static bool pulsing(const Node* node) { return node->getNumberOfRunningActions() > 0 && node->getScaleX() != 0; }
    static int particleSystemsIn(const Node* node) {
        int n = 0;
        for (Node* child : node->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }
    static bool leavingForTheLevelList() {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        return fade && layerIn<Level_Screen>(fade->getInScene()) != nullptr;
    }

    HeadlessRunner runner;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    std::string storePath;
    int64_t sceneStart = -1;
    int64_t flagFrame[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace level3test
