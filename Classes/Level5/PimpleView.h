#pragma once
// Level 5, pimples: one scene with an animated skeleton girl. The alcohol
// dabs, yellow pimple heads and cream blobs ride on bones of her face, so
// they move with her idle animations. Seven stages, one tool-panel page
// each: alcohol swab, laser, pimple remover, cleaning swab, ointment,
// scanner and face mask. The level keeps its own seven-tick treatment board
// instead of the shared task board and sets no finish flags.

#include <string>
#include <vector>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class SettingPanel;
class SkeletonSprite;
class SoundAction;

class PimpleView : public engine::Layer {
public:
    // A new scene holding a new PimpleView as its only child.
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static PimpleView* create();
    ~PimpleView() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    // The scene's play area: pages, tools, the girl and her spots.
    void Create_PlayArea();

    // Board, end and lifecycle.
    void ViewDone(float dt = 0.f);
    void randomAnimation(float dt = 0.f);
    void Startanimation1(float dt = 0.f);
    void LaughAnimation(float dt = 0.f);
    void Start_Vocal(float dt = 0.f);
    void PlayVocal(float dt = 0.f);
    void Tap_Sound();
    void SFXEnable(float dt = 0.f);
    void NoticeBoardAction(float dt = 0.f);
    void treatment_board_particle(float dt = 0.f);
    void HideUI();
    void ShowUI();
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    // Touch off now and back on after `seconds`; the latest call decides.
    void Touch_Method(float seconds);
    void EnableKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);

    // The stage machine.
    void ToolEntry(float dt = 0.f);
    void ToolExit(float dt = 0.f);
    void ScaleInOutEffectCall(engine::Node* tool);
    void BeganAction();
    void CommonToolDone();
    void Tool2Action();
    void Panel2Done(float dt = 0.f);
    // `dotSpot` is 6 or 7, the spot the laser hit.
    void Panel3Action(int dotSpot);
    void Panel5Action(float dt = 0.f);
    void Panel6Action(float dt = 0.f);
    void TubeAction();
    void Panel7Action(float dt = 0.f);
    void Panel8Action();

    // One step of a face line's reveal (i 1..4): its slot's alpha + 0.1.
    void LineRevealStep(int line);

    engine::Vec2 boneInLayer(const std::string& bone) const;

    ParticleSetup* particleLayer = nullptr;
    HintAnimation* hintLayer = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Sprite* smallBoard = nullptr;
    // Scale 1 exactly while the board is open.
    engine::Sprite* treatmentBoard = nullptr;
    engine::Sprite* boardCloseButton = nullptr;
    engine::Sprite* toolUseHint = nullptr;
    engine::Sprite* boardShade = nullptr;
    engine::Layer* clockPopup = nullptr;
    int stage = 0;
    int heldTool = 0;
    int arrowRotation[11] = {};
    int spotsDone = 0;
    int currentSpot = 0;
    int dirtyEndCount = 0;
    int creamRubs[8] = {};
    int rubSpot = 0;
    int vocalId = 0;
    int swabRubs[8] = {};
    bool toolPicked = false;
    bool toolHeld = false;
    bool promptOnce1 = false, promptOnce2 = false, promptOnce3 = false;
    bool rubSoundOn = false;
    unsigned vocalEffectId = 0;
    unsigned rubSoundId = 0;
    unsigned girlVoiceId = 0;
    // Also the busy marker of the back key.
    engine::Sprite* background = nullptr;
    engine::Vec2 touchPoint;
    engine::Vec2 toolHome[10];
    engine::Vec2 pimplePoints[8];
    engine::Vec2 linePoints[5];
    engine::Sprite* arrowHints[11] = {};
    engine::Sprite* handHints[8] = {};
    engine::Sprite* probeSmall = nullptr;
    engine::Sprite* probeLarge = nullptr;
    engine::Sprite* swabTargets[8] = {};
    engine::Sprite* panelPages[9] = {};
    engine::Sprite* maskPanel = nullptr;
    engine::Sprite* panelTools[10] = {};
    engine::Sprite* bottleCap = nullptr;
    engine::Sprite* movingTools[9] = {};
    engine::Sprite* dipMarker = nullptr;
    engine::Sprite* laserBeam = nullptr;
    engine::Sprite* scanLights[5] = {};
    engine::Sprite* maskThumbs[7] = {};
    engine::Sprite* clockShade = nullptr;
    engine::Sprite* clockWatch = nullptr;
    engine::Sprite* clockObject = nullptr;
    engine::Sprite* faceMask = nullptr;
    SettingPanel* settingPanel = nullptr;
    engine::SkeletonNode* girl = nullptr;
    SkeletonSprite* alcoholSpots[8] = {};
    SkeletonSprite* yellowPimples[6] = {};
    SkeletonSprite* creamSpots[8] = {};
    std::string scanLineSlots[4];
    engine::Sprite* boardTicks[8] = {};
    std::vector<std::string> idleAnimations;
    std::string lastVoicedAnimation;
    // The mask stage's looping clock sound while it may still play.
    engine::RefPtr<SoundAction> clockSound;

protected:
    PimpleView() = default;

    bool boardOpen() const;
    void openBoard();
    // Scale 0, ticks unseen, the popup flag down.
    void closeBoard();
    void pickTool(int k);
    void openBottle();
    void openMaskBox();
    void pickMask(int k);
    // Icon k shows again after `iconDelay`; its in-hand sprite goes home in
    // `travel` seconds and is parked.
    void sendToolHome(int k, float iconDelay, float travel);
    void showArrows(int first, int last);
    void hideArrows(int first, int last);
    void tickBoard(int k);
    void hideAlcoholSpots();
    void taskBurst(const engine::Vec2& place, float delay);
    void refreshPimplePoints(int last);
    void aimArrow(int j);
    bool probeCovers(const engine::Sprite* probe, const engine::Vec2& point) const;
    // One move's tool part.
    void followFinger();
    void dipTest();
    void rubAlcohol();
    void laserMove();
    void removerOrCleaningMove();
    void tubeMove();
    void scannerMove();
    void fingerRubs();
    // The scene's own looping sound, stopped when the scene is left.
    void stopLoopingSounds();
};
