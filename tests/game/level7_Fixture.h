#pragma once
// Level 7 on the headless engine (level_Fixture.h): entering a level-7
// scene hands it over through the 1.0 s fade the level list uses, so the
// scene starts running in frame 1. Touches are given in the level layer's
// own coordinates (it is squeezed to 0.8 in height).

#include <functional>
#include <random>
#include <vector>

#include "level_Fixture.h"

#include "Level7/Level7Tags.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level7/Phase7ZoomView.h"
#include "engine/TransitionScene.h"
#include "platform/TransitionRoundFade.h"

namespace level7test {

using namespace engine;
using namespace gametest::names;

// Probe centres for the stapler, in an order other than the points' own.
// The arrows over neighbouring staple points overlap; each centre lies on
// its point's arrow wherever the arrow's bob has taken it, and clear of the
// arrows of the points still open at that moment, with three points to
// spare, for the probe at half size (as the scissors leave it).
struct StapleAim {
    int point;
    Vec2 probeCentre;
};
inline const std::vector<StapleAim>& stapleOrder() {
    static const std::vector<StapleAim> order = {{8, {511, 865}}, {1, {479, 649}}, {7, {521, 832}},
                                                 {2, {466, 677}}, {6, {422, 832}}, {3, {453, 706}},
                                                 {5, {431, 821}}, {4, {450, 730}}};
    return order;
}

class Level7Test : public gametest::LevelTest {
public:  // the step tables drive it from outside
    Level7Test() : LevelTest(7, "level7-test-store") { watchFlags(eyebrow_Finish_Tool, 8); }

    // --- entering the scenes ------------------------------------------------

    // Hands `scene` over through the 1.0 s fade; it starts running in the
    // next frame (sceneStart). Returns that frame.
    int64_t enter(Scene* scene) { return enterThrough(TransitionFade::create(1.0f, scene)); }
    int64_t enterEyebrowScene() { return enter(Phase7EyeBrow::createScene()); }
    int64_t enterZoomScene() { return enter(Phase7ZoomView::createScene()); }
    Phase7EyeBrow* eyebrow() const { return shown<Phase7EyeBrow>(); }
    Phase7ZoomView* zoom() const { return shown<Phase7ZoomView>(); }
    Layer* level() const {
        if (Phase7ZoomView* z = zoom()) return z;
        return eyebrow();
    }
    const Node* touchLayer() const override { return level(); }

    // --- the first scene's one step -----------------------------------------------

    const Vec2 lampGrip{700, 650};
    // Picks the lamp at home and drags it left until it reaches the eyebrow.
    void dragLampOntoEyebrow() {
        down(lampGrip);
        for (float x = 690; x >= 450 && eyebrow()->toolSprites[1]->getOpacity() == 255; x -= 20) move(Vec2(x, 650));
    }

    // --- the zoomed scene's tools, each used the plain way ----------------------------

    Sprite* tool(int n) const { return zoom()->toolSprites[n]; }
    Vec2 home(int n) const { return zoom()->toolHomes[n]; }
    Sprite* arrow(int n) const { return zoom()->extraHints[n]->arrowHintSprite; }
    Vec2 arrowAt(int n) const { return arrow(n)->getPosition(); }
    // Waits (if need be) until tool n rests at home and shows.
    void settle(int n) {
        auto resting = [this, n] { return tool(n)->getPosition() == home(n) && tool(n)->isVisible(); };
        if (!resting()) stepUntil(resting);
    }
    // The arrows show half a second after the pick-up.
    void waitForArrows() { wait(0.55); }

    // Rubs the cotton over the wound: the moves alternate between two points
    // over the target until the stain is done (or `limit` moves).
    int rubCotton(int limit = 200) {
        int moves = 0;
        while (moves < limit && tool(2)->getTag() == TOOL_HELD_TAG) {
            move(moves % 2 ? Vec2(530, 660) : Vec2(500, 660));
            ++moves;
        }
        return moves;
    }
    void useCotton() {
        settle(2);
        down(home(2));
        rubCotton();
        up(Vec2(530, 660));
    }
    // The touch that puts the probe on arrow i (the probe rides 50 left of
    // and 130 above the finger).
    Vec2 scissorsTouchFor(int i) const { return arrowAt(i) + Vec2(50, -130); }
    // One cut, from a touch that begins at `start`; the touch's end falls
    // while input is off.
    void cut(int i, const Vec2& start) {
        // Scissors let go since the last cut are picked up again at home.
        const bool held = tool(3)->getTag() == TOOL_HELD_TAG;
        if (!held) settle(3);
        down(held ? start : home(3));
        if (!held || parked(arrow(i))) waitForArrows();
        move(scissorsTouchFor(i) + Vec2(0, -200));
        move(scissorsTouchFor(i));
        up(scissorsTouchFor(i));
    }
    void useScissors() {
        settle(3);
        cut(1, home(3));
        stepUntil(inputOn);
        cut(2, Vec2(600, 400));
        stepUntil(inputOn);
        cut(3, Vec2(600, 400));
        stepUntil(inputOn);
    }
    // The inside-view tool rides 200 right of and 350 below the finger.
    const Vec2 insideViewTouch{300, 1060};
    void useInsideView() {
        settle(4);
        down(home(4));
        glide(home(4), insideViewTouch, 8);
        up(insideViewTouch);
        stepUntil(inputOn);
    }
    void closeCrack(int j) {
        settle(5);
        down(home(5));
        waitForArrows();
        move(Vec2(300, 450));
        move(arrowAt(j));
        up(arrowAt(j));
        stepUntil(inputOn);
    }
    void useCrackCloser() {
        for (int j = 1; j <= 3; ++j) closeCrack(j);
        stepUntil([this] { return zoom()->currentTool == 6; });
    }
    // The probe rides 20 right of and 30 below the finger.
    static Vec2 staplerTouchFor(const Vec2& probeCentre) { return probeCentre + Vec2(-20, 30); }
    // All eight staples in one drag, a third of a second apart (the
    // stapler takes each staple 0.3 s).
    void useStapler() {
        settle(6);
        down(home(6));
        waitForArrows();
        for (const StapleAim& aim : stapleOrder()) {
            move(staplerTouchFor(aim.probeCentre));
            wait(1.0 / 3.0);
        }
        // With the probe at full size (a touch has ended since the scissors)
        // the aims above can fall on a neighbour; the lowest open point is
        // always reached at its own arrow.
        for (int k = 1; k <= 8; ++k) {
            if (zoom()->staples[k]->isVisible()) continue;
            move(staplerTouchFor(arrowAt(k)));
            wait(1.0 / 3.0);
        }
        up(staplerTouchFor(stapleOrder().back().probeCentre));
        stepUntil([this] { return zoom()->currentTool == 7; });
        stepUntil(inputOn);
    }
    void stitch() {
        settle(7);
        down(home(7));
        waitForArrows();
        const Vec2 point = arrowAt(1);
        move(Vec2(point.x, 450));
        move(point);
        up(point);
    }
    void useStitchReel() {
        for (int s = 0; s < 4; ++s) stitch();
        stepUntil([this] { return zoom()->currentTool == 8; });
    }
    // The cream's probe rides 80 left of and 80 above the finger.
    const Vec2 creamTouch{565, 622};
    void useCream() {
        settle(8);
        down(home(8));
        glide(home(8), creamTouch, 6);
        up(creamTouch);
        stepUntil(inputOn);
    }
    const Vec2 patchTouch{485, 702};
    void usePatch() {
        settle(9);
        down(home(9));
        glide(home(9), patchTouch, 6);
        up(patchTouch);
    }
    // Taps anywhere but on the board's button and HOME, then lets the
    // tools settle.
    void strayTaps(std::mt19937& random, int taps) {
        std::uniform_real_distribution<float> x(0, 768), y(-100, 1100);
        for (int i = 0; i < taps;) {
            const Vec2 p(x(random), y(random));
            if (Rect(-20, 700, 200, 500).containsPoint(p)) continue;
            ++i;
            down(p);
            up(p);
        }
        wait(0.3);
    }
    // Runs the zoomed scene up to the point where tool `n` is the tool in play
    // and input is on.
    void playZoomUpTo(int n) {
        const std::function<void()> tasks[] = {[this] { useCotton(); },      [this] { useScissors(); },
                                               [this] { useInsideView(); },  [this] { useCrackCloser(); },
                                               [this] { useStapler(); },     [this] { useStitchReel(); },
                                               [this] { useCream(); }};
        for (int t = 2; t < n; ++t) tasks[t - 2]();
        stepUntil(inputOn);
    }

    // --- what happened ---------------------------------------------------------------

    static bool pulsing(const Node* node) { return node->getActionByTag(5556) != nullptr; }
};

}  // namespace level7test
