#pragma once
// Level 1, second and last scene: the eye in close-up with the marked line
// on the eyelid. Five tools from the shelf, in order: cotton (clean the
// line), laser (treat it), cream (cover it), scissors (trim the lashes) and
// mascara. Finishes tasks 5 to 9; three seconds after the last one the
// panel's NEXT pulses into view and the task board opens by itself.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;

class phase1Eye_view2 : public engine::Layer {
public:
    static phase1Eye_view2* create();
    // A new scene holding a new phase1Eye_view2 as its only child.
    static engine::Scene* scene();
    bool init() override;
    ~phase1Eye_view2() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    void DisableTouch();
    void EnableKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);
    // The level's end: NEXT pulses in and the board ticks the tasks off.
    void game_complete(float dt = 0.f);

    // The scissors cut (input off for 3.0 s) and its two follow-ups.
    void scissor_animation();
    void viewPanelScissor(float dt = 0.f);
    void stopSound(float dt = 0.f);
    // Stops the rub sound whose id soundId holds when it runs.
    void SetSound(float dt = 0.f);

    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    int soundId = 0;
    int soundBusy = 0;
    engine::Vec2 laserLastX;
    engine::Vec2 creamLastX;
    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* shelf = nullptr;
    engine::Sprite* cottonIcon = nullptr;
    engine::Sprite* laserIcon = nullptr;
    engine::Sprite* creamTube = nullptr;
    engine::Sprite* scissorsIcon = nullptr;
    engine::Sprite* eyelashBox = nullptr;
    engine::Sprite* eyeLashes = nullptr;
    engine::Sprite* markLine = nullptr;
    engine::Sprite* eyelashMarker = nullptr;
    engine::Sprite* mascaraInUse = nullptr;
    engine::Sprite* scissorsInUse = nullptr;
    engine::Sprite* laserInUse = nullptr;
    engine::Sprite* cottonLine = nullptr;
    engine::Sprite* laserLight = nullptr;
    engine::Sprite* laserProbe = nullptr;
    bool cottonHeld = false;
    bool laserHeld = false;
    bool creamHeld = false;
    bool scissorsHeld = false;
    bool mascaraHeld = false;
    bool scissorsUsed = false;
    bool laserPlaced = false;
    bool creamPlaced = false;
    bool creamStarted = false;
    int cornerHintIndex = 0;
    engine::Sprite* targetLeft = nullptr;
    engine::Sprite* targetRight = nullptr;
    engine::Sprite* pointerHand = nullptr;
    engine::ProgressTimer* laserBar = nullptr;
    engine::ProgressTimer* creamBar = nullptr;
    engine::ParticleSystem* hairParticles = nullptr;
    bool cottonPromptPlayed = false;
    bool laserPromptPlayed = false;
    bool creamPromptPlayed = false;
    bool scissorsPromptPlayed = false;
    bool mascaraPromptPlayed = false;
    bool praisePlayed = false;
    engine::Sprite* cornerHints[6] = {};  // 1..5
    engine::EventListenerKeyboard* keyListener = nullptr;

protected:
    phase1Eye_view2() = default;
    void showPointerHandAt(const engine::Vec2& place);
    void finishTask(int task, float burstDelay);
    // A voice prompt plays once per scene; it stops nothing else.
    void prompt(bool& played, const char* file);
};
