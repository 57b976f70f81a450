#pragma once
// Level 3, first scene: the patient's whole face. Five tools in a fixed
// order, each dragged from the panel onto the lips: the tissue rubs them
// clean, the injection puts her to sleep, the marker draws a line across
// them, the towel goes over the face, and the light is brought to the lips.
// Finishes tasks 1 to 4; a second after the light is placed the scene
// cross-fades into the zoomed lips (Ps_lips_File).

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class Main_Character;

class Phase3_Lips1 : public engine::Layer {
public:
    static Phase3_Lips1* create();
    // A new scene holding a new Phase3_Lips1 as its only child.
    static engine::Scene* scene();
    ~Phase3_Lips1() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void setSprite();
    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    // Shows the pointing hand at the place of `handStep`.
    void indication();

    // One-shot callbacks.
    void EnabledKeyBack(float dt = 0.f);
    void Tissue_use_over(float dt = 0.f);
    void syringe(float dt = 0.f);
    void syringe_use_over(float dt = 0.f);
    void SetSound(float dt = 0.f);
    void zoom_level(float dt = 0.f);

    // Tool states, as the scene keeps them.
    enum TissueState { TISSUE_IN_BOX = 0, TISSUE_HELD = 1, TISSUE_USED = 2 };
    enum SyringeState { SYRINGE_ON_PANEL = 0, SYRINGE_HELD = 1, SYRINGE_ON_LIPS = 2 };
    enum MarkerState { MARKER_ON_PANEL = 0, MARKER_HELD = 1, MARKER_DRAWING = 2, MARKER_PLACED = 3, MARKER_LINE_DONE = 4 };
    enum TowelState { TOWEL_ON_PANEL = 0, TOWEL_HELD = 1, TOWEL_ON_FACE = 2 };
    enum LampState { LAMP_LOCKED = 0, LAMP_READY = 1, LAMP_HELD = 2, LAMP_PLACED = 3 };
    // The tapped syringe carries this tag; a tap counts only before it.
    static constexpr int SYRINGE_TAPPED_TAG = 111;

    // Also the back key's busy marker.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Vec2 touchPoint;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::Sprite* handSprite = nullptr;
    int handStep = 0;
    int cleanPromptPlayed = 0;
    int markPromptPlayed = 0;
    int clothPromptPlayed = 0;
    int painPromptPlayed = 0;
    int lightPromptPlayed = 0;
    unsigned int loopEffectId = 0;
    int pencilSoundOn = 0;
    Main_Character* character = nullptr;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* tissueIcon = nullptr;
    engine::Sprite* injectionIcon = nullptr;
    engine::Sprite* markerIcon = nullptr;
    engine::Sprite* towelIcon = nullptr;
    engine::Sprite* lipsTarget = nullptr;
    engine::Sprite* syringeProbe = nullptr;
    engine::Sprite* lampProbe = nullptr;
    engine::Sprite* tissueInHand = nullptr;
    engine::Sprite* markerInHand = nullptr;
    engine::Sprite* towelInHand = nullptr;
    engine::Sprite* syringeInHand = nullptr;
    engine::Sprite* towelOnFace = nullptr;
    engine::Sprite* lampSprite = nullptr;
    engine::Sprite* cornerHints[5] = {};  // 1..4
    int hintIndex = 0;
    int tissueState = TISSUE_IN_BOX;
    int syringeState = SYRINGE_ON_PANEL;
    int markerState = MARKER_ON_PANEL;
    int towelState = TOWEL_ON_PANEL;
    int lampState = LAMP_LOCKED;
    bool syringeArmed = false;
    engine::Vec2 markerLastPoint;
    engine::Vec2 markerGrabOffset;
    engine::ProgressTimer* lineProgress = nullptr;
    bool lampClickPlayed = false;
    bool markerClickPlayed = false;
    bool touchSwitchOn = false;

protected:
    Phase3_Lips1() = default;
    void drawLine();
    void layTowel();
    void placeLamp();
    void returnLamp();
};
