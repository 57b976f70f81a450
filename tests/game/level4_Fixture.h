#pragma once
// Level 4 (the nose) on the headless engine: the game state launch and the
// level list leave (tall screen, level 4), a recording sound backend and
// host, a fresh store and a seeded random source. A blank scene runs in
// frame 0; a nose scene comes in through the fade that brings it in the
// game (1.0 s from the level list for the first, 0.5 s between the others).
//
// Touches are given in the level layer's own coordinates (the numbers the
// scenes test against) and turned into screen points through the layer's
// transform (it is squeezed to 0.8 in height). Each touch call queues the
// event and steps the frame that delivers it. Every step goes through
// `stepFrames`, which notes the first frame each finish flag is set in and
// every change of the input switch. The use* helpers play one task the
// plain way and return once it is done.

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
#include "Level4/Phase4_Nose1.h"
#include "Level4/Phase4_Nose2.h"
#include "Level4/Phase4_Nose3.h"
#include "Level4/Phase4_Nose4.h"
#include "Level5/PimpleView.h"
#include "Menus/Level_Screen.h"
#include "Shared/Toolkit.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace level4test {

using namespace engine;

using gametest::director;
using gametest::frameOf;
using gametest::input;
using gametest::inputOn;
using gametest::shown;
using gametest::shownScene;

class Level4Test : public ::testing::Test {
public:
    void SetUp() override {
        setLogToStderr(false);
        installSceneAdditions();
        sound = gametest::recordSound();
        // As launch and the level list leave the game on the way into level 4.
        gametest::launchTallScreen();
        I5_Height = 44;
        whichLevel = 4;
        var_i = 4;
        gametest::openFreshStore("level4-test-store");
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

    // --- entering the scenes --------------------------------------------------

    // Hands `scene` over through a fade of `seconds`; it starts running in the
    // next frame (sceneStart), which is returned.
    int64_t enter(Scene* scene, float seconds) {
        replaceSceneScaled(TransitionFade::create(seconds, scene));
        stepFrames(1);
        sceneStart = frame();
        return sceneStart;
    }
    // Each scene as the game brings it in, stepped until it takes input.
    Phase4_Nose1* enterFace() {
        enter(Phase4_Nose1::scene(), 1.0f);
        waitForPlay();
        return face();
    }
    Phase4_Nose2* enterCut() {
        enter(Phase4_Nose2::scene(), 0.5f);
        waitForPlay();
        return cut();
    }
    Phase4_Nose3* enterXray() {
        enter(Phase4_Nose3::scene(), 0.5f);
        waitForPlay();
        return xray();
    }
    Phase4_Nose4* enterStitches() {
        enter(Phase4_Nose4::scene(), 0.5f);
        waitForPlay();
        return stitches();
    }
    static bool handedOver() { return !dynamic_cast<TransitionScene*>(director()->getRunningScene()); }
    // Steps until no transition runs and input is on.
    void waitForPlay() { stepUntil([] { return handedOver() && inputOn(); }); }
    // Steps until the level's scene T runs on its own and takes input.
    template <class T>
    T* waitForScene() {
        stepUntil([] { return shown<T>() && handedOver() && inputOn(); });
        sceneStart = -1;
        return shown<T>();
    }
    // The frame in which something due `seconds` after `from` happens.
    static int64_t after(int64_t from, double seconds) { return from + int64_t(std::ceil(seconds * 60.0 - 1e-6)); }

    Phase4_Nose1* face() const { return shown<Phase4_Nose1>(); }
    Phase4_Nose2* cut() const { return shown<Phase4_Nose2>(); }
    Phase4_Nose3* xray() const { return shown<Phase4_Nose3>(); }
    Phase4_Nose4* stitches() const { return shown<Phase4_Nose4>(); }
    Layer* level() const {
        if (Layer* l = face()) return l;
        if (Layer* l = cut()) return l;
        if (Layer* l = xray()) return l;
        return stitches();
    }
    // The machinery of the scene on show (the cut, X-ray or stitching scene).
    NoseToolScene* tools() const { return dynamic_cast<NoseToolScene*>(level()); }

    // --- the clock --------------------------------------------------------------

    int64_t frame() const { return runner.frame(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runner.step(1);
            for (int k = 1; k <= 13; ++k)
                if (Nose_Finish_Tool[k] && flagFrame[k] < 0) flagFrame[k] = frame();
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

    // --- touches and keys, in the level layer's coordinates ----------------------

    Vec2 screenOf(const Vec2& layerPoint) const { return HeadlessRunner::worldPoint(level(), layerPoint); }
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
    // Down and up in the same frame.
    bool tap(const Vec2& p) {
        runner.tap(screenOf(p));
        stepFrames(1);
        return delivered();
    }
    bool tapScreen(const Vec2& screenPoint) {
        runner.tap(screenPoint);
        stepFrames(1);
        return delivered();
    }
    // `moves` evenly spaced moves ending at `to`, one a frame.
    void glide(const Vec2& from, const Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (float(i) / float(moves)));
    }
    void drag(const Vec2& from, const Vec2& to, int moves = 6) {
        down(from);
        glide(from, to, moves);
        up(to);
    }
    bool key(KeyCode code = KeyCode::BACK) {
        runner.keyRelease(code);
        stepFrames(1);
        return delivered();
    }
    // A press on a menu item, wherever its ancestors put it.
    bool press(const Node* item) { return tapScreen(HeadlessRunner::centreOf(item)); }

    // --- the face: the plain way through each task ----------------------------------

    const Vec2 tissueBox{139, 153}, syringeIconAt{310, 123}, pencilAt{440, 165}, clothAt{574, 134};
    const Vec2 lampAt{743, 803};
    // The tissue (drawn 50 above the finger) onto the nose at (385, 751).
    void useTissue() {
        drag(tissueBox, {385, 701});
        stepUntil([] { return Nose_Finish_Tool[1] && inputOn(); });
    }
    void useSyringe() {
        drag(syringeIconAt, {385, 751});
        ASSERT_TRUE(face()->syringeArmed);
        tap({285, 850});
        stepUntil([] { return Nose_Finish_Tool[2] && inputOn(); });
    }
    // Onto the line, then one move after each step until the line is full.
    void usePencil() {
        down(pencilAt);
        wait(0.35);
        glide(pencilAt, {390, 760}, 6);
        ASSERT_TRUE(face()->pencilOnLine);
        for (int i = 0; i < 8 && !Nose_Finish_Tool[3]; ++i) {
            wait(0.75);
            move({390, 700});
        }
        up({390, 700});
        ASSERT_TRUE(Nose_Finish_Tool[3]);
    }
    void useCloth() {
        drag(clothAt, {385, 701});
        ASSERT_TRUE(Nose_Finish_Tool[4]);
    }
    // The lamp over the face; returns when the cut scene takes input.
    void useLamp() {
        down(lampAt);
        glide(lampAt, {560, 660}, 6);
        waitForScene<Phase4_Nose2>();
    }
    void playFaceTasks(int tasks) {
        if (tasks >= 1) useTissue();
        if (tasks >= 2) useSyringe();
        if (tasks >= 3) usePencil();
        if (tasks >= 4) useCloth();
    }

    // --- the cut ---------------------------------------------------------------------

    const Vec2 cottonIcon{114, 192}, knifeIcon{258, 186}, firstHookIcon{443, 190}, secondHookIcon{595, 190};
    // The finger that puts the knife's probe on the cut's start (381, 598).
    const Vec2 knifeStart{441, 553};
    // Rubs over the line until the nose is clean (or `limit` moves); the moves made.
    int rubCotton(int limit = 200) {
        int moves = 0;
        while (moves < limit && cut()->activeTool == 1) {
            move(moves % 2 ? Vec2(400, 450) : Vec2(370, 450));
            ++moves;
        }
        return moves;
    }
    void useCotton() {
        down(cottonIcon);
        rubCotton();
        up({400, 450});
        ASSERT_TRUE(Nose_Finish_Tool[5]);
    }
    void startCut() {
        down(knifeIcon);
        move({350, 400});
        move(knifeStart);
        ASSERT_EQ(cut()->activeTool, Phase4_Nose2::CUTTING);
    }
    void useKnife() {
        startCut();
        move({441, 340});
        up({441, 340});
        ASSERT_TRUE(Nose_Finish_Tool[6]);
    }
    void placeHooks() {
        drag(firstHookIcon, {228, 491});
        drag(secondHookIcon, {538, 491});
        ASSERT_EQ(cut()->activeTool, Phase4_Nose2::HOOKS_PLACED);
    }
    void playCutTasks(int tasks) {
        if (tasks >= 1) useCotton();
        if (tasks >= 2) useKnife();
        if (tasks >= 3) placeHooks();
    }
    // The widening tap; returns when the X-ray scene takes input.
    void widen() {
        tap({538, 491});
        waitForScene<Phase4_Nose3>();
    }

    // --- the X-ray ------------------------------------------------------------------

    const Vec2 tweezersIcon{186, 203}, ointmentIcon{371, 193}, supportIcon{569, 187};
    void useTweezers() {
        drag(tweezersIcon, {340, 450});
        ASSERT_EQ(xray()->activeTool, Phase4_Nose3::ARROW_ARMED);
    }
    // A tap on the middle of the down arrow, wherever the bone has turned it.
    bool tapArrow() { return tapScreen(HeadlessRunner::centreOf(xray()->arrowDown)); }
    void setBone() {
        useTweezers();
        tapArrow();
        ASSERT_TRUE(Nose_Finish_Tool[8]);
        stepUntil([this] { return xray()->nextTool == 1; });
    }
    void useOintment() {
        drag(ointmentIcon, {390, 660});
        ASSERT_TRUE(Nose_Finish_Tool[9]);
        stepUntil([this] { return xray()->nextTool == 2; });
    }
    // The support; returns when the stitching scene takes input.
    void useSupport() {
        drag(supportIcon, {390, 640});
        ASSERT_TRUE(Nose_Finish_Tool[10]);
        waitForScene<Phase4_Nose4>();
    }

    // --- the stitches ------------------------------------------------------------------

    const Vec2 needleIcon{153, 225}, creamIcon{307, 192}, cottonPieceIcon{432, 215}, bandageIcon{626, 232};
    void fixNeedle() {
        drag(needleIcon, {405, 640});
        ASSERT_EQ(stitches()->activeTool, Phase4_Nose4::LOCKED);
    }
    // A tap on the needle once it rests.
    void stitchOnce() {
        Sprite* needle = stitches()->toolInUse[0];
        stepUntil([needle] { return needle->getNumberOfRunningActions() == 0; });
        tap(needle->getPosition());
    }
    void useNeedle() {
        fixNeedle();
        for (int s = 0; s < 5; ++s) stitchOnce();
        stepUntil([this] { return stitches()->nextTool == 1; });
    }
    void useCream() {
        drag(creamIcon, {380, 700});
        stepUntil([this] { return stitches()->nextTool == 2; });
    }
    void useCottonPiece() {
        drag(cottonPieceIcon, {383, 671});
        ASSERT_TRUE(Nose_Finish_Tool[12]);
    }
    void placeBandage(int n) { drag(bandageIcon, n == 1 ? Vec2(378, 700) : Vec2(379, 600)); }
    void playStitchTasks(int tasks) {
        if (tasks >= 1) useNeedle();
        if (tasks >= 2) useCream();
        if (tasks >= 3) useCottonPiece();
    }

    // --- what happened ---------------------------------------------------------------

    std::vector<int64_t> effectFrames(const std::string& file) const { return gametest::effectFrames(*sound, file); }
    int plays(const std::string& file) const { return int(effectFrames(file).size()); }
    // The frame of the last play of `file`, -1 when it never played.
    int64_t lastPlay(const std::string& file) const {
        const std::vector<int64_t> frames = effectFrames(file);
        return frames.empty() ? -1 : frames.back();
    }
    int stopAllCount() const { return gametest::stopAllCount(*sound); }
    static std::string pictureOf(const Sprite* sprite) { return sprite->getTextureFileName(); }
    static bool parked(const Node* node) { return node->getPositionX() >= 10000; }
    static bool busy(const Node* node) { return node->getNumberOfRunningActions() > 0; }
    static int particleSystemsIn(const Node* node) {
        int n = 0;
        for (Node* child : node->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }
    // The panel's buttons show (its menu is visible).
    static bool panelShows(const SettingPanel* panel) { return panel->panelMenu->isVisible(); }
    // Each hop of the board leaves a burst on it.
    static int hops(const Injury_Board* board) { return particleSystemsIn(board); }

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
    // The pointing hand bobs up to 5 below the place it was given.
    static bool bobsAt(const Node* hand, const Vec2& place) {
        const Vec2 p = hand->getPosition();
        return std::fabs(p.x - place.x) < 0.01f && p.y <= place.y + 0.01f && p.y >= place.y - 5.01f;
    }
    // Points that went through the layer's transform and back.
    static bool near(const Vec2& a, const Vec2& b) { return a.distance(b) < 0.01f; }

    std::optional<HeadlessRunner> runnerSlot{std::in_place};
    HeadlessRunner& runner = *runnerSlot;
    RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<RecordingHost> host;
    LogCapture logs;
    int64_t sceneStart = -1;
    int64_t flagFrame[14] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool lastInput = true;
    std::vector<std::pair<int64_t, bool>> inputChanges;
};

}  // namespace level4test
