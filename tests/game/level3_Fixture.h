#pragma once
// Level 3 on the headless engine (level_Fixture.h): each lips scene comes
// in the way the game brings it (the first through the level list's 1.0 s
// fade, the others through their 0.5 s cross-fade) and starts running one
// frame later (sceneStart). Touches are given in the scene layer's own
// coordinates (it is squeezed to 0.8 in height); a wait in vain fails the
// test. The use* helpers play one task the way a player would.

#include <functional>

#include "level_Fixture.h"

#include "Level3/PS_File_2.h"
#include "Level3/Phase3_Lips1.h"
#include "Level3/Ps_lips_File.h"
#include "Menus/Level_Screen.h"
#include "Shared/Toolkit.h"
#include "engine/TransitionScene.h"
#include "platform/TransitionRoundFade.h"

namespace level3test {

using namespace engine;
using Kind = RecordingSoundBackend::Kind;

using namespace gametest::names;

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

class Level3Test : public gametest::LevelTest {
public:
    Level3Test() : LevelTest(3, "level3-test-store") {
        watchFlags(Lip_Finish_Tool, 9);
        until.failInVain = true;
        dragMoves = 4;
    }

    // --- entering the scenes ------------------------------------------------------

    int64_t enter(Scene* transition) { return enterThrough(transition); }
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
    Phase3_Lips1* first() const { return shown<Phase3_Lips1>(); }
    Ps_lips_File* zoomed() const { return shown<Ps_lips_File>(); }
    PS_File_2* stitching() const { return shown<PS_File_2>(); }
    Layer* level() const {
        if (PS_File_2* s = stitching()) return s;
        if (Ps_lips_File* z = zoomed()) return z;
        return first();
    }
    const Node* touchLayer() const override { return level(); }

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

    static bool pulsing(const Node* node) { return node->getNumberOfRunningActions() > 0 && node->getScaleX() != 0; }
    static bool leavingForTheLevelList() {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        return fade && layerIn<Level_Screen>(fade->getInScene()) != nullptr;
    }
};

}  // namespace level3test
