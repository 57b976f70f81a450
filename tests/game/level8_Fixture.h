#pragma once
// Level 8 on the headless engine (level_Fixture.h): the hip scene comes in
// through the 1.0 s fade the level list uses and starts running in frame 1.
// Touches are given in the level layer's own coordinates (it is squeezed to
// 0.8 in height). Every step also notes every celebration on the board.

#include <functional>
#include <vector>

#include "level_Fixture.h"

#include "Level8/Phase8HipSurgery.h"
#include "engine/TransitionScene.h"

namespace level8test {

using namespace engine;
using namespace gametest::names;

inline constexpr int HELD = 1;  // the tag of a held tool

class Level8Test : public gametest::LevelTest {
public:  // the step tables drive it from outside
    Level8Test() : LevelTest(8, "level8-test-store") {
        watchFlags(but_Finish_Tool, 8);
        until.maxFrames = 1500;
    }

    // --- entering the scene ---------------------------------------------------

    // Hands `scene` over through the 1.0 s fade; it starts running in the
    // next frame (sceneStart). Returns that frame.
    int64_t enter(Scene* scene) { return enterThrough(TransitionFade::create(1.0f, scene)); }
    int64_t enterHipScene() { return enter(Phase8HipSurgery::createScene()); }
    // Into the scene, and on until input is back.
    void startPlaying() {
        enterHipScene();
        waitForPlay();
    }

    Phase8HipSurgery* hip() const { return shown<Phase8HipSurgery>(); }
    const Node* touchLayer() const override { return hip(); }

    // The frames of the board's celebrations (one entry per call) from `since` on.
    std::vector<int64_t> celebrationsSince(int64_t since) const {
        std::vector<int64_t> out;
        for (int64_t f : celebrationFrames)
            if (f >= since) out.push_back(f);
        return out;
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
    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }
    // How many pulses the node runs; stops them to count them.
    static int takePulses(Node* node) {
        int n = 0;
        for (; node->getActionByTag(5556); ++n) node->stopActionByTag(5556);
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

    std::vector<int64_t> celebrationFrames;

private:
    // Each celebration adds one burst to the board; the board keeps them.
    void noteFrame() override {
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
