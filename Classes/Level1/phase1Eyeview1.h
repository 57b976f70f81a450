#pragma once
// Level 1, first scene: the patient's closed eye. Four tools from the panel
// are used one after the other (tissue, syringe, pencil, towel), then the
// lamp is dragged onto the eye and the scene cross-fades into the zoomed eye
// (phase1Eye_view2). Finishes tasks 1 to 4 of the level.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class Main_Character;

class phase1Eyeview1 : public engine::Layer {
public:
    static phase1Eyeview1* create();
    // A new scene holding a new phase1Eyeview1 as its only child.
    static engine::Scene* scene();
    bool init() override;
    ~phase1Eyeview1() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // The corner hint pictures: cornerHints[cornerHintIndex] shows while a
    // tool is in the finger (the panel's buttons hide meanwhile).
    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    // Switches the whole event dispatcher off (every layer's input).
    void DisableTouch();
    void EnableKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);
    // The cross-fade into the zoomed eye.
    void zoom_level(float dt = 0.f);

    // One-shot callbacks of the tools.
    void SetSound(float dt = 0.f);
    void Tissue_use_over(float dt = 0.f);
    void syringe(float dt = 0.f);
    void syringe_use_over(float dt = 0.f);

    engine::Vec2 lastMarkPoint;
    engine::Vec2 touchLocation;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    Main_Character* faceLayer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* tissueIcon = nullptr;
    engine::Sprite* syringeIcon = nullptr;
    engine::Sprite* pencilIcon = nullptr;
    engine::Sprite* towelIcon = nullptr;
    engine::Sprite* tissueInUse = nullptr;
    engine::Sprite* eyeMarker = nullptr;
    engine::Sprite* syringeInUse = nullptr;
    engine::Sprite* lineMarker = nullptr;
    engine::Sprite* towelOnFace = nullptr;
    engine::Sprite* pointerHand = nullptr;
    bool tissueHeld = false;
    bool syringeHeld = false;
    bool pencilHeld = false;
    bool towelHeld = false;
    bool syringePlaced = false;
    bool towelDone = false;
    bool lampHeld = false;
    engine::Sprite* lampSprite = nullptr;
    engine::ProgressTimer* markLine = nullptr;
    bool pencilOnLine = false;
    bool lampReady = false;
    bool cleanPromptPlayed = false;
    bool painPromptPlayed = false;
    bool markPromptPlayed = false;
    bool clothPromptPlayed = false;
    bool lightPromptPlayed = false;
    engine::Sprite* cornerHints[5] = {};  // 1..4
    int cornerHintIndex = 0;
    bool towelTaskDone = false;
    bool pencilTaskDone = false;
    int soundBusy = 0;
    unsigned int soundId = 0;
    engine::EventListenerKeyboard* keyListener = nullptr;

protected:
    phase1Eyeview1() = default;
    void bobPointerHand();
    void showPointerHandAt(const engine::Vec2& place);
    engine::Vec2 toLayer(engine::Touch* touch) const;
};
