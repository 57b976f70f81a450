#pragma once
// Level 4, first scene: the patient's face. Four tools from the panel, one
// after the other, each with its own flags and steps: a tissue wipes the
// nose, a syringe put on the face and tapped puts her to sleep, a pencil
// marks a line down the nose in five steps and a cloth is laid over the
// face (tasks 1 to 4). Then the lamp is dragged over the face, and 2.0 s
// later the scene fades into the cut scene (Phase4_Nose2).

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class Injury_Board;
class Main_Character;
class ParticleSetup;

class Phase4_Nose1 : public engine::Layer {
public:
    // A new scene holding a new Phase4_Nose1 as its only child.
    static engine::Scene* scene();
    static Phase4_Nose1* create();
    ~Phase4_Nose1() override;
    bool init() override;

    // Any released key.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // One-shot callbacks.
    void EnableKeyBack(float dt = 0.f);
    void Tissue_use_over(float dt = 0.f);
    void syringe(float dt = 0.f);
    void syringe_use_over(float dt = 0.f);
    void zoom_level(float dt = 0.f);

    // Places the pointing hand for handStep.
    void indication();
    void CreateHint();
    // Shows cornerHints[hintIndex]; the panel's buttons hide meanwhile.
    void ShowCorHint();
    void HideCorHint(float dt = 0.f);

    engine::Sprite* backgroundSprite = nullptr;  // also the back key's busy marker
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* tissueIcon = nullptr;
    engine::Sprite* syringeIcon = nullptr;
    engine::Sprite* pencilSprite = nullptr;  // the icon is the pencil in the hand
    engine::Sprite* towelSprite = nullptr;   // the icon is the cloth in the hand
    engine::Sprite* tissueInHand = nullptr;
    engine::Sprite* syringeInHand = nullptr;
    engine::Sprite* noseTarget = nullptr;
    engine::Sprite* towelOnFace = nullptr;
    engine::Sprite* lampSprite = nullptr;
    engine::ProgressTimer* lineProgress = nullptr;
    engine::Sprite* cornerHints[5] = {};  // 1..4
    engine::Sprite* handSprite = nullptr;
    Main_Character* character = nullptr;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    Injury_Board* taskBoard = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;

    engine::Vec2 touchPoint;
    int noseLift = 0;
    int handStep = 0;
    int hintIndex = 0;
    engine::Vec2 markerStops[50];  // 1..5, unscaled
    int markerStep = 0;
    // "WIPE THE NOSE PROPERLY", "GIVE AN INJECTION", "that hurts",
    // "MARK IT WELL", "PUT ON THE CLOTH": each plays once per scene.
    enum Prompt { WIPE_PROMPT, INJECTION_PROMPT, HURTS_PROMPT, MARK_PROMPT, CLOTH_PROMPT };
    int promptPlayed[5] = {};
    bool tissueHeld = false;
    bool syringeHeld = false;
    bool pencilHeld = false;
    bool towelHeld = false;
    bool lampHeld = false;
    bool syringeArmed = false;
    bool pencilOnLine = false;
    bool towelPlaced = false;
    bool lampReady = false;

protected:
    Phase4_Nose1() = default;
    // The nose point the ring marks (and the syringe must cover).
    engine::Vec2 nosePoint() const;
    // The common steps of picking tool 1..4.
    void pickTool(int tool, Prompt prompt, const char* promptFile, bool& held);
    void taskDone(int task);
    void stepPencil();
    engine::Vec2 toLayer(engine::Touch* touch) const;
};
