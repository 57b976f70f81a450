#pragma once
// Level 5 on the headless engine (level_Fixture.h): the pimple scene comes
// in through the level list's 1.0 s fade and starts running in frame 1.
// Touches are given in the level layer's own coordinates (squeezed to 0.8
// in height). The spots ride on the girl's bones, so the aims are read from
// the bones at the frame of the touch.

#include <functional>
#include <string>

#include "level_Fixture.h"

#include "Level5/PimpleView.h"
#include "Shared/SkeletonSprite.h"
#include "engine/SkeletonNode.h"
#include "engine/TransitionScene.h"
#include "platform/TransitionRoundFade.h"

namespace level5test {

using namespace engine;
using namespace gametest::names;

inline const char* const kSpotBones[8] = {nullptr,    "Pimple_1", "Pimple_2", "Pimple_3",
                                          "Pimple_4", "Pimple_5", "dot-spot", "dot-spot2"};
inline const char* const kLines[5] = {nullptr, "lines_0000s_0000_Group-49", "lines_0000s_0001_Shape-26-copy-43",
                                      "lines_0000s_0002_Group-55", "lines_0000s_0003_Group-56"};

class Level5Test : public gametest::LevelTest {
public:
    Level5Test() : LevelTest(5, "level5-test-store") {}

    // The scene through the level list's fade; returns its first frame.
    int64_t enter() { return enterThrough(TransitionFade::create(1.0f, PimpleView::createScene())); }
    PimpleView* view() const { return shown<PimpleView>(); }
    const Node* touchLayer() const override { return view(); }
    // Enters and waits until the first touch can reach the scene (3.0 s).
    void enterAndWait() {
        enter();
        stepTo(at(3.0));
        ASSERT_TRUE(touchOn());
    }
    bool touchOn() const { return view()->touchListener->isEnabled() && inputOn(); }

    // --- the clock ---------------------------------------------------------------
    void step(int n = 1) { stepFrames(n); }
    void waitForTouch() {
        if (!touchOn()) stepUntil([this] { return touchOn(); });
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
    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }
};

}  // namespace level5test
