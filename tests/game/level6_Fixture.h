#pragma once
// Level 6 on the headless engine (level_Fixture.h): entering the finger
// scene hands it over through the 1.0 s fade the level list uses, so it
// starts running in frame 1 (sceneStart). Touches are given in the level
// layer's own coordinates (moved up 120, squeezed to 0.82 in height); every
// step also notes changes of the scene's own touch listener, and a wait
// for what holds already ends at once.

#include <functional>
#include <string>
#include <vector>

#include "level_Fixture.h"

#include "Level6/phase2_Handview.h"
#include "platform/TransitionRoundFade.h"

namespace level6test {

using namespace engine;
using namespace gametest::names;

class Level6Test : public gametest::LevelTest {
public:  // the step tables drive it from outside
    Level6Test() : LevelTest(6, "level6-test-store") {
        until.checkFirst = true;
        dragMoves = 8;
    }
    void TearDown() override {
        LevelTest::TearDown();
        Yes_Open_popup = false;
    }

    // --- entering ----------------------------------------------------------

    int64_t enter() { return enterThrough(TransitionFade::create(1.0f, phase2_Handview::createScene())); }
    // Into the scene and past its 8 s start lock.
    void enterAndWaitForPlay() {
        enter();
        stepTo(at(8.0));
        ASSERT_EQ(hv()->background->getTag(), BACKGROUND_READY_TAG);
        waitForTouch();
    }
    phase2_Handview* hv() const { return shown<phase2_Handview>(); }
    const Node* touchLayer() const override { return hv(); }

    // Both switches on: the next touch reaches the scene's handlers.
    bool touchable() const { return inputOn() && hv()->touch_listener->isEnabled(); }
    void waitForTouch() { stepUntil([this] { return touchable(); }); }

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
    // The swab dipped, then taken up wet at `finger` and held still there.
    void holdWetSwab(const Vec2& finger) {
        dipSwab();
        stepUntil([this] { return hv()->stick_ready == 1 && hv()->swab->getNumberOfRunningActions() == 0 && touchable(); });
        down(finger);
        move(finger);
        wait(0.6);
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
    // Tool k picked from the tray once it rests there, carried to `finger`
    // and held still.
    void holdFromTray(int k, const Vec2& finger) {
        stepUntil([this, k] {
            return icon(k)->isVisible() && icon(k)->getOpacity() == 255 && icon(k)->getNumberOfRunningActions() <= 1 &&
                   touchable();
        });
        wait(0.3);
        const Vec2 from = iconAt(k);
        down(from);
        glide(from, finger, 8);
        wait(0.6);
        move(finger);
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

    std::string girlAnimation() const {
        TrackEntry* e = hv()->girl->getCurrent(1);
        return e ? e->getAnimationName() : "";
    }
    static bool pulsing(const Node* node) { return node->getNumberOfRunningActions() > 0; }
    int shownTicks() const {
        int n = 0;
        for (int k = 1; k <= 11; ++k) n += hv()->ticks[k]->isVisible();
        return n;
    }

    bool lastListener = true;
    std::vector<std::pair<int64_t, bool>> listenerChanges;

private:
    void noteFrame() override {
        phase2_Handview* scene = hv();
        const bool listener = scene && scene->touch_listener->isEnabled();
        if (scene && listener != lastListener) {
            lastListener = listener;
            listenerChanges.emplace_back(frame(), listener);
        }
    }
};

}  // namespace level6test
