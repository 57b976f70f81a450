#pragma once
// Level 1 on the headless engine (level_Fixture.h): the game state a
// launch leaves (tall-screen layout) and the scenes run directly, with no
// blank scene first; fingers touch in a scene layer's own coordinates (the
// numbers the scenes test against), a tap in one frame. The use* helpers
// play one task the way a player would and return once its input-off
// window is over.

#include <cmath>
#include <functional>
#include <memory>

#include "level_Fixture.h"

#include "Level1/phase1Eye_view2.h"
#include "Level1/phase1Eyeview1.h"
#include "Menus/Level_Screen.h"
#include "Shared/Toolkit.h"
#include "engine/TransitionScene.h"

namespace level1test {

using namespace engine;
using Kind = RecordingSoundBackend::Kind;

using namespace gametest::names;

class Level1Test : public gametest::LevelTest {
public:
    Level1Test() : LevelTest(1, "") {
        watchFlags(Eye_Finish_Tool, 9);
        oneFrameTaps = true;
        host = std::make_unique<RecordingHost>();
    }
    void SetUp() override {
        setLogToStderr(false);
        sound = gametest::recordSound();
        // What launch leaves on every device.
        gametest::launchTallScreen();
        installSceneAdditions();
        Random::seedAll(20261226u);
    }
    void TearDown() override { setLogToStderr(true); }
    // A fresh engine and game state, for one more row of a table.
    void restart() {
        runnerSlot.reset();
        runnerSlot.emplace();
        SetUp();
        host->clearCalls();
        logs.clear();
        view1 = nullptr;
        view2 = nullptr;
        space = nullptr;
        for (int64_t& f : flagFrame) f = -1;
        watchInput();
    }

    // --- starting -----------------------------------------------------------
    // The first scene as the level list leaves it (level 1, icon 1), run
    // directly: frame 0 has entered it.
    phase1Eyeview1* startFirstScene() {
        whichLevel = 1;
        var_i = 1;
        director()->runWithScene(phase1Eyeview1::scene());
        runner.step(1);
        view1 = shown<phase1Eyeview1>();
        space = view1;
        return view1;
    }
    phase1Eye_view2* startZoomedScene() {
        whichLevel = 1;
        var_i = 1;
        director()->runWithScene(phase1Eye_view2::scene());
        runner.step(1);
        view2 = shown<phase1Eye_view2>();
        space = view2;
        return view2;
    }
    // Past the first second, when the key listener is on.
    void settle() { runner.step(61); }
    // A scene entered, settled and its first `tasks` tasks played in order.
    void startFirstSceneAfterTasks(int tasks) {
        startFirstScene();
        settle();
        if (tasks >= 1) useTissue();
        if (tasks >= 2) useSyringe();
        if (tasks >= 3) usePencil();
        if (tasks >= 4) useTowel();
    }
    void startZoomedSceneAfterTasks(int tasks) {
        startZoomedScene();
        settle();
        if (tasks >= 1) useCotton();
        if (tasks >= 2) useLaser();
        if (tasks >= 3) useCream();
        if (tasks >= 4) useScissors();
    }
    // Scene 1 (the face) or 2 (the zoomed eye) after its first `tasks`
    // tasks; true once it takes input.
    bool startSceneAfterTasksForInput(int scene, int tasks) {
        if (scene == 1)
            startFirstSceneAfterTasks(tasks);
        else
            startZoomedSceneAfterTasks(tasks);
        return waitFor([] { return inputOn(); });
    }

    // --- fingers, in the current scene layer's coordinates --------------------
    const Node* touchLayer() const override { return space; }
    bool waitFor(const std::function<bool()>& holds, double seconds = 10.0) {
        const long frames = std::lround(std::ceil(seconds / director()->getAnimationInterval()));
        return stepUntil(holds, int(frames)) >= 0;
    }
    // Notes the next frame in which input goes off and the one it comes back in.
    void noteFrame() override {
        if (!inputOn() && inputOffAt < 0) inputOffAt = runner.frame();
        if (inputOn() && inputOffAt >= 0 && inputOnAgainAt < 0) inputOnAgainAt = runner.frame();
    }
    // Starts looking for the next frame in which input goes off and the one
    // in which it comes back.
    void watchInput() {
        inputOffAt = -1;
        inputOnAgainAt = -1;
    }

    // --- the tasks of the first scene -----------------------------------------
    void useTissue() {
        drag({138, 162}, {495, 560}, 8);
        ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[1] && inputOn(); }));
    }
    void useSyringe() {
        drag({315, 127}, {428, 460}, 8);
        ASSERT_TRUE(view1->syringePlaced);
        tap({476, 570});
        ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[2] && inputOn(); }));
    }
    // Snaps onto the line at (450, 650), then marks along y 745 to x 549.
    void usePencil() {
        down({444, 176});
        glide({444, 176}, {450, 650}, 6);
        ASSERT_TRUE(view1->pencilOnLine);
        for (float x : {460.f, 480.f, 500.f, 520.f, 540.f, 549.f}) move({x, 745});
        up({549, 745});
        ASSERT_TRUE(Eye_Finish_Tool[3]);
    }
    // Onto the line and marking to x 500 (48 %), then let go there.
    void usePencilTo500() {
        down({444, 176});
        glide({444, 176}, {450, 650}, 6);
        for (float x : {460.f, 480.f, 500.f}) move({x, 745});
        up({500, 745});
    }
    void useTowel() {
        drag({573, 143}, {495, 531}, 6);
        ASSERT_TRUE(Eye_Finish_Tool[4]);
    }
    void playFirstFourTasks() {
        useTissue();
        useSyringe();
        usePencil();
        useTowel();
    }
    // The lamp onto the eye; returns once the zoomed scene takes input.
    void useLamp() {
        down({743, 652});
        move({600, 651});
        move({510, 651});
        up({510, 651});
        ASSERT_TRUE(waitFor([] {
            const bool handedOver = !dynamic_cast<TransitionScene*>(director()->getRunningScene());
            return shown<phase1Eye_view2>() && handedOver && inputOn();
        }));
        view2 = shown<phase1Eye_view2>();
        space = view2;
    }

    // --- the tasks of the zoomed scene ---------------------------------------
    // 121 moves inside the rub area.
    void useCotton() {
        down({115, 125});
        for (int k = 0; k < 121; ++k) move(k % 2 == 0 ? Vec2(200, 550) : Vec2(560, 560));
        up({560, 560});
        ASSERT_TRUE(Eye_Finish_Tool[5]);
    }
    // Onto the eye (the probe, at the laser's tip, meets the left target), then
    // right to x 470.
    void useLaser() {
        down({132, 0});
        glide({132, 0}, {171, 432}, 8);
        ASSERT_TRUE(view2->laserPlaced);
        for (float x : {440.f, 455.f, 470.f}) move({x, 494});
        up({470, 494});
        ASSERT_TRUE(Eye_Finish_Tool[6]);
    }
    void useCream() {
        down({325, 126});
        glide({325, 126}, {200, 744}, 8);
        ASSERT_TRUE(view2->creamPlaced);
        for (float x : {250.f, 300.f, 340.f, 370.f}) move({x, 744});
        up({370, 744});
        ASSERT_TRUE(Eye_Finish_Tool[7]);
    }
    void useScissors() {
        drag({479, 123}, {600, 500}, 8);
        ASSERT_TRUE(waitFor([] { return Eye_Finish_Tool[8] && inputOn(); }));
    }
    void useMascara() {
        drag({614, 139}, {500, 480}, 6);
        ASSERT_TRUE(Eye_Finish_Tool[9]);
    }

    phase1Eyeview1* view1 = nullptr;
    phase1Eye_view2* view2 = nullptr;
    Node* space = nullptr;
    int64_t inputOffAt = -1;
    int64_t inputOnAgainAt = -1;
};

}  // namespace level1test
